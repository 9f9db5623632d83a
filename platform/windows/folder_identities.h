// CFolderIdentities: the identities of a pass's files read from a listing of
// their folder, one GetFileInformationByHandleEx(FileIdBothDirectoryInfo)
// sweep of an open folder handle, instead of opening every file for
// GetFileInformationByHandle. Under Wine each open and close is a trip to
// Wine's server; a listing costs one open for the whole folder.
//
// A listed identity is handed out only for the exact name it was listed
// under (a name that differs in case is looked up by the caller itself, as
// the system resolves it), only for a plain file (no folder, no reparse
// point), and only when no rename of the pass has moved a file to or from a
// name equal to it ignoring case since the folder was listed
// (NoteRename). A folder is listed once; when more folders than it keeps
// are asked about, the oldest listing is dropped and its folder not listed
// again, so that rows alternating between many folders cost no more than
// one listing each.
//
// What another program does between the listing and the rename is what it
// could do between an identity taken right before the rename and the rename
// itself: a file put in place of a listed one is renamed under the listed
// file's identity, and undo, which moves a file only when the file under
// the new name has the journal's identity, leaves it alone. That is the
// reasoning of vexal-cli's identities taken ahead (cli/identity_prefetch.h).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/file_id.h"

// A plain file of a listed folder: its name as the folder holds it.
struct ListedFile {
    std::wstring name;
    FileId identity;
};
// A folder's plain files by their names folded to upper case.
using FolderListing = std::unordered_map<std::wstring, ListedFile>;

// Every plain file of the folder (ending with its separator) with its
// identity as the listing gives it; false when the folder cannot be listed.
bool ListFolderIdentities(const std::wstring& directory, FolderListing* listing);

// The name folded to upper case, as the system compares names.
std::wstring FoldedName(const std::wstring& name);

class CFolderIdentities {
  public:
    // The identity of directory + name (the directory ends with its
    // separator) from the folder's listing; false when the listing cannot
    // answer for it, and the caller is to take it itself.
    bool Find(const std::wstring& directory, const std::wstring& name, FileId* identity);
    // A rename of the pass moved a file from one name to another: no
    // listing answers for either name any more, in whatever folder (the
    // front end names a row's folder as the list holds it, not as the
    // journal does, and a name dropped from a folder where it was not
    // moved only costs that row an open of its own).
    void NoteRename(const std::wstring& from, const std::wstring& to);

  private:
    // Folders listed at once; rows of a pass mostly come folder by folder.
    static constexpr std::size_t kListedFolders = 16;

    FolderListing* ListingOf(const std::wstring& directory);

    std::unordered_map<std::wstring, FolderListing> listings_;
    std::deque<std::wstring> listedOrder_;
    // Folders listed once already, whose listing may have been dropped.
    std::unordered_set<std::wstring> everListed_;
};
