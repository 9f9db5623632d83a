#include "cli/undo_command.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "cli/command_steps.h"
#include "cli/exit_status.h"
#include "cli/journal_damage_report.h"
#include "cli/streamed_output.h"
#include "cli/system_journal_files.h"
#include "cli/text_conversion.h"
#include "core/failure_summary.h"
#include "core/journal.h"
#include "core/undo.h"

namespace {

// The arguments after the command's name.
constexpr int kFirstOption = 2;

struct UndoRequest {
    bool dryRun = false;
    bool list = false;
    bool skip = false;
    bool help = false;
};

struct UndoFlag {
    const char* spelling;
    bool UndoRequest::*flag;
};

constexpr UndoFlag kUndoFlags[] = {
    {"-n", &UndoRequest::dryRun},   {"--dry-run", &UndoRequest::dryRun},
    {"--list", &UndoRequest::list}, {"--skip", &UndoRequest::skip},
    {"-h", &UndoRequest::help},     {"--help", &UndoRequest::help},
};

// The files left alone that are named one by one; the others are counted.
constexpr std::size_t kNamedProblems = kNamedFailures;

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
    if (request.skip && (request.dryRun || request.list)) {
        error = "--skip renames nothing: it takes neither -n nor --list";
        return false;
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
    {UndoProblem::kChanged, "the file there has changed since the run and may be another file"},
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

// The time of a run as its journal has it, in UTC.
std::string UtcTimeText(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* parts = std::gmtime(&time);
    char text[32] = {};
    if (parts == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", parts) == 0) {
        return std::to_string(seconds);
    }
    return text;
}

// "run 3 (replace, 2025-12-25 00:00:00 UTC, 2 files)"
std::string RunText(const UndoTarget& target) {
    return "run " + std::to_string(target.id) + " (" + std::string(PassKindName(target.kind)) +
           ", " + UtcTimeText(target.time) + ", " + Counted(target.files, "file") + ")";
}

// What undo tells of the files as it goes: those that go back (or would)
// on out as they are told, so that a run of a million files holds none of
// them; of those left alone the first kNamedProblems are kept to be named on
// err, with the system's reason of a rename that failed as it was then, and
// the others counted.
class CUndoReport {
  public:
    CUndoReport(const UndoRequest& request, const CSystemJournalFiles& files, std::FILE* out,
                std::FILE* err)
        : request_(request), files_(files), output_(out, err), err_(err) {}

    void Tell(const UndoStep& step) {
        if (step.problem != UndoProblem::kNone) {
            if (++problems_ <= kNamedProblems) named_.push_back(ProblemText(step));
            return;
        }
        const std::string original = PathOf(step.directory, step.originalName);
        if (request_.dryRun) {
            output_.Append(PathOf(step.directory, step.currentName) + '\t' + original + '\n');
        }
        // After the pairs of a dry run, as a list of its own.
        if (!request_.list) return;
        if (request_.dryRun) {
            list_ += original + '\n';
        } else {
            output_.Append(original + '\n');
        }
    }
    // Names the files left alone, then counts those not named; returns how
    // many there are.
    std::size_t ReportProblems() const {
        for (const std::string& text : named_) std::fputs(text.c_str(), err_);
        if (problems_ > kNamedProblems) {
            const std::size_t more = problems_ - kNamedProblems;
            std::fprintf(err_, "%s: %zu more %s cannot be undone either\n", kProgramName, more,
                         more == 1 ? "file" : "files");
        }
        return problems_;
    }
    // Writes the rest of the output; false when it could not be written.
    bool FinishOutput() {
        if (!list_.empty()) output_.Append(list_);
        return output_.Finish();
    }

  private:
    std::string ProblemText(const UndoStep& step) const {
        std::string reason = ReasonOf(step.problem);
        if (step.problem == UndoProblem::kRenameFailed && !files_.LastRenameError().empty()) {
            reason += ": " + files_.LastRenameError();
        }
        return std::string(kProgramName) + ": cannot undo '" +
               EscapeForMessage(PathOf(step.directory, step.currentName)) + "' (was '" +
               EscapeForMessage(PathOf(step.directory, step.originalName)) + "'): " + reason + "\n";
    }

    const UndoRequest& request_;
    const CSystemJournalFiles& files_;
    CStreamedOutput output_;
    std::FILE* err_;
    std::string list_;
    std::vector<std::string> named_;
    std::size_t problems_ = 0;
};

// What undo tells besides the files: a run it could put no file of back,
// and one the journal's damage cut short.
void ReportRun(const UndoOutcome& outcome, std::FILE* err) {
    const std::string run = RunText(outcome.plan.target);
    if (outcome.result == UndoResult::kNothingRestored) {
        std::fprintf(err,
                     "%s: no file of %s can go back, so it stays the one to undo ('%s undo "
                     "--skip' passes over it)\n",
                     kProgramName, run.c_str(), kProgramName);
    }
    if (outcome.targetCut) {
        std::fprintf(err,
                     "%s: %s is cut short by the damage: the renames it made after it cannot be "
                     "undone\n",
                     kProgramName, run.c_str());
    }
}

UndoOutcome RunRequest(const UndoRequest& request, CJournal& journal, CUndoReport& report) {
    if (request.skip) return SkipUndo(journal);
    const UndoStepObserver tell = [&report](const UndoStep& step) { report.Tell(step); };
    return request.dryRun ? PlanUndoOnly(journal, tell) : RunUndo(journal, UndoProgress(), tell);
}

// The status of an undo whose journal opened and that found its pass: the
// files that went back (or would) on out, the others on err.
int ReportSteps(const UndoOutcome& outcome, CUndoReport& report, std::FILE* err) {
    const bool allBack =
        report.ReportProblems() == 0 && outcome.result == UndoResult::kUndone && !outcome.targetCut;
    ReportRun(outcome, err);
    const bool written = report.FinishOutput();
    return allBack && written ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
}

int ReportOutcome(const UndoOutcome& outcome, CUndoReport& report, const std::string& path,
                  std::FILE* out, std::FILE* err) {
    ReportJournalDamage(outcome.damage, outcome.keptDamagedCopy, path, err);
    if (outcome.result == UndoResult::kNothingToUndo) {
        std::fprintf(err, "%s: nothing to undo\n", kProgramName);
        return ExitStatus::kUsage;
    }
    if (outcome.opened == JournalOpenResult::kForeign) {
        std::fprintf(err, "%s: '%s' is not a journal of vexal-cli; it is left as it is\n",
                     kProgramName, EscapeForMessage(path).c_str());
    }
    if (outcome.opened != JournalOpenResult::kOpened) return ExitStatus::kUsage;
    if (outcome.result == UndoResult::kSkipped) {
        const bool written = WriteAll("skipped " + RunText(outcome.plan.target) + "\n", out, err);
        return written ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
    }
    return ReportSteps(outcome, report, err);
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
    CUndoReport report(request, *files, out, err);
    const UndoOutcome outcome = RunRequest(request, journal, report);
    return ReportOutcome(outcome, report, path, out, err);
}
