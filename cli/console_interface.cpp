#include "cli/console_interface.h"

#include "cli/rename_check.h"
#include "cli/row_failure_text.h"
#include "cli/test_kill.h"
#include "cli/text_conversion.h"
#include "core/messages.h"

namespace {

constexpr const char* kUnpairedSurrogateText =
    "the new name holds a lone UTF-16 surrogate, which no UTF-8 name can hold";
constexpr const char* kPathTooLongText =
    "the folder and the new name together reach 260 characters";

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

void CConsoleInterface::WriteMessage(const vchar* caption, const vchar* text) {
    std::fprintf(diagnostics_, "%s: %s\n", Utf16ToDisplayUtf8(caption).c_str(),
                 OnOneLine(Utf16ToDisplayUtf8(text)).c_str());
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
    // it changes.
    if (directory16_ != directory) {
        directory16_ = directory;
        Utf16ToUtf8(directory16_, directory_);
    }
    Utf16ToUtf8(oldName, oldName_);
    if (!Utf16ToUtf8(newName, newName_)) {
        newName_ = Utf16ToDisplayUtf8(newName);
        ReportFailedRename(kUnpairedSurrogateText);
        return false;
    }
    if (ReachesMaxPath(TextLength(directory) + TextLength(newName))) {
        ReportFailedRename(kPathTooLongText);
        return false;
    }
    const RenameOutcome outcome = renamer_.Rename(directory_, oldName_, newName_);
    if (outcome.Succeeded()) {
        if (renamesOut_ != nullptr) TellRename();
        CountRenameForTestKill();
        return true;
    }
    std::string reason = outcome.Reason();
    if (!outcome.strandedAs.empty()) {
        reason += "; the file was left as '" + EscapeForMessage(outcome.strandedAs) + "'";
    }
    ReportFailedRename(reason);
    return false;
}

void CConsoleInterface::TellRename() {
    renameRow_.clear();
    AppendRenameRow(kRenamedVerb, directory_ + oldName_, directory_ + newName_, renameEnds_,
                    renameRow_);
    if (std::fwrite(renameRow_.data(), 1, renameRow_.size(), renamesOut_) != renameRow_.size()) {
        tellingFailed_ = true;
    }
}

void CConsoleInterface::ReportFailedRename(const std::string& reason) {
    ++failedRenames_;
    std::fprintf(diagnostics_, "vexal-cli: cannot rename '%s%s' to '%s': %s\n",
                 EscapeForMessage(directory_).c_str(), EscapeForMessage(oldName_).c_str(),
                 EscapeForMessage(newName_).c_str(), reason.c_str());
}

void CConsoleInterface::RowDone(const PassRow& row) {
    if (plan_ != nullptr) {
        plan_->NoteRowDone(row);
        return;
    }
    if (row.nameTooLong) ReportUnmadeName(row);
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
