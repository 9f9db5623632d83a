#include "platform/windows/windows_journal_files.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kJournalAccess = GENERIC_READ | GENERIC_WRITE;
// A symbolic link or junction at the journal's path is opened itself, not
// followed, and then refused (IsReparsePoint).
constexpr DWORD kJournalOpenFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr DWORD kReadBlock = 1 << 16;
// The room a pass makes is written as zeros, a block at a time.
constexpr DWORD kZeroBlock = 1 << 16;
// Another program may hold the lock for a whole pass; after this long the
// journal counts as unusable rather than leaving the window hanging.
constexpr DWORD kLockWaitMilliseconds = 15000;
constexpr DWORD kLockRetryMilliseconds = 20;
// A pass that outgrows the room it made gets this much more at a time.
constexpr uint64_t kGrowthChunk = uint64_t{8} << 20;
constexpr int kBitsPerWord = 32;
const wchar_t kLockSuffix[] = L".lock";
const wchar_t kReplacementSuffix[] = L".new";
const wchar_t kDamagedCopySuffix[] = L".damaged-";

HANDLE OpenShared(const std::wstring& path, DWORD creation) {
    return CreateFileW(path.c_str(), kJournalAccess, kShareAll, nullptr, creation,
                       kJournalOpenFlags, nullptr);
}

bool IsReparsePoint(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Opens one of the journal's files, refusing a reparse point with
// ERROR_CANT_ACCESS_FILE; INVALID_HANDLE_VALUE with the error set when it
// cannot be had.
HANDLE OpenJournalFile(const std::wstring& path, DWORD creation) {
    const HANDLE file = OpenShared(path, creation);
    if (file == INVALID_HANDLE_VALUE || !IsReparsePoint(file)) return file;
    CloseHandle(file);
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return INVALID_HANDLE_VALUE;
}

bool WriteWhole(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD size = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool SeekTo(HANDLE file, uint64_t offset) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE;
}

bool WriteZeros(HANDLE file, uint64_t count) {
    static const char kZeros[kZeroBlock] = {};
    while (count > 0) {
        const uint64_t block = count < kZeroBlock ? count : kZeroBlock;
        if (!WriteWhole(file, std::string_view(kZeros, static_cast<std::size_t>(block)))) {
            return false;
        }
        count -= block;
    }
    return true;
}

// True when the folder of the file at path has fewer than `bytes` free for
// this user: the room is then refused before anything is written, so that
// a large reservation never fills the disk for a moment.
bool FolderLacksRoom(const std::wstring& path, uint64_t bytes) {
    std::wstring folder = path;
    folder.erase(folder.find_last_of(L"\\/") + 1);
    ULARGE_INTEGER available{};
    if (folder.empty() || !GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) {
        return false;  // the writing itself tells
    }
    return available.QuadPart < bytes;
}

// A refused rename gets the error a move of that name would give.
DWORD ErrorOfRefusal(const FolderRenameResult& result) {
    switch (result.refusal) {
        case FolderRenameRefusal::kPathTooLong:
        case FolderRenameRefusal::kNameTooLong:
            return ERROR_FILENAME_EXCED_RANGE;
        case FolderRenameRefusal::kInvalidNewName:
        case FolderRenameRefusal::kOldNameNotPlain:
            return ERROR_INVALID_NAME;
        case FolderRenameRefusal::kNone:
            break;
    }
    return result.error;
}

DWORD HighWord(uint64_t value) { return static_cast<DWORD>(value >> kBitsPerWord); }
DWORD LowWord(uint64_t value) { return static_cast<DWORD>(value); }

// A view of a file mapping starts at a multiple of this.
uint64_t AllocationGranularity() {
    SYSTEM_INFO information{};
    GetSystemInfo(&information);
    return information.dwAllocationGranularity;
}

bool IsAbsoluteWindowsDirectory(const vstring& directory) {
    const auto separator = [](vchar c) { return c == L'\\' || c == L'/'; };
    // "C:\..." or a share, "\\server\...".
    return (directory.size() >= 3 && directory[1] == L':' && separator(directory[2])) ||
           (directory.size() >= 2 && separator(directory[0]) && separator(directory[1]));
}

void CloseIfOpen(HANDLE& handle) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

}  // namespace

CWindowsJournalFiles::CWindowsJournalFiles(std::wstring path, FailureCallback onFailure)
    : path_(std::move(path)), onFailure_(std::move(onFailure)) {}

CWindowsJournalFiles::~CWindowsJournalFiles() { CloseJournal(); }

bool CWindowsJournalFiles::Fail(const char* what, DWORD error) {
    if (onFailure_) onFailure_(what, error);
    return false;
}

