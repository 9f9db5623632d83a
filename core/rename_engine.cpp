#include "core/rename_engine.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "core/apply_replace.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/regex_rename.h"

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

// Hears nothing and never stops a pass.
class CSilentObserver final : public CPassObserver {};

// The rows a new-name function leaves alone and counts as failed.
struct NewNameProblem {
    CRenameEngine::NewName made;
    RowProblem problem;
};

constexpr NewNameProblem kNewNameProblems[] = {
    {CRenameEngine::NewName::kNoModifiedDate, RowProblem::kNoModifiedDate},
    {CRenameEngine::NewName::kNoCreatedDate, RowProblem::kNoCreatedDate},
    {CRenameEngine::NewName::kNoExifDate, RowProblem::kNoExifDate},
    {CRenameEngine::NewName::kTooComplex, RowProblem::kMatchTooComplex},
};

RowProblem ProblemOf(CRenameEngine::NewName made) {
    for (const NewNameProblem& entry : kNewNameProblems) {
        if (entry.made == made) return entry.problem;
    }
    return RowProblem::kNone;
}

}  // namespace

CRenameEngine::CRenameEngine(CEngineInterface* ui) : ui_(ui) {}

CRenameEngine::~CRenameEngine() = default;

void CRenameEngine::RefreshOptions() {
    ui_->ReadOptionControls();
    options_.replaceWord = static_cast<uint32_t>(ui_->GetOptionFlags(OptionGroup::kReplaceWord));
    options_.operationWord =
        static_cast<uint32_t>(ui_->GetOptionFlags(OptionGroup::kOperationWord));
    options_.digitCount = ui_->GetOptionFlags(OptionGroup::kDigitCount);
    options_.startNumber = ui_->GetOptionFlags(OptionGroup::kStartNumber);
    options_.regexWord = static_cast<uint32_t>(ui_->GetOptionFlags(OptionGroup::kRegexWord));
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
    const bool wildcards = wildcardsAllowed == Wildcards::kAllowed;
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

// The empty observer of a pass that has none.
CPassObserver& CRenameEngine::Observer() {
    static CSilentObserver silent;
    return observer_ != nullptr ? *observer_ : silent;
}

void CRenameEngine::ShowNameTooLongCount(int32_t rows) {
    const vstring text = Message::NameTooLongForFiles(rows);
    ui_->ShowMessage(Message::kErrorCaption, text.c_str());
}

void CRenameEngine::RunRenamePass(const NewNameFunction& newName, bool keepRenamedRows) {
    CPassObserver& observer = Observer();
    std::deque<int32_t> deletionQueue;
    const int32_t count = ui_->GetItemCount();
    int32_t tooLongRows = 0;
    observer.PassStarted(count);
    ui_->SetListRedraw(false);
    for (int32_t i = 0; i < count; ++i) {
        vchar name[kMaxPath] = {};
        ui_->GetItemText(i, ListColumn::kName, name, kMaxPath);
        vchar renamed[kMaxPath] = {};
        vchar directory[kMaxPath] = {};
        PassRow row{i, name, name, directory, RowOutcome::kNotHandedOn, false};
        const NewName made = newName(i, name, renamed);
        row.nameTooLong = made == NewName::kTooLong || made == NewName::kMadeInPart;
        row.problem = ProblemOf(made);
        if (row.nameTooLong) ++tooLongRows;
        // The directory of a row without a new name is read only to tell of it.
        if (made != NewName::kNone)
            ui_->GetItemText(i, ListColumn::kDirectory, directory, kMaxPath);
        if (made == NewName::kMade || made == NewName::kMadeInPart) {
            row.newName = renamed;
            // A failed rename keeps the row in its place with its old name.
            // The front end's RenameFile refuses a new name that is no file
            // name (an empty one, from a replacement that deletes the whole
            // name).
            if (ui_->RenameFile(name, renamed, directory)) {
                row.outcome = RowOutcome::kRenamed;
                // Appended rows lie behind the first count rows and are not visited.
                if (keepRenamedRows) ui_->InsertItem(ui_->GetItemCount(), directory, renamed);
                deletionQueue.push_back(i);
            } else {
                row.outcome = RowOutcome::kRenameFailed;
            }
        }
        observer.RowDone(row);
        if (observer.StopRequested()) break;
    }
    // From the highest index down, so that every smaller index stays valid.
    while (!deletionQueue.empty()) {
        ui_->DeleteItem(deletionQueue.back());
        deletionQueue.pop_back();
    }
    ui_->SetListRedraw(true);
    observer.PassEnded();
    // One message for the whole pass, not one for every row.
    if (tooLongRows > 0) ShowNameTooLongCount(tooLongRows);
}

void CRenameEngine::RunReplace() {
    vchar findText[kMaxPath] = {};
    if (ui_->GetControlText(findText, kMaxPath, TextId::kFindText) == 0) return;
    // An empty replacement is valid: it deletes what is found.
    vchar replacement[kMaxPath] = {};
    ui_->GetControlText(replacement, kMaxPath, TextId::kReplacement);
    RefreshOptions();
    const uint8_t wildcards = TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kWildcards)
                                  ? Wildcards::kAllowed
                                  : Wildcards::kNotAllowed;
    if (IsRefusedReplaceInput(findText, replacement, wildcards)) {
        ui_->ShowMessage(Message::kErrorCaption, Message::kTextError);
        return;
    }
    const uint32_t replaceWord = options_.replaceWord;
    RunRenamePass(
        [&](int32_t, const vchar* name, vchar* newName) {
            switch (ReplaceName(newName, name, findText, replaceWord, replacement)) {
                case ReplaceResult::kReplaced:
                    return NewName::kMade;
                case ReplaceResult::kTooLong:
                    return NewName::kTooLong;
                case ReplaceResult::kNoMatch:
                    break;
            }
            return NewName::kNone;
        },
        !TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kRemoveFromList));
}

