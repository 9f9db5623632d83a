#include "cli/undo_command.h"

#include <cstring>
#include <string>

#include "cli/command_steps.h"
#include "cli/exit_status.h"
#include "cli/system_journal_files.h"
#include "cli/text_conversion.h"
#include "core/journal.h"
#include "core/undo.h"

namespace {

// The arguments after the command's name.
constexpr int kFirstOption = 2;

struct UndoRequest {
    bool dryRun = false;
    bool list = false;
    bool help = false;
};

struct UndoFlag {
    const char* spelling;
    bool UndoRequest::*flag;
};

constexpr UndoFlag kUndoFlags[] = {
    {"-n", &UndoRequest::dryRun},   {"--dry-run", &UndoRequest::dryRun},
    {"--list", &UndoRequest::list}, {"-h", &UndoRequest::help},
    {"--help", &UndoRequest::help},
};

bool ParseUndoArguments(int argc, const char* const argv[], UndoRequest& request,
                        std::string& error) {
    for (int i = kFirstOption; i < argc; ++i) {
        bool known = false;
        for (const UndoFlag& flag : kUndoFlags) {
            if (std::strcmp(argv[i], flag.spelling) == 0) {
                request.*flag.flag = true;
                known = true;
            }
        }
        if (!known) {
            error = argv[i][0] == '-' ? std::string("unknown option '") + argv[i] + "'"
                                      : std::string("undo takes no operand, not '") + argv[i] + "'";
            return false;
        }
    }
    return true;
}

std::string PathOf(const vstring& directory, const vstring& name) {
    return Utf16ToDisplayUtf8(directory) + Utf16ToDisplayUtf8(name);
}

struct ProblemReason {
    UndoProblem problem;
    const char* reason;
};

constexpr ProblemReason kProblemReasons[] = {
    {UndoProblem::kReplaced, "another file has that name now"},
    {UndoProblem::kOldNameTaken, "another file has taken the name it had"},
    {UndoProblem::kVanished, "the file is gone"},
    {UndoProblem::kRenameFailed, "the rename failed"},
};

const char* ReasonOf(UndoProblem problem) {
    for (const ProblemReason& entry : kProblemReasons) {
        if (entry.problem == problem) return entry.reason;
    }
    return "";
}

void ReportProblem(const UndoStep& step, const CSystemJournalFiles& files, std::FILE* err) {
    std::string reason = ReasonOf(step.problem);
    if (step.problem == UndoProblem::kRenameFailed && !files.LastRenameError().empty()) {
        reason += ": " + files.LastRenameError();
    }
    std::fprintf(err, "%s: cannot undo '%s' (was '%s'): %s\n", kProgramName,
                 EscapeForMessage(PathOf(step.directory, step.currentName)).c_str(),
                 EscapeForMessage(PathOf(step.directory, step.originalName)).c_str(),
                 reason.c_str());
}

}  // namespace

std::vector<std::string> UndoFlagSpellings() {
    std::vector<std::string> spellings;
    for (const UndoFlag& flag : kUndoFlags) spellings.emplace_back(flag.spelling);
    return spellings;
}

int RunUndoCommand(int argc, const char* const argv[], std::FILE* out, std::FILE* err,
                   const std::string& usage) {
    UndoRequest request;
    if (std::string error; !ParseUndoArguments(argc, argv, request, error)) {
        return UsageError(error, err);
    }
    if (request.help) {
        return WriteAll(usage, out, err) ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
    }
    std::string error;
    const std::string path = JournalPath(error);
    if (path.empty()) {
        std::fprintf(err, "%s: %s\n", kProgramName, error.c_str());
        return ExitStatus::kUsage;
    }
    const std::unique_ptr<CSystemJournalFiles> files = MakeSystemJournalFiles(path, err);
    CJournal journal(*files);
    const UndoOutcome outcome = request.dryRun ? PlanUndoOnly(journal) : RunUndo(journal);
    if (outcome.result == UndoResult::kNothingToUndo) {
        std::fprintf(err, "%s: nothing to undo\n", kProgramName);
        return ExitStatus::kUsage;
    }
    if (outcome.opened == JournalOpenResult::kForeign) {
        std::fprintf(err, "%s: '%s' is not a journal of vexal-cli; it is left as it is\n",
                     kProgramName, EscapeForMessage(path).c_str());
    }
    if (outcome.opened != JournalOpenResult::kOpened) return ExitStatus::kUsage;

    std::string output;
    std::string list;
    bool allBack = outcome.result == UndoResult::kUndone;
    for (const UndoStep& step : outcome.plan.steps) {
        if (step.problem != UndoProblem::kNone) {
            ReportProblem(step, *files, err);
            allBack = false;
            continue;
        }
        if (request.dryRun) {
            output += PathOf(step.directory, step.currentName) + '\t' +
                      PathOf(step.directory, step.originalName) + '\n';
        }
        list += PathOf(step.directory, step.originalName) + '\n';
    }
    if (request.list) output += list;
    const bool written = WriteAll(output, out, err);
    return allBack && written ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
}
