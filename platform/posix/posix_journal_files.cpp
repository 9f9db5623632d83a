#include "platform/posix/posix_journal_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "cli/messages_table.h"
#include "cli/path_system.h"
#include "cli/test_kill.h"
#include "cli/test_replace.h"
#include "cli/text_conversion.h"
#include "core/journal_records.h"

namespace {

constexpr const char* kJournalVariable = "VEXAL_JOURNAL";
constexpr const char* kJournalOffVariable = "VEXAL_JOURNAL_OFF";
constexpr const char* kStateHomeVariable = "XDG_STATE_HOME";
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kStateBelowHome = "/.local/state";
constexpr const char* kJournalBelowState = "/vexal/journal";
// The journal holds the names of the user's files: only its owner may read
// it, and a folder made for it is the owner's alone.
constexpr mode_t kJournalMode = 0600;
// A damaged journal is kept beside it under its name with this and a number.
constexpr const char* kDamagedCopySuffix = ".damaged-";
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kPermissionBits = 07777;
// When a pass outgrows the room it made, the journal grows by this much at
// a time, a step ahead of the records: the room a pass makes is its rows'
// records at their largest, most of it never written, and what a step
// allocates beyond the last record is allocated (and cut off again at the
// end) for nothing.
constexpr uint64_t kGrowthChunk = uint64_t{1} << 20;
// The mapping's pages are made ready this much at a time ahead of the
// records (MADV_POPULATE_WRITE), in one call each, rather than each by a
// fault of its own at its first store: a pass of 100,000 renames writes
// 2,000 pages.
constexpr uint64_t kPopulateChunk = uint64_t{256} << 10;
// How far ahead of the records their lines are fetched for writing, and how
// many at each append (a rename's records take one or two lines).
constexpr uint64_t kCacheLine = 64;
constexpr uint64_t kFetchAhead = 2048;
constexpr uint64_t kLinesFetchedPerAppend = 2;
// A symbolic link at the journal's path is never followed: the journal
// would be written wherever it points.
constexpr int kJournalOpenFlags = O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
constexpr const char* kSymbolicLinkReason =
    "it is a symbolic link, and the journal is never written through one";

#if defined(O_PATH)
constexpr int kDirectoryOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

const char* NonEmpty(const char* value) {
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Creates every missing folder on the way to the file at path.
int MakeParentFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int WriteWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// True when the file's first bytes are the journal's header or the start of
// it (an empty file included): a journal this program writes. Anything else
// is left as it is.
bool StartsAsJournal(int fd) {
    std::string header;
    AppendHeaderRecord(header);
    std::string first(header.size(), '\0');
    const ssize_t got = pread(fd, first.data(), first.size(), 0);
    if (got < 0) return false;
    first.resize(static_cast<std::size_t>(got));
    return header.compare(0, first.size(), first) == 0;
}

uint64_t Nanoseconds(const struct statx_timestamp& time) {
    constexpr uint64_t kNanosecondsPerSecond = 1000000000;
    return static_cast<uint64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

// Makes a rename in the folder durable.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::string JournalPath(std::string& error) {
    if (const char* path = NonEmpty(std::getenv(kJournalVariable))) return path;
    // A relative XDG_STATE_HOME is to be ignored.
    const char* state = NonEmpty(std::getenv(kStateHomeVariable));
    if (state != nullptr && state[0] == '/') return std::string(state) + kJournalBelowState;
    if (const char* home = NonEmpty(std::getenv(kHomeVariable))) {
        return std::string(home) + kStateBelowHome + kJournalBelowState;
    }
    error =
        "no folder for the journal: neither XDG_STATE_HOME nor HOME is set (VEXAL_JOURNAL "
        "names the file)";
    return {};
}

bool JournalingTurnedOff() {
    const char* value = std::getenv(kJournalOffVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

const char* const kJournalPlaceHelp = "${XDG_STATE_HOME:-$HOME/.local/state}/vexal/journal";

std::unique_ptr<CSystemJournalFiles> MakeSystemJournalFiles(const std::string& path,
                                                            std::FILE* diagnostics) {
    return std::make_unique<CPosixJournalFiles>(path, diagnostics);
}

CPosixJournalFiles::CPosixJournalFiles(std::string path, std::FILE* diagnostics)
    : path_(std::move(path)), diagnostics_(diagnostics) {}

CPosixJournalFiles::~CPosixJournalFiles() {
    CloseJournal();
    if (cachedFd_ >= 0) close(cachedFd_);
}

bool CPosixJournalFiles::Fail(const char* what, int error) {
    return FailBecause(what, SystemReason(error).c_str());
}

bool CPosixJournalFiles::FailBecause(const char* what, const char* reason) {
    std::fprintf(diagnostics_, "%s\n",
                 JournalProblemText(what, EscapeForMessage(path_), reason).c_str());
    return false;
}

int CPosixJournalFiles::DirectoryFd(const vstring& directory) {
    if (cachedFd_ < 0 || !SameText(directory, cachedDirectory_)) {
        if (cachedFd_ >= 0) close(cachedFd_);
        cachedFd_ = -1;
        cachedDirectory_ = directory;
        if (!Utf16ToUtf8(directory, cachedDirectory8_)) return -1;
        cachedFd_ = open(cachedDirectory8_.c_str(), kDirectoryOpenFlags);
    }
    return cachedFd_;
}

bool CPosixJournalFiles::Status(const vstring& directory, const vstring& name, unsigned mask,
                                struct statx& status) {
    const int fd = DirectoryFd(directory);
    if (fd < 0 || !Utf16ToUtf8(name, name8_)) return false;
    return statx(fd, name8_.c_str(), AT_SYMLINK_NOFOLLOW, mask, &status) == 0;
}

namespace {

constexpr unsigned kIdentityMask = STATX_INO | STATX_BTIME;

void IdentityOf(const struct statx& status, FileId* identity) {
    identity->volume = makedev(status.stx_dev_major, status.stx_dev_minor);
    identity->file = status.stx_ino;
    // A file system without birth times (ext3, ext4 with 128-byte inodes,
    // many network and FAT mounts) leaves the bit out, or reports 0.
    identity->birth = (status.stx_mask & STATX_BTIME) != 0 ? Nanoseconds(status.stx_btime) : 0;
}

// The prefetch's own call, on its own thread: the same statx as Identify's.
bool IdentifyAt(int directoryFd, const char* name, FileId* identity) {
    struct statx status {};
    if (statx(directoryFd, name, AT_SYMLINK_NOFOLLOW, kIdentityMask, &status) != 0) return false;
    IdentityOf(status, identity);
    return true;
}

}  // namespace

void CPosixJournalFiles::TakeIdentitiesAhead(std::size_t rows, PassRowReader reader) {
    prefetch_ = std::make_unique<CIdentityPrefetch>(rows, std::move(reader), IdentifyAt);
    nextIsRenamedFile_ = true;
}

void CPosixJournalFiles::NoteRenamed(vstring_view from, vstring_view to) {
    if (prefetch_ == nullptr) return;
    prefetch_->NoteRename(from, to);
    nextIsRenamedFile_ = true;
}

const IntentStart* CPosixJournalFiles::IntentStartOf(const FileId& identity,
                                                     const vstring& oldName) {
    return prefetch_ != nullptr ? prefetch_->HandedStart(identity, oldName) : nullptr;
}

void CPosixJournalFiles::StopTakingIdentities() {
    prefetch_.reset();
    nextIsRenamedFile_ = false;
}

bool CPosixJournalFiles::Identify(const vstring& directory, const vstring& name, FileId* identity) {
    const bool renamedFile = nextIsRenamedFile_;
    nextIsRenamedFile_ = false;
    bool taken = renamedFile && prefetch_->Take(directory, name, identity);
    if (!taken) {
        struct statx status {};
        if (!Status(directory, name, kIdentityMask, status)) return false;
        IdentityOf(status, identity);
        taken = true;
    }
    if (renamedFile) ReplaceForTestAfterIdentity(directory, name);
    return taken;
}

bool CPosixJournalFiles::ChangeTime(const vstring& directory, const vstring& name,
                                    uint64_t* change) {
    struct statx status {};
    if (!Status(directory, name, STATX_CTIME, status) || (status.stx_mask & STATX_CTIME) == 0) {
        return false;
    }
    *change = Nanoseconds(status.stx_ctime);
    return true;
}

bool CPosixJournalFiles::AbsoluteDirectory(const vstring& directory, vstring* absolute) {
    if (!directory.empty() && directory.front() == '/') {
        *absolute = directory;
        return true;
    }
    std::string current;
    vstring current16;
    if (ReadCurrentDirectory(current) != 0 || !Utf8ToUtf16(current, current16)) return false;
    *absolute = current16 + directory;
    return true;
}

// Undo renames file after file in one directory: its UTF-8 is made once for
// each run of files in it.
bool CPosixJournalFiles::RenameDirectory8(const vstring& directory) {
    if (haveRenameDirectory_ && SameText(directory, renameDirectory_)) return true;
    renameDirectory_ = directory;
    haveRenameDirectory_ = Utf16ToUtf8(directory, renameDirectory8_);
    return haveRenameDirectory_;
}

bool CPosixJournalFiles::Rename(const vstring& directory, const vstring& from, const vstring& to) {
    if (!RenameDirectory8(directory) || !Utf16ToUtf8(from, name8_) || !Utf16ToUtf8(to, other8_)) {
        lastRenameError_ = "a name holds a lone UTF-16 surrogate";
        return false;
    }
    const RenameOutcome outcome = renamer_.Rename(renameDirectory8_, name8_, other8_);
    if (!outcome.Succeeded()) {
        lastRenameError_ = outcome.Reason();
        return false;
    }
    CountRenameForTestKill();
    return true;
}

bool CPosixJournalFiles::OpenLocked() {
    while (true) {
        fd_ = open(path_.c_str(), kJournalOpenFlags, kJournalMode);
        if (fd_ < 0) return FailToOpen(errno);
        if (flock(fd_, LOCK_EX) != 0) return Fail("lock", errno);
        // Another run may have replaced the journal while this one waited
        // for the lock: then the file this one holds is no longer it.
        struct stat held {};
        struct stat named {};
        if (fstat(fd_, &held) == 0 && lstat(path_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            end_ = static_cast<uint64_t>(held.st_size);
            if (KeepToOwner(held)) return true;
            CloseJournal();
            return false;
        }
        close(fd_);
        fd_ = -1;
    }
}

bool CPosixJournalFiles::FailToOpen(int error) {
    struct stat entry {};
    if (error == ELOOP && lstat(path_.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        return FailBecause("open", kSymbolicLinkReason);
    }
    return Fail("open", error);
}

// A journal made by an earlier version, or by hand, may be open to others.
bool CPosixJournalFiles::KeepToOwner(const struct stat& held) {
    if ((held.st_mode & kPermissionBits) == kJournalMode || !StartsAsJournal(fd_)) return true;
    if (fchmod(fd_, kJournalMode) != 0) return Fail("set the mode 0600 of", errno);
    return true;
}

bool CPosixJournalFiles::OpenJournal() {
    CloseJournal();
    if (const int error = MakeParentFolders(path_); error != 0) return Fail("create", error);
    return OpenLocked();
}

bool CPosixJournalFiles::ReadJournal(std::string* bytes) {
    bytes->clear();
    if (lseek(fd_, 0, SEEK_SET) < 0) return Fail("read", errno);
    // Room for the whole journal at once: growing a string of many
    // megabytes step by step holds the old and the new copy at each step.
    struct stat status {};
    if (fstat(fd_, &status) == 0 && status.st_size > 0) {
        bytes->reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Fail("read", errno);
        }
        if (got == 0) {
            end_ = bytes->size();
            return true;
        }
        bytes->append(buffer, static_cast<std::size_t>(got));
    }
}

// The room is the part of the file mapped for appending, allocated for real.
bool CPosixJournalFiles::ReserveJournal(uint64_t bytes) {
    if (fd_ < 0) return false;
    return MapFrom(end_, bytes, "make room for the pass in");
}

// The records go into a shared mapping of the file: a store into it is in
// the system's page cache at once, so a killed process leaves it in the
// file, and a pass costs no system call per record.
bool CPosixJournalFiles::AppendJournal(std::string_view bytes) {
    if (fd_ < 0) return false;
    if (map_ == nullptr || end_ + bytes.size() > mapOffset_ + mapLength_) {
        if (!MapFrom(end_, std::max<uint64_t>(kGrowthChunk, bytes.size()), "write")) return false;
    }
    if (end_ + bytes.size() > populatedTo_) PopulateAhead(end_ + bytes.size());
    std::memcpy(map_ + (end_ - mapOffset_), bytes.data(), bytes.size());
    end_ += bytes.size();
    FetchForWriting();
    return true;
}

// The records' lines a little ahead are fetched for writing now, while the
// rename runs: the mapping's memory was cleared when it was allocated, long
// before, so that each new line of records would otherwise wait for memory
// at its first store. Only lines of pages already made writable, and no
// more lines than the records advance by, so that every line is fetched
// once.
void CPosixJournalFiles::FetchForWriting() const {
    const uint64_t from = end_ + kFetchAhead;
    for (uint64_t line = 0; line < kLinesFetchedPerAppend; ++line) {
        const uint64_t at = from + line * kCacheLine;
        if (at >= populatedTo_) return;
        __builtin_prefetch(map_ + (at - mapOffset_), 1);
    }
}

// Makes the mapping's pages up to `needed` and a chunk beyond writable at
// once. Only a speed-up: where the system cannot (before Linux 5.14), the
// stores fault the pages in one by one as before.
void CPosixJournalFiles::PopulateAhead(uint64_t needed) {
    const uint64_t mapEnd = mapOffset_ + mapLength_;
    const uint64_t from = std::max(populatedTo_, mapOffset_);
    const uint64_t to = std::min(mapEnd, std::max(needed, from + kPopulateChunk));
    populatedTo_ = to;
#if defined(MADV_POPULATE_WRITE)
    if (populateWorks_ && to > from) {
        const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
        const uint64_t start = (from - mapOffset_) / page * page;
        populateWorks_ = madvise(map_ + start, to - mapOffset_ - start, MADV_POPULATE_WRITE) == 0;
    }
#endif
}

bool CPosixJournalFiles::MapFrom(uint64_t offset, uint64_t size, const char* what) {
    Unmap();
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const uint64_t start = offset / page * page;
    const uint64_t length = (offset - start + size + page - 1) / page * page;
    // Allocated for real, so that a full disk fails here, before the rename,
    // rather than in a store into the mapping. Whatever a failed allocation
    // left beyond the records is cut off again.
    allocatedBeyondEnd_ = true;
    if (const int error =
            posix_fallocate(fd_, static_cast<off_t>(start), static_cast<off_t>(length));
        error != 0) {
        FinishMapping();
        return Fail(what, error);
    }
    void* mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, static_cast<off_t>(start));
    if (mapped == MAP_FAILED) return Fail(what, errno);
    map_ = static_cast<char*>(mapped);
    mapOffset_ = start;
    mapLength_ = length;
    populatedTo_ = start;
    return true;
}

void CPosixJournalFiles::Unmap() {
    if (map_ != nullptr) munmap(map_, mapLength_);
    map_ = nullptr;
    mapLength_ = 0;
}

// Cuts off what was allocated beyond the records. A killed process leaves
// those zeros behind; the next opening reads them as a damaged end.
bool CPosixJournalFiles::FinishMapping() {
    Unmap();
    if (!allocatedBeyondEnd_ || fd_ < 0) return true;
    allocatedBeyondEnd_ = false;
    if (ftruncate(fd_, static_cast<off_t>(end_)) != 0) return Fail("write", errno);
    return true;
}

bool CPosixJournalFiles::SyncJournal() {
    if (fd_ < 0 || !FinishMapping()) return false;
    if (fdatasync(fd_) != 0) return Fail("sync", errno);
    return true;
}

bool CPosixJournalFiles::ReplaceJournal(std::string_view bytes) {
    if (!FinishMapping()) return false;
    const std::string replacement = path_ + ".new-" + std::to_string(getpid());
    const int fd = open(replacement.c_str(), kJournalOpenFlags | O_EXCL, kJournalMode);
    if (fd < 0) return Fail("rewrite", errno);
    // Locked before it takes the journal's name, so that no other run can
    // write it between the rename and this run's next pass.
    int error = flock(fd, LOCK_EX) == 0 ? 0 : errno;
    if (error == 0) error = WriteWhole(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    // The journal is this program's own file: replacing it is no overwrite
    // of a user's file.
    if (error == 0 && rename(replacement.c_str(), path_.c_str()) != 0) error = errno;
    if (error != 0) {
        close(fd);
        unlink(replacement.c_str());
        return Fail("rewrite", error);
    }
    SyncFolder(FolderOf(path_));
    CloseJournal();
    fd_ = fd;
    end_ = bytes.size();
    return true;
}

DamagedCopyResult CPosixJournalFiles::KeepDamagedCopy(int number, std::string_view bytes) {
    const std::string copy = path_ + kDamagedCopySuffix + std::to_string(number);
    const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kJournalMode);
    if (fd < 0) {
        if (errno == EEXIST) return DamagedCopyResult::kNameTaken;
        Fail("copy", errno);
        return DamagedCopyResult::kFailed;
    }
    int error = WriteWhole(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    close(fd);
    if (error != 0) {
        // Only the file just made goes: a copy cut short is no copy.
        unlink(copy.c_str());
        Fail("copy", error);
        return DamagedCopyResult::kFailed;
    }
    return DamagedCopyResult::kKept;
}

void CPosixJournalFiles::CloseJournal() {
    FinishMapping();
    if (fd_ >= 0) close(fd_);  // closing drops the lock
    fd_ = -1;
}

int64_t CPosixJournalFiles::Now() { return static_cast<int64_t>(std::time(nullptr)); }
