#include "cli/undo_command.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "cli/command_steps.h"
#include "cli/exit_status.h"
#include "cli/field_output.h"
#include "cli/journal_damage_report.h"
#include "cli/messages_table.h"
#include "cli/streamed_output.h"
#include "cli/system_journal_files.h"
#include "cli/text_conversion.h"
#include "core/failure_summary.h"
#include "core/journal.h"
#include "core/pass_list.h"
#include "core/undo.h"

namespace {

// The arguments after the command's name.
constexpr int kFirstOption = 2;

struct UndoRequest {
    bool dryRun = false;
    bool list = false;
    bool skip = false;
    bool verbose = false;
    bool nulEnds = false;
    bool help = false;

    FieldEnds Ends() const { return nulEnds ? FieldEnds::kNul : FieldEnds::kTabsAndLineFeed; }
};

struct UndoFlag {
    const char* spelling;
    bool UndoRequest::*flag;
};

constexpr UndoFlag kUndoFlags[] = {
    {"-n", &UndoRequest::dryRun},   {"--dry-run", &UndoRequest::dryRun},
    {"--list", &UndoRequest::list}, {"--skip", &UndoRequest::skip},
    {"-v", &UndoRequest::verbose},  {"--verbose", &UndoRequest::verbose},
    {"-z", &UndoRequest::nulEnds},  {"--null", &UndoRequest::nulEnds},
    {"-h", &UndoRequest::help},     {"--help", &UndoRequest::help},
};

// Flags that cannot go together, and why.
struct ExcludedPair {
    bool UndoRequest::*first;
    bool UndoRequest::*second;
    Say error;
};

constexpr ExcludedPair kExcludedPairs[] = {
    {&UndoRequest::skip, &UndoRequest::dryRun, Say::kSkipTakesNeitherDryRunNorList},
    {&UndoRequest::skip, &UndoRequest::list, Say::kSkipTakesNeitherDryRunNorList},
    {&UndoRequest::skip, &UndoRequest::verbose, Say::kSkipTakesNoVerbose},
    {&UndoRequest::list, &UndoRequest::dryRun, Say::kListTakesNeitherDryRunNorVerbose},
    {&UndoRequest::list, &UndoRequest::verbose, Say::kListTakesNeitherDryRunNorVerbose},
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
            error =
                Text(argv[i][0] == '-' ? Say::kUnknownOption : Say::kUndoTakesNoOperand, {argv[i]});
            return false;
        }
    }
    for (const ExcludedPair& pair : kExcludedPairs) {
        if (request.*pair.first && request.*pair.second) {
            error = Text(pair.error);
            return false;
        }
    }
    return true;
}

// No separator is added: directory has to end with its own.
std::string PathOf(const vstring& directory, const vstring& name) {
    return Utf16ToDisplayUtf8(directory) + Utf16ToDisplayUtf8(name);
}

struct ProblemReason {
    UndoProblem problem;
    Say reason;
};

constexpr ProblemReason kProblemReasons[] = {
    {UndoProblem::kReplaced, Say::kUndoReplaced},
    {UndoProblem::kChanged, Say::kUndoChanged},
    {UndoProblem::kOldNameTaken, Say::kUndoOldNameTaken},
    {UndoProblem::kVanished, Say::kUndoVanished},
    {UndoProblem::kRenameFailed, Say::kUndoRenameFailed},
};

std::string ReasonOf(UndoProblem problem) {
    for (const ProblemReason& entry : kProblemReasons) {
        if (entry.problem == problem) return Text(entry.reason);
    }
    return std::string();
}

void Tell(const std::string& line, std::FILE* err) { std::fputs((line + "\n").c_str(), err); }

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

