#include "cli/path_rows.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "cli/directory_listing.h"
#include "cli/exclusive_rename.h"
#include "cli/messages_table.h"
#include "cli/path_system.h"
#include "cli/text_conversion.h"

namespace {

constexpr const char* kNotUtf8Name = "its name is not valid UTF-8, so the list cannot hold it";
constexpr const char* kNotUtf8Directory =
    "its directory is not valid UTF-8, so the list cannot hold it";
constexpr const char* kNameTooLong = "its name is longer than the list's 259 characters";
constexpr const char* kDirectoryTooLong = "its directory is longer than the list's 259 characters";
constexpr const char* kNoFileName = "it names no file (an empty name, \".\" or \"..\")";

std::string WithTrailingSeparator(const std::string& directory) {
    if (!directory.empty() && IsPathSeparator(directory.back())) return directory;
    return directory + kPathSeparator;
}

// Returns npos when there is no separator. The index runs one ahead of the character it tests, so
// the unsigned counter stops at 0 instead of wrapping.
std::size_t LastSeparator(const std::string& path) {
    for (std::size_t at = path.size(); at > 0; --at) {
        if (IsPathSeparator(path[at - 1])) return at - 1;
    }
    return std::string::npos;
}

}  // namespace

PathSplit SplitPathOperand(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && IsPathSeparator(trimmed.back())) trimmed.pop_back();
    const std::size_t last = LastSeparator(trimmed);
    if (last == std::string::npos) {
        // "C:a.txt" is a.txt in drive C's current directory, not a bare name.
        const std::size_t drive = DrivePrefixLength(trimmed);
        return {trimmed.substr(0, drive), trimmed.substr(drive)};
    }
    return {trimmed.substr(0, last + 1), trimmed.substr(last + 1)};
}

void CRowCollector::AddPathOperand(const std::string& path) {
    PathSplit split = SplitPathOperand(path);
    if (NamesNoFile(split.name)) {
        Refuse(path, kNoFileName);
        return;
    }
    // "file.txt/" names a folder; the split drops the separator, so the row
    // would stand for the file itself. A path that exists as nothing at all
    // is still listed, as any missing path is.
    if (NamesNoFolderThoughSlashed(path)) {
        Refuse(path, SystemReason(ENOTDIR).c_str());
        return;
    }
    // The window's list never holds a device, a FIFO or a socket: vexal-cli
    // renames files (and folders) only, even for a user who may rename more.
    if (const char* reason = ReasonNotAFile(path)) {
        Refuse(path, reason);
        return;
    }
    if (split.directory.empty()) {
        const std::string* current = CurrentDirectory();
        if (current == nullptr) {
            Refuse(path, SystemReason(currentDirectoryError_).c_str());
            return;
        }
        split.directory = *current;
    } else if (split.directory.size() == DrivePrefixLength(split.directory)) {
        std::string driveDirectory;
        if (const int error = ReadDriveDirectory(split.directory, driveDirectory); error != 0) {
            Refuse(path, std::strerror(error));
            return;
        }
        split.directory = driveDirectory;
    }
    vstring directory;
    if (!ConvertDirectory(split.directory, directory, path)) return;
    AddRow(directory, split.name, path);
}

void CRowCollector::AddDirectoryFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::vector<std::string> otherNames;
    if (const int error = ListRegularFiles(directory, names, onListed_ ? &otherNames : nullptr);
        error != 0) {
        ++problems_;
        std::fprintf(
            diagnostics_, "%s\n",
            Text(Say::kCannotList, {EscapeForMessage(directory), SystemReason(error)}).c_str());
        return;
    }
    const std::string prefix = WithTrailingSeparator(directory);
    vstring directory16;
    if (!ConvertDirectory(prefix, directory16, directory)) return;
    for (const std::string& name : names) AddRow(directory16, name, prefix + name);
    if (onListed_) {
        // The rows hold their own copies by now. The few other entries join
        // the files' names, not the other way round: a million names moved
        // into a new vector would cost their vector twice for a moment.
        names.insert(names.end(), std::make_move_iterator(otherNames.begin()),
                     std::make_move_iterator(otherNames.end()));
        onListed_(directory16, names);
    }
}

bool CRowCollector::AddRow(const vstring& directory, const std::string& name,
                           const std::string& shownPath) {
    if (!Utf8ToUtf16(name, name16_)) {
        Refuse(shownPath, kNotUtf8Name);
        return false;
    }
    // The limit counts UTF-16 units, not bytes: 259 units pass and 260 are refused.
    if (ReachesMaxPath(name16_.size())) {
        Refuse(shownPath, kNameTooLong);
        return false;
    }
    // Inserting at the current count appends, so rows keep the order in which they were added.
    ui_.InsertItem(ui_.GetItemCount(), directory.c_str(), name16_.c_str());
    return true;
}

bool CRowCollector::ConvertDirectory(const std::string& directory, vstring& converted,
                                     const std::string& shownPath) {
    if (!Utf8ToUtf16(directory, converted)) {
        Refuse(shownPath, kNotUtf8Directory);
        return false;
    }
    if (ReachesMaxPath(converted.size())) {
        Refuse(shownPath, kDirectoryTooLong);
        return false;
    }
    return true;
}

// Reads the directory once and remembers a failure too, so later bare names get the same answer
// without another system call. On nullptr the errno value is in currentDirectoryError_.
const std::string* CRowCollector::CurrentDirectory() {
    if (!currentDirectoryRead_) {
        currentDirectoryRead_ = true;
        currentDirectoryError_ = ReadCurrentDirectory(currentDirectory_);
    }
    return currentDirectoryError_ == 0 ? &currentDirectory_ : nullptr;
}

void CRowCollector::Refuse(const std::string& shownPath, const char* reason) {
    ++problems_;
    std::fprintf(
        diagnostics_, "%s\n",
        Text(Say::kSkippedPath, {EscapeForMessage(shownPath), SaidReason(reason)}).c_str());
}
