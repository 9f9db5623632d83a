#include "core/apply_names.h"

#include <array>
#include <utility>

#include "core/file_names.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/rename_engine.h"

namespace {

constexpr vchar kDot = VX_T('.');

struct StopMessage {
    ApplyNamesStop stop;
    const vchar* text;  // nullptr: the pass ends quietly
};

constexpr std::array<StopMessage, 7> kStopMessages = {{
    {ApplyNamesStop::kListEnd, nullptr},
    {ApplyNamesStop::kEndOfLines, nullptr},
    {ApplyNamesStop::kEmptyLine, nullptr},
    {ApplyNamesStop::kTooLong, Message::kNameTooLong},
    {ApplyNamesStop::kRefusedLine, Message::kTextError},
    {ApplyNamesStop::kRefusedSeparator, Message::kTextError},
    {ApplyNamesStop::kUnreadableFile, Message::kOpenFailed},
}};

// How the reader's answer for a row's line ends the pass, if it does.
struct LineStop {
    NamesLineStatus status;
    ApplyNamesStop stop;
};

constexpr std::array<LineStop, 3> kLineStops = {{
    {NamesLineStatus::kEndOfFile, ApplyNamesStop::kEndOfLines},
    {NamesLineStatus::kEmptyLine, ApplyNamesStop::kEmptyLine},
    {NamesLineStatus::kReadFailed, ApplyNamesStop::kUnreadableFile},
}};

// Stops that leave every file and row as it was, however far the plan got.
bool ChangesNothing(ApplyNamesStop stop) {
    return stop == ApplyNamesStop::kRefusedSeparator || stop == ApplyNamesStop::kUnreadableFile;
}

// The text check of the user's texts, with wildcards not allowed. A NUL would
// cut the name short once it travels as a null-terminated text, so it counts
// as forbidden too.
bool HoldsForbiddenNameCharacter(const vstring& text) {
    return text.find(vchar(0)) != vstring::npos ||
           CRenameEngine::IsRefusedText(text.c_str(), Wildcards::kNotAllowed);
}

vstring ReadItemText(CEngineInterface& ui, int32_t index, int32_t column) {
    vchar buffer[kMaxPath] = {};
    ui.GetItemText(index, column, buffer, kMaxPath);
    buffer[kMaxPath - 1] = 0;
    return vstring(buffer);
}

void ShowStopMessage(CEngineInterface& ui, ApplyNamesStop stop) {
    const vchar* text = ApplyNamesStopMessage(stop);
    if (text != nullptr) ui.ShowMessage(Message::kErrorCaption, text);
}

ApplyNamesPlan StopPlan(ApplyNamesPlan plan, ApplyNamesStop stop, int32_t index) {
    plan.stop = stop;
    plan.stopIndex = index;
    return plan;
}

// Hears nothing and never stops the pass.
class CSilentObserver final : public CPassObserver {};

}  // namespace

const vchar* ApplyNamesStopMessage(ApplyNamesStop stop) {
    for (const StopMessage& entry : kStopMessages) {
        if (entry.stop == stop) return entry.text;
    }
    return nullptr;
}

bool IsRefusedNameLine(const vstring& line) {
    return HoldsForbiddenNameCharacter(line) || IsDotName(line.c_str());
}

vstring BuildAppliedName(const vstring& oldName, const vstring& line,
                         const ApplyNamesOptions& options) {
    const std::size_t dot = oldName.rfind(kDot);
    const bool keepWhole = options.includeExtension || dot == vstring::npos;
    if (options.mode == ApplyNamesMode::kOverwrite) {
        return keepWhole ? line : line + oldName.substr(dot);
    }
    if (options.front) return line + options.separator + oldName;
    if (keepWhole) return oldName + options.separator + line;
    return oldName.substr(0, dot) + options.separator + line + oldName.substr(dot);
}