bool CWindowsJournalFiles::Identify(const vstring& directory, const vstring& name,
                                    FileId* identity) {
    if (listings_ != nullptr && listings_->Find(directory, name, identity)) return true;
    return IdentifyWindowsFile(directory + name, identity);
}

void CWindowsJournalFiles::IdentifyFromListings() {
    listings_ = std::make_unique<CFolderIdentities>();
}

void CWindowsJournalFiles::NoteRenamed(vstring_view from, vstring_view to) {
    if (listings_ != nullptr) listings_->NoteRename(vstring(from), vstring(to));
}

bool CWindowsJournalFiles::ChangeTime(const vstring& directory, const vstring& name,
                                      uint64_t* change) {
    return ReadWindowsChangeTime(directory + name, change);
}

bool CWindowsJournalFiles::AbsoluteDirectory(const vstring& directory, vstring* absolute) {
    if (IsAbsoluteWindowsDirectory(directory)) {
        *absolute = directory;
        return true;
    }
    const vstring relative = directory.empty() ? vstring(L".\\") : directory;
    const DWORD needed = GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetFullPathNameW(relative.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) return false;
    buffer.resize(length);
    *absolute = buffer;
    return true;
}

bool CWindowsJournalFiles::Rename(const vstring& directory, const vstring& from,
                                  const vstring& to) {
    // The window's rename: never overwriting, a case-only rename through a
    // temporary name, the same refusals.
    lastRename_ = RenameInFolder(directory, from, to);
    NoteRenamed(from, to);
    if (lastRename_.renamed) return true;
    lastRenameError_ = ErrorOfRefusal(lastRename_);
    return false;
}

bool CWindowsJournalFiles::LockJournal() {
    lock_ = OpenJournalFile(path_ + kLockSuffix, OPEN_ALWAYS);
    if (lock_ == INVALID_HANDLE_VALUE) return Fail("lock", GetLastError());
    const ULONGLONG deadline = GetTickCount64() + kLockWaitMilliseconds;
    for (;;) {
        OVERLAPPED first{};
        if (LockFileEx(lock_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &first)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) {
            CloseIfOpen(lock_);
            return Fail("lock", error);
        }
        Sleep(kLockRetryMilliseconds);
    }
}

bool CWindowsJournalFiles::OpenJournal() {
    CloseJournal();
    if (!LockJournal()) return false;
    file_ = OpenJournalFile(path_, OPEN_ALWAYS);
    LARGE_INTEGER size{};
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) {
        const DWORD error = GetLastError();
        CloseJournal();
        return Fail("open", error);
    }
    end_ = static_cast<uint64_t>(size.QuadPart);
    return true;
}

bool CWindowsJournalFiles::ReadJournal(std::string* bytes) {
    bytes->clear();
    if (file_ == INVALID_HANDLE_VALUE) return false;
    if (!SeekTo(file_, 0)) return Fail("read", GetLastError());
    char buffer[kReadBlock];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file_, buffer, kReadBlock, &got, nullptr)) {
            return Fail("read", GetLastError());
        }
        if (got == 0) {
            end_ = bytes->size();
            return true;
        }
        bytes->append(buffer, got);
    }
}

// The room is zeros written behind the records, which the appends then
// write over: the file system has allocated it before the pass's first
// rename. A killed program leaves them; the next opening reads them as a
// damaged end and cuts them off.
bool CWindowsJournalFiles::ReserveJournal(uint64_t bytes) {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    constexpr const char* kWhat = "make room for the pass in";
    if (FolderLacksRoom(path_, bytes)) return Fail(kWhat, ERROR_DISK_FULL);
    if (!reservedBeyondEnd_) roomEnd_ = end_;
    reservedBeyondEnd_ = true;
    if (!ExtendRoom(bytes)) {
        const DWORD error = GetLastError();
        GiveBackRoom();
        return Fail(kWhat, error);
    }
    return true;
}

bool CWindowsJournalFiles::ExtendRoom(uint64_t bytes) {
    UnmapRoom();
    const uint64_t wanted = end_ + bytes;
    if (wanted > roomEnd_) {
        if (!SeekTo(file_, roomEnd_) || !WriteZeros(file_, wanted - roomEnd_)) return false;
        roomEnd_ = wanted;
    }
    // Without a mapping the appends write over the zeros with WriteFile.
    MapRoom();
    return true;
}

