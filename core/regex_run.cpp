// The regular-expression page: the run over the list and the preview of one
// row, both by the transform of core/regex_rename.h.
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/regex_rename.h"
#include "core/rename_engine.h"

namespace {

using NewName = CRenameEngine::NewName;

// Ties one result of the transform to what both callers need from it: the run takes made, the
// preview takes previewText, so the two agree on how a row came out.
struct RegexOutcome {
    RegexResult result;
    NewName made;
    const vchar* previewText;  // the preview's after field; nullptr: the name
};

// The kNoMatch entry has to stay first, since OutcomeOf falls back on index 0. A new RegexResult
// needs its own entry here, or it passes for a row without a match.
constexpr RegexOutcome kRegexOutcomes[] = {
    {RegexResult::kNoMatch, NewName::kNone, nullptr},
    {RegexResult::kReplaced, NewName::kMade, nullptr},
    {RegexResult::kTooLong, NewName::kTooLong, Message::kNameTooLong},
    {RegexResult::kNoModifiedDate, NewName::kNoModifiedDate, Message::kReasonNoModifiedDate},
    {RegexResult::kNoCreatedDate, NewName::kNoCreatedDate, Message::kReasonNoCreatedDate},
    {RegexResult::kNoExifDate, NewName::kNoExifDate, Message::kReasonNoExifDate},
    {RegexResult::kTooComplex, NewName::kTooComplex, Message::kReasonMatchTooComplex},
};

const RegexOutcome& OutcomeOf(RegexResult result) {
    for (const RegexOutcome& entry : kRegexOutcomes) {
        if (entry.result == result) return entry;
    }
    return kRegexOutcomes[0];
}

}  // namespace

void CRenameEngine::RunRegex() {
    vchar pattern[kMaxPath] = {};
    // An empty pattern ends the run silently, before the options are refreshed or a row is looked
    // at.
    if (ui_->GetControlText(pattern, kMaxPath, TextId::kRegexPattern) == 0) return;
    // An empty template is valid: it deletes what is found.
    vchar replacement[kMaxPath] = {};
    ui_->GetControlText(replacement, kMaxPath, TextId::kRegexReplacement);
    RefreshOptions();
    CRegexRename regex(pattern, replacement, options_.regexWord);
    // A pattern or template error is reported once here, before the pass starts, so no row is
    // renamed.
    if (regex.Error()) {
        ui_->ShowMessage(Message::kErrorCaption, RegexErrorMessage(*regex.Error()).c_str());
        return;
    }
    CFileDates* const dates = ui_->FileDates();
    // Both outlive the callback: folders carries its counts from row to row, and directory is one
    // buffer that each row overwrites, so row.directory holds good for the current row only.
    CFolderPositions folders;
    vchar directory[kMaxPath] = {};
    RunRenamePass(
        [&](int32_t index, const vchar* name, vchar* newName) {
            RegexRow row{index, 0, name, nullptr, dates};
            if (regex.NeedsDirectory()) {
                ui_->GetItemText(index, ListColumn::kDirectory, directory, kMaxPath);
                row.directory = directory;
            }
            // Counted by the directory text, so this has to follow the read above.
            if (regex.CountsPerFolder()) row.folderPosition = folders.Next(directory);
            return OutcomeOf(regex.NewName(row, newName)).made;
        },
        !TestFlag(OptionGroup::kRegexWord, RegexBit::kRemoveFromList));
}

void CRenameEngine::PreviewRegex(int32_t index) {
    vchar name[kMaxPath] = {};
    if (!StartPreview(index, name)) return;
    vchar pattern[kMaxPath] = {};
    if (ui_->GetControlText(pattern, kMaxPath, TextId::kRegexPattern) == 0) return;
    vchar replacement[kMaxPath] = {};
    ui_->GetControlText(replacement, kMaxPath, TextId::kRegexReplacement);
    // Made at the first preview that gets this far and kept for later ones.
    if (regexCache_ == nullptr) regexCache_ = std::make_unique<CRegexRenameCache>();
    CRegexRename& regex = regexCache_->For(pattern, replacement, options_.regexWord);
    if (regex.Error()) {
        ui_->SetControlText(RegexErrorMessage(*regex.Error()).c_str(), TextId::kAfterPreview);
        return;
    }
    RegexRow row{index, 0, name, nullptr, ui_->FileDates()};
    vchar directory[kMaxPath] = {};
    if (regex.NeedsDirectory()) {
        ui_->GetItemText(index, ListColumn::kDirectory, directory, kMaxPath);
        row.directory = directory;
    }
    // Only a template that counts within the folder looks at the rows above.
    if (regex.CountsPerFolder()) {
        vchar other[kMaxPath] = {};
        // Each row above in the same directory adds one: with directories A, B, A and index 2,
        // only row 0 matches, so the position goes up by 1. The cost grows with the index.
        for (int32_t i = 0; i < index; ++i) {
            ui_->GetItemText(i, ListColumn::kDirectory, other, kMaxPath);
            if (TextEquals(other, directory)) ++row.folderPosition;
        }
    }
    vchar newName[kMaxPath] = {};
    const RegexResult result = regex.NewName(row, newName);
    const RegexOutcome& outcome = OutcomeOf(result);
    // Assigned for every result, so a name that fits also clears the flag.
    previewTooLong_ = result == RegexResult::kTooLong;
    // newName is shown only after a replacement. For kNoMatch neither branch runs, and the after
    // field keeps the text it had.
    if (result == RegexResult::kReplaced) {
        ui_->SetControlText(newName, TextId::kAfterPreview);
    } else if (outcome.previewText != nullptr) {
        ui_->SetControlText(outcome.previewText, TextId::kAfterPreview);
    }
}
