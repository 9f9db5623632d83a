#include "cli/apply_command.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_steps.h"
#include "cli/console_interface.h"
#include "cli/exclusive_rename.h"
#include "cli/exit_status.h"
#include "cli/field_output.h"
#include "cli/file_byte_source.h"
#include "cli/file_calls.h"
#include "cli/journaled_run.h"
#include "cli/messages_table.h"
#include "cli/path_rows.h"
#include "cli/path_system.h"
#include "cli/rename_check.h"
#include "cli/rename_teller.h"
#include "cli/text_conversion.h"
#include "core/apply_names.h"
#include "core/messages.h"
#include "core/names_file.h"

const char* const kApplyHelp =
    "\nThe names file of apply:\n"
    "  Line 1 goes with the first listed file, line 2 with the second, and so on. Without\n"
    "  --add the line is the new name and the old extension is kept (with --ext the line is\n"
    "  the whole name). With --add the line is joined to the name by the --sep text: in\n"
    "  front, or with --back behind the name, before its extension or with --ext after it.\n"
    "  The byte-order mark chooses the encoding: FF FE UTF-16LE (what the window's export\n"
    "  writes), FE FF UTF-16BE, EF BB BF UTF-8. Without a mark the file is UTF-8 when it is\n"
    "  valid UTF-8, else Latin-1 (Linux has no ANSI code page); only the lines used are\n"
    "  judged. LF, CR LF and CR end a line; a U+FEFF at the start of a line is dropped\n"
    "  (two exports joined into one file). The file is read only as far as the line of\n"
    "  the last listed file, so it may be a pipe or a file of any size.\n"
    "  The pass stops quietly where the lines end or at an empty line, and with a message\n"
    "  at a line holding one of \\ / : * ? \" < > |, a line \".\" or \"..\", or a line that\n"
    "  makes the path 260 characters long: that file and the ones after it keep their\n"
    "  names, and the exit status is 1. Lines beyond the last file are not used. A file\n"
    "  whose rename fails keeps its name and its place in the list.\n";

