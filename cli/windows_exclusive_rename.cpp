// CExclusiveRenamer on Windows: the window's rename (platform/windows).
#include <string>

#include "cli/exclusive_rename.h"
#include "cli/text_conversion.h"
#include "cli/windows_errors.h"
#include "cli/windows_rename_outcome.h"
#include "platform/windows/file_name_rules.h"
#include "platform/windows/folder_rename.h"

namespace {

constexpr const char* kOldNameNotPlain = "the old name is not a file name";
constexpr const char* kInvalidNewName =
    "no Windows file name may be it: it ends with a dot or a blank, or holds one of "
    "\\ / : * ? \" < > | or a control character";
constexpr const char* kPathTooLong = "the folder and the new name together reach 260 characters";
constexpr const char* kNameTooLong =
    "the new name is longer than a file name may be (255 UTF-16 characters; under Wine also "
    "255 UTF-8 bytes, which Wine would cut the name to)";
constexpr const char* kSeparatorInName =
    "the new name holds \"\\\" or \"/\", which would move the file out of its directory";
constexpr const char* kNulInName = "the new name holds a NUL character";
constexpr const char* kNotUtf8 = "the name is not valid UTF-8";

struct RefusalText {
    FolderRenameRefusal refusal;
    const char* text;
};

// A refusal without an entry here gets no text of its own: OutcomeOfFolderRename then describes
// the failure by its Win32 error instead.
constexpr RefusalText kRefusalTexts[] = {
    {FolderRenameRefusal::kOldNameNotPlain, kOldNameNotPlain},
    {FolderRenameRefusal::kInvalidNewName, kInvalidNewName},
    {FolderRenameRefusal::kPathTooLong, kPathTooLong},
    {FolderRenameRefusal::kNameTooLong, kNameTooLong},
};

const char* TextOf(FolderRenameRefusal refusal) {
    for (const RefusalText& entry : kRefusalTexts) {
        if (entry.refusal == refusal) return entry.text;
    }
    return nullptr;
}

}  // namespace

// A successful rename gives the default outcome. Otherwise a refusal text takes precedence, and
// the Win32 error is looked at only when the table has none.
RenameOutcome OutcomeOfFolderRename(const FolderRenameResult& result) {
    RenameOutcome outcome;
    if (result.renamed) return outcome;
    outcome.refusal = TextOf(result.refusal);
    if (outcome.refusal == nullptr) {
        outcome.error = ErrnoOfWin32(result.error);
        // An error without an errno equivalent becomes EIO, so that error still marks a failure,
        // and systemText carries what Windows says about it.
        if (outcome.error == 0) {
            outcome.error = ErrnoOrIo(result.error);
            outcome.systemText = Win32ErrorText(result.error);
        }
    }
    // Set for refusals and errors alike, since the user needs the name the file now has whatever
    // the cause.
    if (!result.strandedAs.empty()) outcome.strandedAs = Utf16ToDisplayUtf8(result.strandedAs);
    return outcome;
}

CExclusiveRenamer::CExclusiveRenamer() = default;
CExclusiveRenamer::~CExclusiveRenamer() = default;

// The new name is checked first, then all three texts are converted; the disk is not touched
// before RenameInFolder.
RenameOutcome CExclusiveRenamer::Rename(const std::string& directory, const std::string& oldName,
                                        const std::string& newName) {
    RenameOutcome refused;
    refused.refusal = RefusalOfNewName(newName);
    if (refused.refusal != nullptr) return refused;
    vstring directory16;
    vstring old16;
    vstring new16;
    // newName already passed this conversion in RefusalOfNewName, so a failure here comes from the
    // folder or the old name.
    if (!Utf8ToUtf16(directory, directory16) || !Utf8ToUtf16(oldName, old16) ||
        !Utf8ToUtf16(newName, new16)) {
        refused.refusal = kNotUtf8;
        return refused;
    }
    return OutcomeOfFolderRename(RenameInFolder(directory16, old16, new16));
}

const char* RefusalOfNewName(const std::string& newName) {
    if (const char* reason = RefusalOfSpecialName(newName)) return reason;
    // Comparing single bytes is enough: in UTF-8 every byte of a multi-byte character is 0x80 or
    // above, so none can look like a separator or NUL.
    for (const char c : newName) {
        if (c == '/' || c == '\\') return kSeparatorInName;
        if (c == '\0') return kNulInName;
    }
    vstring name16;
    if (!Utf8ToUtf16(newName, name16)) return kNotUtf8;
    // This check reads up to the first NUL, so the loop above has to come first: "a\0b" would be
    // judged here as "a".
    if (!IsValidFileName(name16.c_str())) return kInvalidNewName;
    return nullptr;
}