// "run 3 (replace, 2025-12-25 00:00:00 UTC, 2 files)", in `language`.
std::string RunText(const UndoTarget& target, Language language) {
    return TextIn(language, Say::kRun,
                  {std::to_string(target.id), PassKindName(target.kind), UtcTimeText(target.time),
                   CountOfIn(language, Say::kOneFile, Say::kFiles, target.files)});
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

    void TellStep(const UndoStep& step) {
        if (step.problem != UndoProblem::kNone) {
            if (++problems_ <= kNamedProblems) named_.push_back(ProblemText(step));
            return;
        }
        const std::string current = PathOf(step.directory, step.currentName);
        const std::string original = PathOf(step.directory, step.originalName);
        std::string row;
        if (request_.dryRun) {
            AppendRow({current, original}, request_.Ends(), row);
        } else if (request_.verbose) {
            AppendRenameRow(kRestoredVerb, current, original, request_.Ends(), row);
        }
        if (!row.empty()) output_.Append(row);
    }
    // Names the files left alone, then counts those not named; returns how
    // many there are.
    std::size_t ReportProblems() const {
        for (const std::string& text : named_) Tell(text, err_);
        if (problems_ > kNamedProblems) {
            const std::size_t more = problems_ - kNamedProblems;
            Tell(Text(Say::kMoreCannotUndo, {std::to_string(more), more == 1 ? "file" : "files"}),
                 err_);
        }
        return problems_;
    }
    // Writes the rest of the output; false when it could not be written.
    bool FinishOutput() { return output_.Finish(); }

  private:
    std::string ProblemText(const UndoStep& step) const {
        std::string reason = ReasonOf(step.problem);
        if (step.problem == UndoProblem::kRenameFailed && !files_.LastRenameError().empty()) {
            reason += ": " + files_.LastRenameError();
        }
        return Text(Say::kCannotUndo,
                    {EscapeForMessage(PathOf(step.directory, step.currentName)),
                     EscapeForMessage(PathOf(step.directory, step.originalName)), reason});
    }

    const UndoRequest& request_;
    const CSystemJournalFiles& files_;
    CStreamedOutput output_;
    std::FILE* err_;
    std::vector<std::string> named_;
    std::size_t problems_ = 0;
};

// What undo tells besides the files: a run it could put no file of back,
// and one the journal's damage cut short.
void ReportRun(const UndoOutcome& outcome, std::FILE* err) {
    const std::string run = RunText(outcome.plan.target, UserLanguage());
    if (outcome.result == UndoResult::kNothingRestored)
        Tell(Text(Say::kNoFileCanGoBack, {run}), err);
    if (outcome.targetCut) Tell(Text(Say::kRunCutShort, {run}), err);
}

UndoOutcome RunRequest(const UndoRequest& request, CJournal& journal, CUndoReport& report) {
    if (request.skip) return SkipUndo(journal);
    const UndoStepObserver tell = [&report](const UndoStep& step) { report.TellStep(step); };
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
        Tell(Text(Say::kNothingToUndo), err);
        return ExitStatus::kUsage;
    }
    if (outcome.opened == JournalOpenResult::kForeign) {
        Tell(Text(Say::kNotAJournal, {EscapeForMessage(path)}), err);
    }
    if (outcome.opened != JournalOpenResult::kOpened) return ExitStatus::kUsage;
    if (outcome.result == UndoResult::kSkipped) {
        // Standard output is the same in every language.
        const std::string skipped =
            "skipped " + RunText(outcome.plan.target, Language::kEnglish) + "\n";
        const bool written = WriteAll(skipped, out, err);
        return written ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
    }
    // A run whose renames all failed left no file under a name it gave.
    if (outcome.plan.found && outcome.plan.target.files == 0) {
        Tell(Text(Say::kRunRenamedNoFile, {RunText(outcome.plan.target, UserLanguage())}), err);
        return ExitStatus::kUsage;
    }
    return ReportSteps(outcome, report, err);
}

// What undo --list says of a run's state.
constexpr const char* kUndoneState = "undone";
constexpr const char* kNotUndoneState = "not-undone";

// undo --list: a row for each run, oldest first:
// ID<TAB>TIME<TAB>KIND<TAB>FILES<TAB>undone|not-undone.
int ReportListing(const UndoRequest& request, const PassListing& listing, const std::string& path,
                  std::FILE* out, std::FILE* err) {
    ReportJournalDamage(listing.damage, listing.keptDamagedCopy, path, err);
    if (listing.opened == JournalOpenResult::kForeign) {
        Tell(Text(Say::kNotAJournal, {EscapeForMessage(path)}), err);
    }
    if (listing.opened != JournalOpenResult::kOpened || !listing.read) return ExitStatus::kUsage;
    std::string output;
    for (const PassSummary& pass : listing.passes) {
        AppendRow({std::to_string(pass.id), UtcTimeText(pass.time), PassKindName(pass.kind),
                   std::to_string(pass.files), pass.undone ? kUndoneState : kNotUndoneState},
                  request.Ends(), output);
    }
    return WriteAll(output, out, err) ? ExitStatus::kSuccess : ExitStatus::kRenameFailed;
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
        std::fprintf(err, "%s: %s\n", kProgramName, SaidReason(error).c_str());
        return ExitStatus::kUsage;
    }
    const std::unique_ptr<CSystemJournalFiles> files = MakeSystemJournalFiles(path, err);
    CJournal journal(*files);
    if (request.list) return ReportListing(request, ListPasses(journal), path, out, err);
    CUndoReport report(request, *files, out, err);
    const UndoOutcome outcome = RunRequest(request, journal, report);
    return ReportOutcome(outcome, report, path, out, err);
}
