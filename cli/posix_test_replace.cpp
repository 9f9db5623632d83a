/*
 * On the Nth call, N read from the environment, moves the named file aside and puts an empty one
 * in its place.
 */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cli/test_replace.h"
#include "cli/text_conversion.h"

namespace {

constexpr const char* kReplaceVariable = "VEXAL_TEST_REPLACE_AFTER_IDENTITY";
constexpr const char* kAsideSuffix = ".replaced";
constexpr mode_t kNewFileMode = 0644;

long IdentitiesBeforeReplacing() {
    const char* value = std::getenv(kReplaceVariable);
    if (value == nullptr || *value == '\0') return -1;
    return std::strtol(value, nullptr, 10);
}

}  // namespace

void ReplaceForTestAfterIdentity(const vstring& directory, const vstring& name) {
    // Read once: with 2, the first call leaves 1 and returns, the second reaches 0 and replaces,
    // later ones go negative and return.
    static long left = IdentitiesBeforeReplacing();
    if (left < 0 || --left != 0) return;
    std::string path;
    if (!Utf16ToUtf8(directory + name, path)) return;
    // Moved aside without overwriting anything, then a new file in its place.
    const std::string aside = path + kAsideSuffix;
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) return;
    // O_EXCL makes this fail rather than open a file that took the name meanwhile.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) close(fd);
}
