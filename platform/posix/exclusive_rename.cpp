/*
 * Renames a file inside its directory without replacing another entry. Rename checks both names,
 * gets the directory's descriptor, which stays open for later calls on the same directory, then
 * tries an exclusive move, with link and unlink as the fallback. When the target exists but is the
 * very file being renamed, as in a change of case only on a case-insensitive file system, the move
 * goes by way of a temporary name.
 */
#include "cli/exclusive_rename.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/rename_calls.h"

namespace {

// MoveExclusive's answer when the file system offers neither the exclusive
// rename nor hard links: no way to move without the risk of overwriting.
constexpr int kNoExclusiveMove = -1;
constexpr int kTemporaryNameAttempts = 100;

constexpr const char* kNoSafeMoveText =
    "the file system offers no rename that is sure not to overwrite a file";
constexpr const char* kOldNameNotAName = "the old name is not a file name";

// A positive errno value can't be mistaken for kNoExclusiveMove, which is negative and becomes a
// refusal instead of an error.
RenameOutcome OutcomeOf(int result) {
    RenameOutcome outcome;
    if (result == kNoExclusiveMove) {
        outcome.refusal = kNoSafeMoveText;
    } else {
        outcome.error = result;
    }
    return outcome;
}

// The old name must itself be a plain entry, or the rename could reach a
// file outside the directory.
bool IsPlainEntryName(const std::string& name) { return RefusalOfNewName(name) == nullptr; }

// The system's calls hold no state, so every renamer may share them.
CRenameCalls& SystemRenameCalls() {
    static CSystemRenameCalls calls;
    return calls;
}

}  // namespace

CExclusiveRenamer::CExclusiveRenamer() : calls_(&SystemRenameCalls()) {}

const char* RefusalOfNewName(const std::string& newName) {
    if (const char* reason = RefusalOfSpecialName(newName)) return reason;
    for (const char c : newName) {
        if (c == '/') {
            return "the new name holds \"/\", which would move the file out of its directory";
        }
        // The calls take c_str(), which ends at the first NUL: "a\0b" would silently become "a".
        if (c == '\0') return "the new name holds a NUL character";
    }
    return nullptr;
}

CExclusiveRenamer::~CExclusiveRenamer() {
    if (cachedFd_ >= 0) calls_->CloseDirectory(cachedFd_);
}

RenameOutcome CExclusiveRenamer::Rename(const std::string& directory, const std::string& oldName,
                                        const std::string& newName) {
    RenameOutcome refused;
    refused.refusal = RefusalOfNewName(newName);
    if (refused.refusal != nullptr) return refused;
    if (!IsPlainEntryName(oldName)) {
        refused.refusal = kOldNameNotAName;
        return refused;
    }

    int fd = -1;
    if (const int error = DirectoryFd(directory, &fd); error != 0) return OutcomeOf(error);

    if (oldName == newName) {
        // Nothing to move: only make sure there is a file to "rename".
        FileId identity;
        return OutcomeOf(calls_->Identify(fd, oldName.c_str(), &identity));
    }

    const int result = MoveExclusive(fd, oldName.c_str(), newName.c_str());
    // Two hard links to one file match too; the second move then still meets EEXIST, and the old
    // name is put back.
    if (result == EEXIST && NamesSameEntry(fd, oldName.c_str(), newName.c_str())) {
        return MoveThroughTemporaryName(fd, oldName, newName);
    }
    return OutcomeOf(result);
}

int CExclusiveRenamer::DirectoryFd(const std::string& directory, int* fd) {
    if (cachedFd_ < 0 || directory != cachedDirectory_) {
        if (cachedFd_ >= 0) calls_->CloseDirectory(cachedFd_);
        // Cleared before the open, so that after a failure neither the next call nor the
        // destructor uses the closed descriptor.
        cachedFd_ = -1;
        int opened = -1;
        if (const int error = calls_->OpenDirectory(directory, &opened); error != 0) return error;
        cachedFd_ = opened;
        cachedDirectory_ = directory;
    }
    *fd = cachedFd_;
    return 0;
}

int CExclusiveRenamer::MoveExclusive(int fd, const char* from, const char* to) {
    const int result = calls_->RenameNoReplace(fd, from, to);
    // Both values are taken to mean that exclusive rename isn't supported; any other result,
    // EEXIST included, is final.
    if (result != EINVAL && result != ENOSYS) return result;
    return MoveByLink(fd, from, to);
}

// A hard link fails with EEXIST when the target exists, so nothing is overwritten; until the
// unlink, both names lead to the file.
int CExclusiveRenamer::MoveByLink(int fd, const char* from, const char* to) {
    const int linked = calls_->Link(fd, from, to);
    if (linked == EPERM || linked == EOPNOTSUPP || linked == ENOSYS) return kNoExclusiveMove;
    if (linked != 0) return linked;
    const int unlinked = calls_->Unlink(fd, from);
    if (unlinked != 0) {
        // The file keeps its old name; drop the second name made above.
        calls_->Unlink(fd, to);
        return unlinked;
    }
    return 0;
}

bool CExclusiveRenamer::NamesSameEntry(int fd, const char* first, const char* second) {
    FileId a;
    FileId b;
    return calls_->Identify(fd, first, &a) == 0 && calls_->Identify(fd, second, &b) == 0 && a == b;
}

RenameOutcome CExclusiveRenamer::MoveThroughTemporaryName(int fd, const std::string& oldName,
                                                          const std::string& newName) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string temporary = NextTemporaryName();
        const int away = MoveExclusive(fd, oldName.c_str(), temporary.c_str());
        if (away == EEXIST) continue;  // that temporary name is taken: try the next
        if (away != 0) return OutcomeOf(away);

        const int arrived = MoveExclusive(fd, temporary.c_str(), newName.c_str());
        if (arrived == 0) return OutcomeOf(0);
        RenameOutcome failed = OutcomeOf(arrived);
        // The way back is exclusive too; if it fails, the file stays under the temporary name and
        // strandedAs tells the caller which.
        if (MoveExclusive(fd, temporary.c_str(), oldName.c_str()) != 0) {
            failed.strandedAs = temporary;
        }
        return failed;
    }
    // All 100 temporary names were taken, and the file still has its old name.
    return OutcomeOf(EEXIST);
}

// The counter grows with each call, so a retry gets a fresh name: process 42 with counter 3 gives
// .vexal-42-3.tmp, then .vexal-42-4.tmp.
std::string CExclusiveRenamer::NextTemporaryName() {
    return ".vexal-" + std::to_string(getpid()) + "-" + std::to_string(temporaryCounter_++) +
           ".tmp";
}
