#include "core/rename_engine.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "core/apply_replace.h"
#include "core/identifiers.h"
#include "core/messages.h"

namespace {

constexpr vchar kLoneStar[] = VX_T("*");
constexpr vchar kStarDotStar[] = VX_T("*.*");

// Characters that no file name may hold. With wildcards allowed, "*" and "?"
// are the find text's wildcards and pass.
constexpr vchar kForbiddenAlways[] = {'\\', '/', ':', '"', '<', '>', '|'};
constexpr vchar kForbiddenWildcards[] = {'*', '?'};

bool IsIn(vchar c, const vchar* begin, const vchar* end) { return std::find(begin, end, c) != end; }

bool IsForbidden(vchar c, bool wildcardsAllowed) {
    if (IsIn(c, std::begin(kForbiddenAlways), std::end(kForbiddenAlways))) return true;
    return !wildcardsAllowed &&
           IsIn(c, std::begin(kForbiddenWildcards), std::end(kForbiddenWildcards));
}

}  // namespace

void CRenameEngine::RefreshOptions() {
    ui_->ReadOptionControls();
    options_.replaceWord = static_cast<uint32_t>(ui_->GetOptionFlags(OptionGroup::kReplaceWord));
    options_.operationWord =
        static_cast<uint32_t>(ui_->GetOptionFlags(OptionGroup::kOperationWord));
    options_.digitCount = ui_->GetOptionFlags(OptionGroup::kDigitCount);
    options_.startNumber = ui_->GetOptionFlags(OptionGroup::kStartNumber);
}

bool CRenameEngine::TestFlag(int32_t group, uint32_t mask) const {
    return options_.Test(group, mask);
}

int32_t CRenameEngine::CheckNameText(const vchar* text, uint8_t wildcardsAllowed) {
    constexpr int32_t kPasses = 0;
    constexpr int32_t kStarDotStarText = 1;
    constexpr int32_t kForbiddenCharacter = 2;
    // No text at all cannot become part of a name either.
    if (text == nullptr) return kForbiddenCharacter;
    if (TextEquals(text, kStarDotStar)) return kStarDotStarText;
    const bool wildcards = wildcardsAllowed == 1;
    for (const vchar* p = text; *p != 0; ++p) {
        if (IsForbidden(*p, wildcards)) return kForbiddenCharacter;
    }
    return kPasses;
}

bool CRenameEngine::IsRefusedText(const vchar* text, uint8_t wildcardsAllowed) {
    if (text == nullptr) return true;
    return TextEquals(text, kLoneStar) || CheckNameText(text, wildcardsAllowed) != 0;
}

bool CRenameEngine::IsRefusedReplaceInput(const vchar* findText, const vchar* replacement,
                                          uint8_t wildcardsAllowed) {
    return IsRefusedText(findText, wildcardsAllowed) ||
           IsRefusedText(replacement, wildcardsAllowed);
}

void CRenameEngine::ShowNameTooLong() {
    ui_->ShowMessage(Message::kErrorCaption, Message::kNameTooLong);
}

void CRenameEngine::RunRenamePass(const NewNameFunction& newName, bool keepRenamedRows) {
    std::deque<int32_t> deletionQueue;
    const int32_t count = ui_->GetItemCount();
    ui_->SetListRedraw(false);
    for (int32_t i = 0; i < count; ++i) {
        vchar name[kMaxPath] = {};
        ui_->GetItemText(i, 0, name, kMaxPath);
        vchar renamed[kMaxPath] = {};
        if (!newName(i, name, renamed)) continue;
        vchar directory[kMaxPath] = {};
        ui_->GetItemText(i, 1, directory, kMaxPath);
        // A failed rename keeps the row in its place with its old name. The
        // front end's RenameFile refuses a new name that is no file name (an
        // empty one, from a replacement that deletes the whole name).
        if (!ui_->RenameFile(name, renamed, directory)) continue;
        // Appended rows lie behind the first count rows and are not visited.
        if (keepRenamedRows) ui_->InsertItem(ui_->GetItemCount(), directory, renamed);
        deletionQueue.push_back(i);
    }
    // From the highest index down, so that every smaller index stays valid.
    while (!deletionQueue.empty()) {
        ui_->DeleteItem(deletionQueue.back());
        deletionQueue.pop_back();
    }
    ui_->SetListRedraw(true);
}

void CRenameEngine::RunReplace() {
    vchar findText[kMaxPath] = {};
    if (ui_->GetControlText(findText, kMaxPath, TextId::kFindText) == 0) return;
    // An empty replacement is valid: it deletes what is found.
    vchar replacement[kMaxPath] = {};
    ui_->GetControlText(replacement, kMaxPath, TextId::kReplacement);
    RefreshOptions();
    const uint8_t wildcards = TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kWildcards) ? 1 : 0;
    if (IsRefusedReplaceInput(findText, replacement, wildcards)) {
        ui_->ShowMessage(Message::kErrorCaption, Message::kTextError);
        return;
    }
    const uint32_t replaceWord = options_.replaceWord;
    RunRenamePass(
        [&](int32_t, const vchar* name, vchar* newName) {
            return ApplyReplace(newName, name, findText, replaceWord, replacement);
        },
        !TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kRemoveFromList));
}

void CRenameEngine::PreviewReplace(int32_t index) {
    // A negative index, or one past the list, means there is no row to show.
    if (index < 0 || index >= ui_->GetItemCount()) {
        ui_->SetControlText(VX_T(""), TextId::kBeforePreview);
        ui_->SetControlText(VX_T(""), TextId::kAfterPreview);
        return;
    }
    vchar findText[kMaxPath] = {};
    vchar replacement[kMaxPath] = {};
    vchar name[kMaxPath] = {};
    vchar newName[kMaxPath] = {};
    RefreshOptions();
    ui_->GetItemText(index, 0, name, kMaxPath);
    ui_->SetControlText(name, TextId::kBeforePreview);
    const int32_t findLength = ui_->GetControlText(findText, kMaxPath, TextId::kFindText);
    ui_->SetControlText(name, TextId::kAfterPreview);
    if (findLength == 0) return;
    ui_->GetControlText(replacement, kMaxPath, TextId::kReplacement);
    const uint8_t wildcards = TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kWildcards) ? 1 : 0;
    if (IsRefusedReplaceInput(findText, replacement, wildcards)) {
        ui_->SetControlText(Message::kPreviewError, TextId::kBeforePreview);
        ui_->SetControlText(Message::kPreviewRefused, TextId::kAfterPreview);
        return;
    }
    if (ApplyReplace(newName, name, findText, options_.replaceWord, replacement)) {
        ui_->SetControlText(newName, TextId::kAfterPreview);
    }
}