bool CRenameEngine::StartPreview(int32_t index, vchar* name) {
    previewTooLong_ = false;
    // A negative index, or one past the list, means there is no row to show.
    if (index < 0 || index >= ui_->GetItemCount()) {
        ui_->SetControlText(VX_T(""), TextId::kBeforePreview);
        ui_->SetControlText(VX_T(""), TextId::kAfterPreview);
        return false;
    }
    RefreshOptions();
    ui_->GetItemText(index, ListColumn::kName, name, kMaxPath);
    ui_->SetControlText(name, TextId::kBeforePreview);
    ui_->SetControlText(name, TextId::kAfterPreview);
    return true;
}

void CRenameEngine::PreviewReplace(int32_t index) {
    vchar name[kMaxPath] = {};
    if (!StartPreview(index, name)) return;
    vchar findText[kMaxPath] = {};
    vchar replacement[kMaxPath] = {};
    vchar newName[kMaxPath] = {};
    if (ui_->GetControlText(findText, kMaxPath, TextId::kFindText) == 0) return;
    ui_->GetControlText(replacement, kMaxPath, TextId::kReplacement);
    const uint8_t wildcards = TestFlag(OptionGroup::kReplaceWord, ReplaceBit::kWildcards)
                                  ? Wildcards::kAllowed
                                  : Wildcards::kNotAllowed;
    if (IsRefusedReplaceInput(findText, replacement, wildcards)) {
        ui_->SetControlText(Message::kPreviewError, TextId::kBeforePreview);
        ui_->SetControlText(Message::kPreviewRefused, TextId::kAfterPreview);
        return;
    }
    switch (ReplaceName(newName, name, findText, options_.replaceWord, replacement)) {
        case ReplaceResult::kReplaced:
            ui_->SetControlText(newName, TextId::kAfterPreview);
            break;
        case ReplaceResult::kTooLong:
            previewTooLong_ = true;
            ui_->SetControlText(Message::kNameTooLong, TextId::kAfterPreview);
            break;
        case ReplaceResult::kNoMatch:
            break;
    }
}