bool CWindowsJournalFiles::MapRoom() {
    section_ = CreateFileMappingW(file_, nullptr, PAGE_READWRITE, HighWord(roomEnd_),
                                  LowWord(roomEnd_), nullptr);
    if (section_ == nullptr) return false;
    const uint64_t granularity = AllocationGranularity();
    viewOffset_ = end_ / granularity * granularity;
    view_ = static_cast<char*>(MapViewOfFile(section_, FILE_MAP_WRITE, HighWord(viewOffset_),
                                             LowWord(viewOffset_),
                                             static_cast<SIZE_T>(roomEnd_ - viewOffset_)));
    if (view_ != nullptr) return true;
    UnmapRoom();
    return false;
}

void CWindowsJournalFiles::UnmapRoom() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    if (section_ != nullptr) CloseHandle(section_);
    view_ = nullptr;
    section_ = nullptr;
}

// A store into the mapping is in the system's cache of the file at once.
void CWindowsJournalFiles::StoreInRoom(std::string_view bytes) {
    std::memcpy(view_ + (end_ - viewOffset_), bytes.data(), bytes.size());
    end_ += bytes.size();
}

bool CWindowsJournalFiles::AppendJournal(std::string_view bytes) {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    // A pass that outgrows its room makes more: the file's room is
    // allocated before the records that fill it.
    if (view_ != nullptr && end_ + bytes.size() > roomEnd_ &&
        !ExtendRoom(std::max<uint64_t>(kGrowthChunk, bytes.size()))) {
        return Fail("write", GetLastError());
    }
    if (view_ != nullptr) {
        StoreInRoom(bytes);
        return true;
    }
    if (!SeekTo(file_, end_) || !WriteWhole(file_, bytes)) {
        return Fail("write", GetLastError());
    }
    ++recordWrites_;
    end_ += bytes.size();
    return true;
}

// Cuts the file back to its records, giving back the room they did not use.
// The mapping goes first: a mapped file cannot be made shorter.
bool CWindowsJournalFiles::GiveBackRoom() {
    if (!reservedBeyondEnd_ || file_ == INVALID_HANDLE_VALUE) return true;
    UnmapRoom();
    reservedBeyondEnd_ = false;
    return SeekTo(file_, end_) && SetEndOfFile(file_);
}

bool CWindowsJournalFiles::SyncJournal() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    // The records stored into the mapping are written out with the file.
    if (view_ != nullptr && !FlushViewOfFile(view_, 0)) return Fail("sync", GetLastError());
    if (!GiveBackRoom()) return Fail("write", GetLastError());
    if (!FlushFileBuffers(file_)) return Fail("sync", GetLastError());
    return true;
}

// The lock file is held throughout, so the journal can be closed before the
// new file takes its name: Windows refuses to rename onto a file that is
// open unless every handle allows it.
bool CWindowsJournalFiles::ReplaceJournal(std::string_view bytes) {
    if (lock_ == INVALID_HANDLE_VALUE) return false;
    GiveBackRoom();
    const std::wstring replacement = path_ + kReplacementSuffix;
    // A replacement left behind by a killed program is stale: the lock is ours.
    DeleteFileW(replacement.c_str());
    // CREATE_NEW makes a file of its own even where a link was left.
    HANDLE file = OpenShared(replacement, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) return Fail("rewrite", GetLastError());
    const bool written = WriteWhole(file, bytes) && FlushFileBuffers(file);
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    CloseIfOpen(file_);
    // The journal is this program's own file: replacing it is no overwrite
    // of a user's file.
    if (written && !MoveFileExW(replacement.c_str(), path_.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) DeleteFileW(replacement.c_str());
    file_ = OpenJournalFile(path_, OPEN_ALWAYS);
    if (file_ == INVALID_HANDLE_VALUE && error == ERROR_SUCCESS) error = GetLastError();
    if (error != ERROR_SUCCESS) return Fail("rewrite", error);
    end_ = bytes.size();
    return true;
}

DamagedCopyResult CWindowsJournalFiles::KeepDamagedCopy(int number, std::string_view bytes) {
    const std::wstring copy = path_ + kDamagedCopySuffix + std::to_wstring(number);
    HANDLE file = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return DamagedCopyResult::kNameTaken;
        }
        Fail("copy", error);
        return DamagedCopyResult::kFailed;
    }
    const bool written = WriteWhole(file, bytes) && FlushFileBuffers(file);
    const DWORD error = written ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    if (!written) {
        // Only the file just made goes: a copy cut short is no copy.
        DeleteFileW(copy.c_str());
        Fail("copy", error);
        return DamagedCopyResult::kFailed;
    }
    return DamagedCopyResult::kKept;
}

void CWindowsJournalFiles::CloseJournal() {
    GiveBackRoom();
    CloseIfOpen(file_);
    CloseIfOpen(lock_);  // closing drops the lock
}

int64_t CWindowsJournalFiles::Now() { return static_cast<int64_t>(std::time(nullptr)); }
