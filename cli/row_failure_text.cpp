#include "cli/row_failure_text.h"

#include "cli/messages_table.h"
#include "cli/text_conversion.h"

namespace {

struct FateText {
    UnmadeNameFate fate;
    Say text;
};

constexpr FateText kFateTexts[] = {
    {UnmadeNameFate::kKeepsName, Say::kKeepsName},
    {UnmadeNameFate::kOtherStepsRename, Say::kOtherStepsRename},
    {UnmadeNameFate::kOtherStepsFail, Say::kOtherStepsFail},
};

struct ReasonText {
    RenameConflict reason;
    Say why;
};

constexpr ReasonText kReasonTexts[] = {
    {RenameConflict::kDuplicate, Say::kWhyDuplicate},
    {RenameConflict::kExists, Say::kWhyExists},
    {RenameConflict::kInvalid, Say::kWhyInvalid},
    {RenameConflict::kTooLong, Say::kWhyTooLong},
    {RenameConflict::kMissing, Say::kWhyMissing},
    {RenameConflict::kMadeInPart, Say::kWhyMadeInPart},
};

}  // namespace

std::string UnmadeNameLine(const std::string& path, UnmadeNameFate fate,
                           const std::string& newName) {
    std::string what;
    for (const FateText& entry : kFateTexts) {
        if (entry.fate == fate) what = Text(entry.text, {EscapeForMessage(newName)});
    }
    return Text(Say::kUnmadeName, {EscapeForMessage(path), what}) + "\n";
}

std::string PredictedFailureLine(const std::string& path, const std::string& newName,
                                 RenameConflict reason) {
    std::string why;
    for (const ReasonText& entry : kReasonTexts) {
        if (entry.reason == reason) why = Text(entry.why);
    }
    // The word is --check's, the same in every language.
    return Text(Say::kWouldFail, {EscapeForMessage(path), EscapeForMessage(newName),
                                  RenameConflictWord(reason), why}) +
           "\n";
}