namespace {

constexpr std::size_t kNamesFileOperand = 0;
constexpr const char* kSeparatorArgument = "the separator (--sep)";

// What the stops that end the pass early tell beyond the pass's own message,
// and the exit status of each stop.
struct StopReport {
    ApplyNamesStop stop;
    int exitStatus;
    std::optional<Say> reason;  // for a stop at a line; none when none is told
};

constexpr StopReport kStopReports[] = {
    {ApplyNamesStop::kListEnd, ExitStatus::kSuccess, std::nullopt},
    {ApplyNamesStop::kEndOfLines, ExitStatus::kSuccess, std::nullopt},
    {ApplyNamesStop::kEmptyLine, ExitStatus::kSuccess, std::nullopt},
    {ApplyNamesStop::kTooLong, ExitStatus::kRenameFailed, Say::kLineTooLong},
    {ApplyNamesStop::kRefusedLine, ExitStatus::kRenameFailed, Say::kLineRefused},
    {ApplyNamesStop::kRefusedSeparator, ExitStatus::kUsage, std::nullopt},
    {ApplyNamesStop::kUnreadableFile, ExitStatus::kUsage, std::nullopt},
};

const StopReport& ReportOf(ApplyNamesStop stop) {
    for (const StopReport& report : kStopReports) {
        if (report.stop == stop) return report;
    }
    return kStopReports[0];
}

// Where and why a pass ended.
struct ApplyResult {
    ApplyNamesStop stop = ApplyNamesStop::kListEnd;
    // The rows the pass processed before its stop; the stop's line is the next.
    int32_t processed = 0;
    // The index, in the list as it is now, of the row the pass stopped at.
    int32_t stopRow = 0;
    bool tellingFailed = false;  // a -v line could not be written
};

bool ReadApplyOptions(const CliRequest& request, ApplyNamesOptions& options, std::string& error) {
    const uint32_t word = request.applyWord;
    options.mode = (word & ApplyBit::kAdd) != 0 ? ApplyNamesMode::kAdd : ApplyNamesMode::kOverwrite;
    options.front = (word & ApplyBit::kBack) == 0;
    options.includeExtension = (word & ApplyBit::kIncludeExtension) != 0;
    return ConvertTextArgument(request.separator, kSeparatorArgument, options.separator, error);
}

// Plans the pass over the names file, setting result.stop. Empty when the
// file is missing or fails while it is read: the pass would then rename
// nothing.
std::optional<ApplyNamesPlan> PlanOf(CConsoleInterface& ui, CByteSource* file,
                                     const ApplyNamesOptions& options, ApplyResult& result) {
    if (file == nullptr) {
        result.stop = ApplyNamesStop::kUnreadableFile;
        return std::nullopt;
    }
    ApplyNamesPlan plan = PlanApplyNames(ui, NamesLineReader(*file, DecodeLatin1), options);
    result.stop = plan.stop;
    if (plan.stop == ApplyNamesStop::kUnreadableFile) return std::nullopt;
    result.processed = static_cast<int32_t>(plan.renames.size());
    result.stopRow = plan.stopIndex;
    return plan;
}

// The message the pass would show at its stop, after its rows.
void ShowStopMessage(CConsoleInterface& ui, ApplyNamesStop stop) {
    if (const vchar* text = ApplyNamesStopMessage(stop)) {
        ui.ShowMessage(Message::kErrorCaption, text);
    }
}

// The reason --check gives the row at which the pass would stop, for the
// stops that leave a file unrenamed.
struct StopConflict {
    ApplyNamesStop stop;
    RenameConflict conflict;
};

constexpr StopConflict kStopConflicts[] = {
    {ApplyNamesStop::kTooLong, RenameConflict::kTooLong},
    {ApplyNamesStop::kRefusedLine, RenameConflict::kInvalid},
};

// What --check and --dry-run show of the planned pass, replayed over the
// disk. --check: the rows that would fail, and the row where the pass would
// stop at a line it refuses (its new name left empty: the message on the
// diagnostics stream names the line). --dry-run: each row the pass would
// process as OLD and the name the run would leave it with, each that would
// fail named on the diagnostics. A names file that fails to read shows no
// row, as the pass would rename none.
ApplyResult PlannedRun(CConsoleInterface& ui, CByteSource* file, const ApplyNamesOptions& options,
                       CSystemRenameProbe& probe, const CliRequest& request, std::string& output,
                       std::FILE* err, int32_t& failures) {
    ApplyResult result;
    const std::optional<ApplyNamesPlan> planned = PlanOf(ui, file, options, result);
    if (planned) {
        const ApplyNamesPlan& plan = *planned;
        CRenamePlan renames;
        renames.Reserve(plan.renames.size() + 1);
        renames.UseListNames(ui.List());
        for (const PlannedRename& rename : plan.renames) {
            renames.Add(rename.directory, rename.oldName, rename.newName, rename.index);
        }
        for (const StopConflict& entry : kStopConflicts) {
            if (!request.check || entry.stop != plan.stop) continue;
            const ListRowView row = ui.List().Row(plan.stopIndex);
            renames.AddFailure(row.directory, row.name, entry.conflict);
        }
        renames.Predict(probe, ConflictRules{FileNamesIgnoreCase()});
        failures = renames.Failures();
        if (request.check) {
            renames.AppendFailures(request.fieldEnds, output);
        } else {
            renames.AppendDryRun(ui.List(), result.processed, request.fieldEnds, output, err);
        }
    }
    ShowStopMessage(ui, result.stop);
    return result;
}

ApplyResult Run(CConsoleInterface& ui, CByteSource* file, const ApplyNamesOptions& options,
                const CliRequest& request, std::FILE* out, std::FILE* err,
                JournaledRunResult& journal) {
    bool tellingFailed = false;
    ApplyNamesOutcome outcome;
    // A names file that cannot be opened renames nothing: no journal is needed.
    if (file == nullptr) {
        outcome = RunApplyNamesFile(ui, file, DecodeLatin1, options);
    } else {
        journal = RunJournaled(ui, PassKind::kApply, err, [&](CEngineInterface& journaled) {
            CRenameTeller teller(journaled, out, request.fieldEnds);
            CEngineInterface& pass =
                request.verbose ? static_cast<CEngineInterface&>(teller) : journaled;
            outcome = RunApplyNamesFile(pass, file, DecodeLatin1, options);
            tellingFailed = teller.Failed();
        });
    }
    ApplyResult result;
    result.stop = outcome.stop;
    result.processed = outcome.processed;
    result.tellingFailed = tellingFailed;
    // The renamed rows before the stop have left their places for the end of
    // the list; the rows whose rename failed kept theirs.
    result.stopRow = outcome.processed - outcome.renamed;
    return result;
}

std::string RowPath(const CConsoleInterface& ui, int32_t index) {
    const ListRowView row = ui.List().Row(index);
    return EscapeForMessage(Utf16ToDisplayUtf8(row.directory) + Utf16ToDisplayUtf8(row.name));
}

// Tells, after the pass's own message, what it means for this command line.
void ExplainStop(const CConsoleInterface& ui, const ApplyResult& result,
                 const std::string& namesPath, int readError, std::FILE* err) {
    const std::string shownNamesPath = EscapeForMessage(namesPath);
    if (result.stop == ApplyNamesStop::kUnreadableFile) {
        std::fprintf(
            err, "%s\n",
            Text(Say::kCannotReadNames, {shownNamesPath, SystemReason(readError)}).c_str());
        return;
    }
    if (result.stop == ApplyNamesStop::kRefusedSeparator) {
        std::fprintf(err, "%s\n", Text(Say::kSeparatorRefused, {kSeparatorArgument}).c_str());
        return;
    }
    const std::optional<Say> reason = ReportOf(result.stop).reason;
    if (!reason) return;
    const std::string line = std::to_string(static_cast<long>(result.processed) + 1);
    std::fprintf(err, "%s\n",
                 Text(Say::kStoppedAtLine,
                      {line, shownNamesPath, RowPath(ui, result.stopRow), Text(*reason)})
                     .c_str());
}

}  // namespace

