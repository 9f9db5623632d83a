#include "cli/console_interface.h"

#include "cli/rename_check.h"
#include "cli/test_kill.h"
#include "cli/text_conversion.h"

namespace {

constexpr const char* kUnpairedSurrogateText =
    "the new name holds a lone UTF-16 surrogate, which no UTF-8 name can hold";
constexpr const char* kPathTooLongText =
    "the folder and the new name together reach 260 characters";

bool ReachesMaxPath(const vchar* directory, const vchar* name) {
    return TextLength(directory) + TextLength(name) >= static_cast<std::size_t>(kMaxPath);
}

}  // namespace

void CConsoleInterface::ShowMessage(const vchar* caption, const vchar* text) {
    std::fprintf(diagnostics_, "%s: %s\n", Utf16ToDisplayUtf8(caption).c_str(),
                 Utf16ToDisplayUtf8(text).c_str());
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
    if (ReachesMaxPath(directory, newName)) {
        ReportFailedRename(kPathTooLongText);
        return false;
    }
    const RenameOutcome outcome = renamer_.Rename(directory_, oldName_, newName_);
    if (outcome.Succeeded()) {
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

void CConsoleInterface::ReportFailedRename(const std::string& reason) {
    ++failedRenames_;
    std::fprintf(diagnostics_, "vexal-cli: cannot rename '%s%s' to '%s': %s\n",
                 EscapeForMessage(directory_).c_str(), EscapeForMessage(oldName_).c_str(),
                 EscapeForMessage(newName_).c_str(), reason.c_str());
}
