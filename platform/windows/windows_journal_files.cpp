#include "platform/windows/windows_journal_files.h"

#include <ctime>
#include <utility>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kJournalAccess = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kReadBlock = 1 << 16;
// Another program may hold the lock for a whole pass; after this long the
// journal counts as unusable rather than leaving the window hanging.
constexpr DWORD kLockWaitMilliseconds = 15000;
constexpr DWORD kLockRetryMilliseconds = 20;
const wchar_t kLockSuffix[] = L".lock";
const wchar_t kReplacementSuffix[] = L".new";

HANDLE OpenShared(const std::wstring& path, DWORD creation) {
    return CreateFileW(path.c_str(), kJournalAccess, kShareAll, nullptr, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool SeekTo(HANDLE file, DWORD method) {
    LARGE_INTEGER none{};
    return SetFilePointerEx(file, none, nullptr, method) != FALSE;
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
    return IdentifyWindowsFile(directory + name, identity);
}

bool CWindowsJournalFiles::Rename(const vstring& directory, const vstring& from,
                                  const vstring& to) {
    // The window's rename: never overwriting, a case-only rename through a
    // temporary name, the same refusals.
    lastRename_ = RenameInFolder(directory, from, to);
    if (lastRename_.renamed) return true;
    lastRenameError_ = ErrorOfRefusal(lastRename_);
    return false;
}

bool CWindowsJournalFiles::LockJournal() {
    lock_ = OpenShared(path_ + kLockSuffix, OPEN_ALWAYS);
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
    file_ = OpenShared(path_, OPEN_ALWAYS);
    if (file_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        CloseJournal();
        return Fail("open", error);
    }
    return true;
}

bool CWindowsJournalFiles::ReadJournal(std::string* bytes) {
    bytes->clear();
    if (file_ == INVALID_HANDLE_VALUE) return false;
    if (!SeekTo(file_, FILE_BEGIN)) return Fail("read", GetLastError());
    char buffer[kReadBlock];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file_, buffer, kReadBlock, &got, nullptr)) {
            return Fail("read", GetLastError());
        }
        if (got == 0) return true;
        bytes->append(buffer, got);
    }
}

bool CWindowsJournalFiles::AppendJournal(std::string_view bytes) {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    if (!SeekTo(file_, FILE_END) || !WriteWhole(file_, bytes)) {
        return Fail("write", GetLastError());
    }
    return true;
}

bool CWindowsJournalFiles::SyncJournal() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    if (!FlushFileBuffers(file_)) return Fail("sync", GetLastError());
    return true;
}

// The lock file is held throughout, so the journal can be closed before the
// new file takes its name: Windows refuses to rename onto a file that is
// open unless every handle allows it.
bool CWindowsJournalFiles::ReplaceJournal(std::string_view bytes) {
    if (lock_ == INVALID_HANDLE_VALUE) return false;
    const std::wstring replacement = path_ + kReplacementSuffix;
    // A replacement left behind by a killed program is stale: the lock is ours.
    DeleteFileW(replacement.c_str());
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
    file_ = OpenShared(path_, OPEN_ALWAYS);
    if (file_ == INVALID_HANDLE_VALUE && error == ERROR_SUCCESS) error = GetLastError();
    if (error != ERROR_SUCCESS) return Fail("rewrite", error);
    return true;
}

void CWindowsJournalFiles::CloseJournal() {
    CloseIfOpen(file_);
    CloseIfOpen(lock_);  // closing drops the lock
}

int64_t CWindowsJournalFiles::Now() { return static_cast<int64_t>(std::time(nullptr)); }