ApplyNamesPlan PlanApplyNames(CEngineInterface& ui, NamesLineReader lines,
                              const ApplyNamesOptions& options) {
    ApplyNamesPlan plan;
    if (options.mode == ApplyNamesMode::kAdd && HoldsForbiddenNameCharacter(options.separator)) {
        return StopPlan(std::move(plan), ApplyNamesStop::kRefusedSeparator, 0);
    }
    const int32_t count = ui.GetItemCount();
    // Row k takes line k + 1: nothing after the last row's line is read.
    lines.LimitLines(static_cast<std::size_t>(count));
    vstring line;
    for (int32_t i = 0; i < count; ++i) {
        const NamesLineStatus status = lines.Next(line);
        for (const LineStop& entry : kLineStops) {
            if (entry.status == status) return StopPlan(std::move(plan), entry.stop, i);
        }
        if (ReachesMaxPath(line.size()))
            return StopPlan(std::move(plan), ApplyNamesStop::kTooLong, i);
        if (IsRefusedNameLine(line)) {
            return StopPlan(std::move(plan), ApplyNamesStop::kRefusedLine, i);
        }
        PlannedRename rename{i, ReadItemText(ui, i, ListColumn::kName), vstring(),
                             ReadItemText(ui, i, ListColumn::kDirectory)};
        rename.newName = BuildAppliedName(rename.oldName, line, options);
        if (ReachesMaxPath(rename.directory.size() + rename.newName.size())) {
            return StopPlan(std::move(plan), ApplyNamesStop::kTooLong, i);
        }
        plan.renames.push_back(std::move(rename));
    }
    return StopPlan(std::move(plan), ApplyNamesStop::kListEnd, count);
}

ApplyNamesOutcome RunApplyNames(CEngineInterface& ui, NamesLineReader lines,
                                const ApplyNamesOptions& options, CPassObserver* observer) {
    const ApplyNamesPlan plan = PlanApplyNames(ui, std::move(lines), options);
    ApplyNamesOutcome outcome;
    outcome.stop = plan.stop;
    if (ChangesNothing(plan.stop)) {
        ShowStopMessage(ui, plan.stop);
        return outcome;
    }
    CSilentObserver silent;
    CPassObserver& report = observer != nullptr ? *observer : silent;
    report.PassStarted(static_cast<int32_t>(plan.renames.size()));
    ui.SetListRedraw(false);
    // Rows whose file was renamed, in row order; a row whose rename failed
    // keeps its place and its name, since its file kept its name too.
    std::vector<int32_t> renamedRows;
    for (const PlannedRename& rename : plan.renames) {
        ++outcome.processed;
        PassRow row{rename.index,
                    rename.oldName.c_str(),
                    rename.newName.c_str(),
                    rename.directory.c_str(),
                    RowOutcome::kRenameFailed,
                    false};
        if (ui.RenameFile(row.name, row.newName, row.directory)) {
            row.outcome = RowOutcome::kRenamed;
            ui.InsertItem(ui.GetItemCount(), row.directory, row.newName);
            renamedRows.push_back(rename.index);
        }
        report.RowDone(row);
        if (report.StopRequested()) {
            outcome.stopped = outcome.processed < static_cast<int32_t>(plan.renames.size());
            break;
        }
    }
    // From the highest index down, so that the smaller indexes stay valid; the
    // appended rows lie behind all of them.
    for (auto row = renamedRows.rbegin(); row != renamedRows.rend(); ++row) ui.DeleteItem(*row);
    ui.SetListRedraw(true);
    report.PassEnded();
    // A pass ended by its caller did not reach its stop.
    if (!outcome.stopped) ShowStopMessage(ui, plan.stop);
    outcome.renamed = static_cast<int32_t>(renamedRows.size());
    return outcome;
}

void ReportNamesFileUnreadable(CEngineInterface& ui) {
    ShowStopMessage(ui, ApplyNamesStop::kUnreadableFile);
}

ApplyNamesOutcome RunApplyNamesFile(CEngineInterface& ui, CByteSource* file,
                                    const FallbackDecoder& fallback,
                                    const ApplyNamesOptions& options, CPassObserver* observer) {
    if (file == nullptr) {
        ReportNamesFileUnreadable(ui);
        ApplyNamesOutcome outcome;
        outcome.stop = ApplyNamesStop::kUnreadableFile;
        return outcome;
    }
    return RunApplyNames(ui, NamesLineReader(*file, fallback), options, observer);
}