int RunApplyCommand(const CommandEntry& command, const CliRequest& request, std::FILE* out,
                    std::FILE* err) {
    ApplyNamesOptions options;
    if (std::string error; !ReadApplyOptions(request, options, error)) {
        return UsageError(error, err);
    }
    CSystemFileCalls calls;
    CExclusiveRenamer renamer;
    CConsoleInterface ui(renamer, err);
    CRowCollector rows(ui, err);
    CSystemRenameProbe probe(calls, ConflictRules{FileNamesIgnoreCase()});
    if (!ListRows(command, request, ui, rows, probe, err)) return ExitStatus::kUsage;
    const bool planned = request.check || request.dryRun;

    const std::string& namesPath = request.operands[kNamesFileOperand];
    CFileByteSource source(namesPath);
    CByteSource* file = source.IsOpen() ? &source : nullptr;

    std::string output;
    int32_t predictedFailures = 0;
    JournaledRunResult journal = JournaledRunResult::kRan;
    ApplyResult result;
    if (planned) {
        result = PlannedRun(ui, file, options, probe, request, output, err, predictedFailures);
    } else {
        result = Run(ui, file, options, request, out, err, journal);
    }
    if (journal == JournaledRunResult::kRefused) return ExitStatus::kUsage;
    ExplainStop(ui, result, namesPath, source.Error(), err);
    if (request.list) AppendList(ui, request.fieldEnds, output);
    const bool written = WriteAll(output, out, err);

    const int renameStatus = ui.FailedRenames() > 0 || predictedFailures > 0 ||
                                     rows.Problems() > 0 || !written || result.tellingFailed ||
                                     journal == JournaledRunResult::kStopped
                                 ? ExitStatus::kRenameFailed
                                 : ExitStatus::kSuccess;
    return std::max(ReportOf(result.stop).exitStatus, renameStatus);
}
