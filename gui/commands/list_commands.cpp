// User commands of the list area: the folder browser (a folder's files, or
// its whole tree), the open dialog, and deleting, clearing, moving and
// selecting items.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstddef>
#include <cwchar>
#include <memory>
#include <numeric>
#include <vector>

#include "core/identifiers.h"
#include "gui/dialogs/folder_browser.h"
#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kAddFilesTitle[] = L"ファイルをリストに追加";
// The open dialog's buffer for several chosen names: on the heap.
constexpr int32_t kOpenBufferSize = 0x40000;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int32_t kNoItem = -1;
constexpr wchar_t kBackslash = L'\\';

bool EndsWithBackslash(const vchar* text) {
    const std::size_t length = TextLength(text);
    return length > 0 && text[length - 1] == kBackslash;
}

// The length of directory followed by name, as the list's full path.
std::size_t JoinedLength(const vchar* directory, const vchar* name) {
    return TextLength(directory) + TextLength(name);
}

// Copies `folder` into `directory` (kMaxPath characters) with a backslash at
// its end; false when the result would not fit.
bool MakeDirectory(const vchar* folder, vchar* directory) {
    const std::size_t length = TextLength(folder);
    const bool needsBackslash = !EndsWithBackslash(folder);
    if (length == 0 || length + (needsBackslash ? 1 : 0) >= static_cast<std::size_t>(kMaxPath)) {
        return false;
    }
    CopyText(directory, kMaxPath, folder);
    if (needsBackslash) {
        directory[length] = kBackslash;
        directory[length + 1] = L'\0';
    }
    return true;
}

// A directory of the list (C:\photos\) as a folder path (C:\photos);
// a drive's root keeps its backslash.
std::wstring FolderWithoutSeparator(const vchar* directory) {
    std::wstring folder = directory;
    constexpr std::size_t kDriveRootLength = 3;  // C:\ and no more
    if (folder.size() > kDriveRootLength && folder.back() == kBackslash) folder.pop_back();
    return folder;
}

// The indexes of the selected rows, ascending.
std::vector<int32_t> SelectedRows(const std::vector<char>& selection) {
    std::vector<int32_t> rows;
    for (std::size_t row = 0; row < selection.size(); ++row) {
        if (selection[row]) rows.push_back(static_cast<int32_t>(row));
    }
    return rows;
}

}  // namespace

bool CInterfaceGUI::AppendListItem(const vchar* directory, const vchar* name) {
    // Full paths of kMaxPath characters or more do not fit the list's buffers.
    if (*name == L'\0' || JoinedLength(directory, name) >= static_cast<std::size_t>(kMaxPath)) {
        return false;
    }
    InsertItem(GetItemCount(), directory, name);
    return true;
}

void CInterfaceGUI::ApplyMovedSelection(const std::vector<char>& before,
                                        const std::vector<char>& after, int32_t focus) {
    ReplaceStates(SelectedRows(before), GetFocusedItem(), SelectedRows(after), focus,
                  StatePace::kAnswering);
    RedrawRows(0, static_cast<int32_t>(after.size()) - 1);
}

void CInterfaceGUI::EmptyPreview() {
    SetControlText(L"", TextId::kBeforePreview);
    SetControlText(L"", TextId::kAfterPreview);
}

void CInterfaceGUI::AddDirectory() {
    vchar folder[kMaxPath] = {};
    if (!ChooseFolder(mainWindow_, folder, kMaxPath, lastListedFolder_.c_str())) return;
    AddFolderFiles(folder);
}

void CInterfaceGUI::AddFolderTree() {
    vchar folder[kMaxPath] = {};
    if (!ChooseFolder(mainWindow_, folder, kMaxPath, lastListedFolder_.c_str())) return;
    AddFolderFiles(folder, true);
}

