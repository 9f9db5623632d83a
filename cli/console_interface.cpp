#include "cli/console_interface.h"

#include "cli/messages_table.h"
#include "cli/rename_check.h"
#include "cli/row_failure_text.h"
#include "cli/test_kill.h"
#include "cli/text_conversion.h"
#include "core/message_ids.h"

namespace {

// A message of several lines, on one line of the diagnostics.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

void CConsoleInterface::ShowMessage(const vchar* caption, const vchar* text) {
    if (plan_ != nullptr) {
        heldMessages_.emplace_back(caption, text);
        return;
    }
    WriteMessage(caption, text);
}

void CConsoleInterface::ShowHeldMessages() {
    for (const auto& [caption, text] : heldMessages_) WriteMessage(caption.c_str(), text.c_str());
    heldMessages_.clear();
}

// The engine's messages are said in the user's language from the table of
// messages; any other text (none today) is written as it came.
void CConsoleInterface::WriteMessage(const vchar* caption, const vchar* text) {
    const std::string said = EngineMessageText(IdentifyMessage(text), refusalReason_);
    if (said.empty()) {
        std::fprintf(diagnostics_, "%s: %s\n", Utf16ToDisplayUtf8(caption).c_str(),
                     OnOneLine(Utf16ToDisplayUtf8(text)).c_str());
    } else {
        std::fprintf(diagnostics_, "%s\n", said.c_str());
    }
    std::fflush(diagnostics_);
    CMemoryInterface::ShowMessage(caption, text);
}

bool CConsoleInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                   const vchar* directory) {
    if (plan_ != nullptr) {
        plan_->Add(directory, oldName, newName);
        return false;
    }
    // The rows were made from valid UTF-8, so their texts convert back to
    // the very same bytes; only a new name can hold something no file name can.
    // The rows of a pass mostly share their directory: convert it only when
    // it changes. Each text is measured once, and the directory compared in
    // the same pass.
    if (!SameText(directory16_, directory)) {
        directory16_ = directory;
        Utf16ToUtf8(directory16_, directory_);
    }
    Utf16ToUtf8(oldName, oldName_);
    const vstring_view newText(newName);
    if (!Utf16ToUtf8(newText, newName_)) {
        newName_ = Utf16ToDisplayUtf8(newText);
        ReportFailedRename(Text(Say::kUnpairedSurrogate));
        return false;
    }
    if (ReachesMaxPath(directory16_.size() + newText.size())) {
        ReportFailedRename(Text(Say::kPathReaches260));
        return false;
    }
    const RenameOutcome outcome = renamer_.Rename(directory_, oldName_, newName_);
    if (outcome.Succeeded()) {
        CountRenameForTestKill();
        return true;
    }
    std::string reason = outcome.Reason();
    if (!outcome.strandedAs.empty()) {
        reason = Text(Say::kLeftAs, {reason, EscapeForMessage(outcome.strandedAs)});
    }
    ReportFailedRename(reason);
    return false;
}

void CConsoleInterface::ReportFailedRename(const std::string& reason) {
    ++failedRenames_;
    const std::string line =
        Text(Say::kCannotRename, {EscapeForMessage(directory_) + EscapeForMessage(oldName_),
                                  EscapeForMessage(newName_), reason}) +
        "\n";
    std::fputs(line.c_str(), diagnostics_);
}

void CConsoleInterface::RowDone(const PassRow& row) {
    if (plan_ != nullptr) {
        plan_->NoteRowDone(row);
        return;
    }
    if (row.nameTooLong) ReportUnmadeName(row);
    if (row.problem != RowProblem::kNone) ReportLeftAlone(row);
}

void CConsoleInterface::ReportLeftAlone(const PassRow& row) {
    struct ProblemText {
        RowProblem problem;
        Say why;
    };
    static constexpr ProblemText kProblemTexts[] = {
        {RowProblem::kNoModifiedDate, Say::kNoModifiedDate},
        {RowProblem::kNoCreatedDate, Say::kNoCreatedDate},
        {RowProblem::kNoExifDate, Say::kNoExifDate},
        {RowProblem::kMatchTooComplex, Say::kMatchTooComplex},
    };
    ++leftAlone_;
    std::string why;
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == row.problem) why = Text(entry.why);
    }
    const std::string path = Utf16ToDisplayUtf8(row.directory) + Utf16ToDisplayUtf8(row.name);
    std::fputs((Text(Say::kLeftAlone, {EscapeForMessage(path), why}) + "\n").c_str(), diagnostics_);
}

// A failed rename of the row was reported by RenameFile already; this tells
// what became of the file without the step that made the name too long.
void CConsoleInterface::ReportUnmadeName(const PassRow& row) {
    ++unmadeNames_;
    UnmadeNameFate fate = UnmadeNameFate::kKeepsName;
    if (row.outcome == RowOutcome::kRenamed && !TextEquals(row.name, row.newName)) {
        fate = UnmadeNameFate::kOtherStepsRename;
    } else if (row.outcome == RowOutcome::kRenameFailed) {
        fate = UnmadeNameFate::kOtherStepsFail;
    }
    const std::string path = Utf16ToDisplayUtf8(row.directory) + Utf16ToDisplayUtf8(row.name);
    std::fputs(UnmadeNameLine(path, fate, Utf16ToDisplayUtf8(row.newName)).c_str(), diagnostics_);
}
