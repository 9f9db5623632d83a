/*
 * Answers identity questions from folder listings held in memory. Find asks ListingOf for the
 * folder's listing, which is read from disk at the first question and then reused. Since a listing
 * is not refreshed, NoteRename has to follow each rename, or Find could answer from an entry that
 * no longer holds. A false from Find says nothing about whether the file exists.
 */
#include "platform/windows/folder_identities.h"

#include <windows.h>

#include <vector>

namespace {

// One sweep of the listing returns as many entries as fit.
constexpr DWORD kListingBlock = 1 << 16;
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

HANDLE OpenFolderForListing(const std::wstring& directory) {
    return CreateFileW(directory.c_str(), FILE_LIST_DIRECTORY,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

void AddEntry(const FILE_ID_BOTH_DIR_INFO& entry, uint64_t volume, FolderListing* listing) {
    if ((entry.FileAttributes & kNotPlain) != 0) return;
    // FileNameLength counts bytes and FileName has no terminating zero: 10 bytes make a name of 5
    // characters.
    std::wstring name(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
    FileId identity;
    identity.volume = volume;
    identity.file = static_cast<uint64_t>(entry.FileId.QuadPart);
    // The creation time, as IdentifyWindowsFile takes it.
    identity.birth = static_cast<uint64_t>(entry.CreationTime.QuadPart);
    std::wstring folded = FoldedName(name);
    // Where a.txt and A.TXT stand side by side, both fold to A.TXT and the later entry replaces
    // the earlier; Find's exact comparison then turns the other name away.
    listing->insert_or_assign(std::move(folded), ListedFile{std::move(name), identity});
}

// Reads every entry of the open folder into listing.
bool ReadEntries(HANDLE folder, uint64_t volume, FolderListing* listing) {
    std::vector<unsigned char> block(kListingBlock);
    // The restart class begins the sweep at the folder's first entry; the calls after it must use
    // the plain class to go on from there.
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, kind, block.data(), kListingBlock)) {
        kind = FileIdBothDirectoryInfo;
        const unsigned char* at = block.data();
        for (;;) {
            const auto& entry = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            AddEntry(entry, volume, listing);
            if (entry.NextEntryOffset == 0) break;
            at += entry.NextEntryOffset;
        }
    }
    // The loop ends on any failure, but only this error means that the whole folder was read.
    return GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace

std::wstring FoldedName(const std::wstring& name) {
    if (name.empty()) return name;
    const int length = static_cast<int>(name.size());
    std::wstring folded(name.size(), L'\0');
    // A result of another length than the name's counts as failure, and the name is then used
    // unfolded.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(), length, folded.data(),
                      length, nullptr, nullptr, 0) != length) {
        return name;
    }
    return folded;
}

bool ListFolderIdentities(const std::wstring& directory, FolderListing* listing) {
    listing->clear();
    const HANDLE folder = OpenFolderForListing(directory);
    if (folder == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    // The entries carry no volume of their own, so the folder's serial number serves for them.
    bool listed = GetFileInformationByHandle(folder, &information) != FALSE;
    listed = listed && ReadEntries(folder, information.dwVolumeSerialNumber, listing);
    CloseHandle(folder);
    // A sweep that broke off leaves no partial listing behind.
    if (!listed) listing->clear();
    return listed;
}

FolderListing* CFolderIdentities::ListingOf(const std::wstring& directory) {
    if (const auto found = listings_.find(directory); found != listings_.end()) {
        return &found->second;
    }
    // The folder is marked before it is listed, so one that failed to list is not tried again
    // either.
    if (!everListed_.insert(directory).second) return nullptr;
    // The 17th folder pushes out the one listed first, however recently that was used. The
    // returned pointer stays good until its folder is dropped here.
    if (listedOrder_.size() == kListedFolders) {
        listings_.erase(listedOrder_.front());
        listedOrder_.pop_front();
    }
    FolderListing listing;
    if (!ListFolderIdentities(directory, &listing)) return nullptr;
    listedOrder_.push_back(directory);
    return &listings_.emplace(directory, std::move(listing)).first->second;
}

bool CFolderIdentities::Find(const std::wstring& directory, const std::wstring& name,
                             FileId* identity) {
    FolderListing* listing = ListingOf(directory);
    if (listing == nullptr) return false;
    const auto found = listing->find(FoldedName(name));
    // A name that differs in case is resolved by the system, not here.
    if (found == listing->end() || found->second.name != name) return false;
    *identity = found->second.identity;
    return true;
}

void CFolderIdentities::NoteRename(const std::wstring& from, const std::wstring& to) {
    const std::wstring foldedFrom = FoldedName(from);
    const std::wstring foldedTo = FoldedName(to);
    // Renaming a.txt to b.txt erases A.TXT and B.TXT from each listing held; Find then returns
    // false for both.
    for (auto& [directory, listing] : listings_) {
        listing.erase(foldedFrom);
        listing.erase(foldedTo);
    }
}