void CInterfaceGUI::AddFolderFiles(const vchar* folder, bool withSubfolders) {
    vchar directory[kMaxPath] = {};
    if (!folder || !MakeDirectory(folder, directory)) return;
    lastListedFolder_ = FolderWithoutSeparator(directory);
    using Kind = CFolderGatherer::SourceKind;
    AddGathered({{directory, withSubfolders ? Kind::kFolderTree : Kind::kFolder}});
}

void CInterfaceGUI::AddFiles() {
    std::unique_ptr<vchar[]> buffer(new vchar[kOpenBufferSize]);
    buffer[0] = L'\0';
    int32_t offset = 0;
    if (!ChooseFile(buffer.get(), kOpenBufferSize, &offset, kAddFilesTitle, false)) return;
    if (offset <= 0 || offset >= kOpenBufferSize) return;
    const vchar* text = buffer.get();
    // One chosen file: the offset points just past the last backslash of its
    // path. Several: the folder is ended by a terminator and the names follow.
    if (text[offset - 1] != L'\0') {
        if (TextLength(text) >= static_cast<std::size_t>(kMaxPath)) return;
        vchar directory[kMaxPath] = {};
        CopyText(directory, static_cast<std::size_t>(offset) + 1, text);
        AppendListItem(directory, text + offset);
        return;
    }
    vchar folder[kMaxPath] = {};
    if (!MakeDirectory(text, folder)) return;
    SetListRedraw(false);
    for (const vchar* name = text + offset; *name; name += TextLength(name) + 1) {
        AppendListItem(folder, name);
    }
    SetListRedraw(true);
}

void CInterfaceGUI::DeleteSelectedItems() {
    if (RefuseWhileBusy()) return;
    SettleDeletions();
    const std::vector<int32_t> selected = SelectedFrom(0, StatePace::kAnswering);
    if (selected.empty()) return;
    // Deleted one by one from the first, the last deletion happens where the
    // last selected row stands once the selected rows in front of it are gone.
    const int32_t last = selected.back() - static_cast<int32_t>(selected.size() - 1);
    // The list is drawn once at the end, all rows removed in one sweep.
    SetListRedraw(false);
    RemoveRows(selected, &selected);
    SetListRedraw(true);
    const int32_t count = GetItemCount();
    if (count == 0) {
        EmptyPreview();
        return;
    }
    // The row that followed the last deleted one, or the new last row.
    SetItemState(last < count ? last : count - 1, kSelectedAndFocused);
}

void CInterfaceGUI::ClearList() {
    list_.Rows().Clear();
    SendMessageW(Window(ControlSlot::kListView), LVM_DELETEALLITEMS, 0, 0);
    EmptyPreview();
}

namespace {

// The next selected row after `from`, or -1.
int32_t NextSelected(const std::vector<char>& selection, int32_t from) {
    for (auto row = static_cast<std::size_t>(from + 1); row < selection.size(); ++row) {
        if (selection[row]) return static_cast<int32_t>(row);
    }
    return kNoItem;
}

// The last selected row up to and including `from`, or -1.
int32_t LastSelectedUpTo(const std::vector<char>& selection, int32_t from) {
    for (int32_t row = from; row >= 0; --row) {
        if (selection[static_cast<std::size_t>(row)]) return row;
    }
    return kNoItem;
}

// One MoveItem on the selection: the row at j = index + offset goes below
// its neighbour without state, the row at index having lost its state.
void MoveInSelection(std::vector<char>& selection, int32_t index, int32_t j) {
    selection[static_cast<std::size_t>(index)] = 0;
    selection[static_cast<std::size_t>(j)] = selection[static_cast<std::size_t>(j) + 1];
    selection[static_cast<std::size_t>(j) + 1] = 0;
}

// The selection the move commands end with: each moved index + step
// selected, the focus on the last of them.
int32_t SelectMoved(std::vector<char>& selection, const std::vector<int32_t>& moved, int32_t step) {
    for (int32_t index : moved) selection[static_cast<std::size_t>(index + step)] = 1;
    return moved.back() + step;
}

// The number of rows of the selected block that begins the list.
int32_t SelectedBlockAtTop(const std::vector<char>& selection) {
    int32_t size = 0;
    while (static_cast<std::size_t>(size) < selection.size() && selection[size]) ++size;
    return size;
}

// The first row of the selected block that ends the list, or the row count
// when the last row is not selected.
int32_t SelectedBlockAtBottom(const std::vector<char>& selection) {
    auto first = static_cast<int32_t>(selection.size());
    while (first > 0 && selection[static_cast<std::size_t>(first) - 1]) --first;
    return first;
}

}  // namespace

