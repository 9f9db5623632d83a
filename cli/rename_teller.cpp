/*
 * Passes each rename on and writes a row for it once it has succeeded.
 */
#include "cli/rename_teller.h"

#include "cli/text_conversion.h"

bool CRenameTeller::RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) {
    if (!CForwardingInterface::RenameFile(oldName, newName, directory)) return false;
    const std::string folder = Utf16ToDisplayUtf8(directory);
    row_.clear();
    AppendRenameRow(kRenamedVerb, folder + Utf16ToDisplayUtf8(oldName),
                    folder + Utf16ToDisplayUtf8(newName), ends_, row_);
    // The file is renamed by now, so a short write leaves the result true.
    if (std::fwrite(row_.data(), 1, row_.size(), out_) != row_.size()) failed_ = true;
    return true;
}
