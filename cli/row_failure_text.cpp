#include "cli/row_failure_text.h"

#include "cli/text_conversion.h"
#include "core/messages.h"

namespace {

constexpr const char* kUnmadeNameText = "the new name would reach 260 characters";

struct FateText {
    UnmadeNameFate fate;
    const char* text;  // the new name follows it where it ends with a blank
};

constexpr FateText kFateTexts[] = {
    {UnmadeNameFate::kKeepsName, "it keeps its name"},
    {UnmadeNameFate::kOtherStepsRename, "the other steps rename it to "},
    {UnmadeNameFate::kOtherStepsFail, "its rename with the other steps fails"},
};

struct ReasonText {
    RenameConflict reason;
    const char* why;
};

constexpr ReasonText kReasonTexts[] = {
    {RenameConflict::kDuplicate, "an earlier file of the run gets the same name"},
    {RenameConflict::kExists,
     "a file or folder of that name is there, and the run does not move it away first"},
    {RenameConflict::kInvalid, "no file may have that name"},
    {RenameConflict::kTooLong,
     "the path would reach 260 characters, or the name is longer than the folder's file system "
     "takes"},
    {RenameConflict::kMissing, "the file is not there"},
    {RenameConflict::kMadeInPart, kUnmadeNameText},
};

std::string Quoted(const std::string& text) { return "'" + EscapeForMessage(text) + "'"; }

}  // namespace

std::string UnmadeNameLine(const std::string& path, UnmadeNameFate fate,
                           const std::string& newName) {
    std::string what;
    for (const FateText& entry : kFateTexts) {
        if (entry.fate == fate) what = entry.text;
    }
    if (fate == UnmadeNameFate::kOtherStepsRename) what += Quoted(newName);
    return "vexal-cli: cannot make the new name of " + Quoted(path) + ": " +
           Utf16ToDisplayUtf8(Message::kNameTooLong) + " (" + kUnmadeNameText + "); " + what + "\n";
}

std::string PredictedFailureLine(const std::string& path, const std::string& newName,
                                 RenameConflict reason) {
    const char* why = "";
    for (const ReasonText& entry : kReasonTexts) {
        if (entry.reason == reason) why = entry.why;
    }
    return "vexal-cli: a run would fail to rename " + Quoted(path) + " to " + Quoted(newName) +
           ": " + RenameConflictWord(reason) + " (" + why + ")\n";
}