void CInterfaceGUI::MoveSelectionUp() {
    // The selected block at the top of the list has nowhere to go: it stays
    // as it is, selection included, and the search starts below it (below
    // item 0 when there is none, which is never moved either). A moved item
    // and the item it passed both end without selection, so the next search
    // goes on below them. The moves are made on the rows and a copy of the
    // selection, so each costs the same whatever the list's length; the list
    // view gets the changed states and is drawn once at the end.
    if (RefuseWhileBusy()) return;
    const std::vector<char> before = SelectionMap(StatePace::kAnswering);
    std::vector<char> after = before;
    std::vector<int32_t> moved;
    const int32_t top = SelectedBlockAtTop(before);
    for (int32_t found = NextSelected(after, top > 0 ? top - 1 : 0); found != kNoItem;
         found = NextSelected(after, found)) {
        const int32_t j = found + upOffset_;
        list_.Rows().SwapWithNext(j);
        MoveInSelection(after, found, j);
        moved.push_back(found);
    }
    if (moved.empty()) return;
    NoteRowChange(CFileList::RowChange::kMoved);
    const int32_t focus = SelectMoved(after, moved, -1);
    SetListRedraw(false);
    ApplyMovedSelection(before, after, focus);
    SetListRedraw(true);
}

void CInterfaceGUI::MoveSelectionDown() {
    // The selected block at the end of the list has nowhere to go: it stays
    // as it is, selection included, and the search starts above it (above
    // the last item when there is none, which is never moved either). The
    // item a moved item passed keeps its selection, the moved copy has none,
    // and nothing above it was selected: the next search starts from the
    // copy.
    if (RefuseWhileBusy()) return;
    const std::vector<char> before = SelectionMap(StatePace::kAnswering);
    const auto count = static_cast<int32_t>(before.size());
    if (count < 2) return;
    std::vector<char> after = before;
    std::vector<int32_t> moved;
    const int32_t bottom = SelectedBlockAtBottom(before);
    const int32_t start = bottom < count ? bottom : count - 1;
    for (int32_t found = LastSelectedUpTo(after, start - 1); found != kNoItem;
         found = LastSelectedUpTo(after, found)) {
        const int32_t j = found + downOffset_;
        list_.Rows().SwapWithNext(j);
        MoveInSelection(after, found, j);
        moved.push_back(found);
    }
    if (moved.empty()) return;
    NoteRowChange(CFileList::RowChange::kMoved);
    const int32_t focus = SelectMoved(after, moved, 1);
    SetListRedraw(false);
    ApplyMovedSelection(before, after, focus);
    SetListRedraw(true);
}

void CInterfaceGUI::SelectAllItems() {
    if (RefuseWhileBusy()) return;
    const int32_t focused = GetFocusedItem();
    std::vector<int32_t> every(static_cast<std::size_t>(GetItemCount()));
    std::iota(every.begin(), every.end(), 0);
    // Drawn, the list view repaints row by row (10 s for 100,000 rows under
    // Wine), so it is drawn once afterwards. Index -1 would select every row
    // in one call of a third of a second at a million rows, and from rows
    // selected already Wine merges its runs row by row (90 s with every
    // tenth selected); the old selection is dropped at once instead, and the
    // rows selected from the first on, in slices between which the window
    // answers. The focus stays where it was.
    SetListRedraw(false);
    ReplaceStates(SelectedFrom(0, StatePace::kAnswering), focused, every, focused,
                  StatePace::kAnswering);
    SetListRedraw(true);
}
