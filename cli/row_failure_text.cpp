/*
 * Builds the messages for rows whose rename fails or would fail, by looking up a fate or a reason
 * in a table and filling the text found into a sentence. Paths and names are escaped first: a line
 * feed in a name becomes \x0a, so each message keeps to one line.
 */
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
    {RenameConflict::kNoDate, Say::kWhyNoDate},
    {RenameConflict::kTooComplex, Say::kWhyTooComplex},
};

// The reason's text of the table above, or none.
std::string WhyOf(RenameConflict reason) {
    for (const ReasonText& entry : kReasonTexts) {
        if (entry.reason == reason) return Text(entry.why);
    }
    // A reason without a row in kReasonTexts ends here, and LeftAloneLine would then show empty
    // parentheses.
    return std::string();
}

}  // namespace

std::string UnmadeNameLine(const std::string& path, UnmadeNameFate fate,
                           const std::string& newName) {
    // Stays empty when no row matches, so a new fate needs its row in kFateTexts.
    std::string what;
    for (const FateText& entry : kFateTexts) {
        if (entry.fate == fate) what = Text(entry.text, {EscapeForMessage(newName)});
    }
    return Text(Say::kUnmadeName, {EscapeForMessage(path), what}) + "\n";
}

std::string LeftAloneLine(const std::string& path, RenameConflict reason) {
    // The parentheses are added here because kLeftAlone takes word and explanation as one
    // argument, while kWouldFail takes them as two.
    const std::string why = std::string(RenameConflictWord(reason)) + " (" + WhyOf(reason) + ")";
    return Text(Say::kLeftAlone, {EscapeForMessage(path), why}) + "\n";
}

std::string PredictedFailureLine(const std::string& path, const std::string& newName,
                                 RenameConflict reason) {
    const std::string why = WhyOf(reason);
    // The word is --check's, the same in every language.
    return Text(Say::kWouldFail, {EscapeForMessage(path), EscapeForMessage(newName),
                                  RenameConflictWord(reason), why}) +
           "\n";
}
