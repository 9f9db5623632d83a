/*
 * Picks the user's text for a failed rename: the names themselves are tested first, and only when
 * they pass is the error code looked up in a table.
 */
#include "gui/commands/rename_failure.h"

#include "core/messages.h"
#include "platform/windows/file_name_rules.h"
#include "platform/windows/name_length.h"

namespace {

struct ErrorReason {
    DWORD error;
    const vchar* reason;
};

constexpr ErrorReason kErrorReasons[] = {
    {ERROR_ALREADY_EXISTS, Message::kReasonExists},
    {ERROR_FILE_EXISTS, Message::kReasonExists},
    {ERROR_FILE_NOT_FOUND, Message::kReasonNotFound},
    {ERROR_PATH_NOT_FOUND, Message::kReasonNotFound},
    {ERROR_ACCESS_DENIED, Message::kReasonDenied},
    {ERROR_SHARING_VIOLATION, Message::kReasonDenied},
    {ERROR_LOCK_VIOLATION, Message::kReasonDenied},
    {ERROR_WRITE_PROTECT, Message::kReasonDenied},
    {ERROR_INVALID_NAME, Message::kReasonInvalidName},
    {ERROR_FILENAME_EXCED_RANGE, Message::kReasonPathTooLong},
};

}  // namespace

const vchar* RenameFailureReason(const vchar* newName, const vchar* directory, DWORD error) {
    if (newName == nullptr || !IsValidFileName(newName)) return Message::kReasonInvalidName;
    // The sum leaves room for the closing null: were kMaxPath 260, 200 + 59 characters would pass
    // and 200 + 60 would not. No separator is counted apart from what directory holds.
    if (directory != nullptr &&
        TextLength(directory) + TextLength(newName) >= static_cast<std::size_t>(kMaxPath)) {
        return Message::kReasonPathTooLong;
    }
    if (IsNameTooLong(newName)) return Message::kNameTooLong;
    for (const ErrorReason& entry : kErrorReasons) {
        if (entry.error == error) return entry.reason;
    }
    // Reached by any code the table lacks, so the result is never null.
    return Message::kReasonOther;
}
