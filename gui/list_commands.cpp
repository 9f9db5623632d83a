// User commands of the list area: the folder browser, the open dialog, and
// deleting, clearing, moving and selecting items.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "core/identifiers.h"
#include "gui/folder_browser.h"
#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kAddFilesTitle[] = L"ファイルをリストに追加";
constexpr wchar_t kAllFilesPattern[] = L"*.*";
// Read-only, hidden and archive files; no folders, drives or system files.
constexpr UINT kDirectoryListFlags = DDL_READONLY | DDL_HIDDEN | DDL_ARCHIVE;
// The open dialog's buffer for several chosen names: on the heap.
constexpr int32_t kOpenBufferSize = 0x40000;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int32_t kNoItem = -1;
constexpr wchar_t kBackslash = L'\\';
constexpr int kNameColumn = 0;
constexpr int kDirectoryColumn = 1;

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

// An entry of a folder listing that is a file the list takes: the listing
// may still hold system files (Wine does not filter them out).
bool IsListableFile(const vchar* fullPath) {
    const DWORD attributes = GetFileAttributesW(fullPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    return (attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY)) == 0;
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

int32_t CInterfaceGUI::NextItem(int32_t start, UINT flags) {
    const auto found = static_cast<int32_t>(
        SendMessageW(Window(Row::kListView), LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
    // Wine answers some searches past the end with the item count.
    return found >= 0 && found < GetItemCount() ? found : kNoItem;
}

void CInterfaceGUI::MoveItemUndrawn(int32_t index, int32_t offset) {
    // The item at j goes below its lower neighbour as a new item without
    // state; both must exist, or nothing moves. The move commands call this
    // with drawing off once around the whole selection: switching it per item
    // would repaint the list after every one.
    const int32_t j = index + offset;
    if (j < 0 || j + 1 >= GetItemCount()) return;
    SetItemState(index, 0);
    vchar directory[kMaxPath] = {};
    vchar name[kMaxPath] = {};
    GetItemText(j, kDirectoryColumn, directory, kMaxPath);
    GetItemText(j, kNameColumn, name, kMaxPath);
    InsertItem(j + 2, directory, name);
    DeleteItem(j);
}

void CInterfaceGUI::SelectMovedItems(const std::vector<int32_t>& moved, int32_t step) {
    // Each item at a moved index + step ends selected, and the focus on the
    // last of them, as if each had been made selected and focused in turn:
    // only the last takes the focus, because moving the focus repaints the
    // list view at once, whether its drawing is off or not.
    if (moved.empty()) return;
    for (size_t i = 0; i + 1 < moved.size(); ++i) SetItemState(moved[i] + step, LVIS_SELECTED);
    SetItemState(moved.back() + step, kSelectedAndFocused);
}

void CInterfaceGUI::EmptyPreview() {
    SetControlText(L"", TextId::kBeforePreview);
    SetControlText(L"", TextId::kAfterPreview);
}

void CInterfaceGUI::AddDirectory() {
    vchar folder[kMaxPath] = {};
    if (!ChooseFolder(mainWindow_, folder, kMaxPath)) return;
    AddFolderFiles(folder);
}

void CInterfaceGUI::AddFolderFiles(const vchar* folder) {
    vchar directory[kMaxPath] = {};
    if (!folder || !MakeDirectory(folder, directory)) return;
    vchar savedDirectory[kMaxPath] = {};
    const DWORD saved = GetCurrentDirectoryW(kMaxPath, savedDirectory);
    // The listing is relative to the current directory: without the folder
    // as current directory it would list another folder's files.
    if (!SetCurrentDirectoryW(directory)) return;
    HWND listBox = Window(Row::kDirectoryListBox);
    SendMessageW(listBox, LB_RESETCONTENT, 0, 0);
    SendMessageW(listBox, LB_DIR, kDirectoryListFlags, reinterpret_cast<LPARAM>(kAllFilesPattern));
    const auto entries = static_cast<int32_t>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    SetListRedraw(false);
    for (int32_t i = 0; i < entries; ++i) {
        // LB_GETTEXT takes no buffer size: measure first.
        const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, i, 0);
        if (length <= 0 || length >= kMaxPath) continue;
        vchar name[kMaxPath] = {};
        SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
        if (JoinedLength(directory, name) >= static_cast<std::size_t>(kMaxPath)) continue;
        vchar fullPath[kMaxPath] = {};
        CopyText(fullPath, kMaxPath, directory);
        std::wcscat(fullPath, name);
        if (!IsListableFile(fullPath)) continue;
        AppendListItem(directory, name);
    }
    SetListRedraw(true);
    SendMessageW(listBox, LB_RESETCONTENT, 0, 0);
    if (saved > 0 && saved < static_cast<DWORD>(kMaxPath)) SetCurrentDirectoryW(savedDirectory);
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
    int32_t last = kNoItem;
    // The list is drawn once at the end: drawn after every deletion it would
    // be repainted once per item.
    SetListRedraw(false);
    // Deleted items take their selection with them, and the items before the
    // one found hold none: each search goes on from where the last one ended.
    for (int32_t found = NextItem(kNoItem, LVNI_SELECTED); found != kNoItem;
         found = NextItem(found - 1, LVNI_SELECTED)) {
        DeleteItem(found);
        last = found;
    }
    SetListRedraw(true);
    if (last == kNoItem) return;
    const int32_t count = GetItemCount();
    if (count == 0) {
        EmptyPreview();
        return;
    }
    // The item that followed the last deleted one, or the new last item.
    SetItemState(last < count ? last : count - 1, kSelectedAndFocused);
}

void CInterfaceGUI::ClearList() {
    SendMessageW(Window(Row::kListView), LVM_DELETEALLITEMS, 0, 0);
    EmptyPreview();
}

int32_t CInterfaceGUI::SelectedBlockAtTop() {
    int32_t size = 0;
    for (int32_t found = NextItem(kNoItem, LVNI_SELECTED); found == size;
         found = NextItem(found, LVNI_SELECTED)) {
        ++size;
    }
    return size;
}

int32_t CInterfaceGUI::SelectedBlockAtBottom() {
    const int32_t count = GetItemCount();
    if (count == 0 || NextItem(count - 2, LVNI_SELECTED) != count - 1) return count;
    int32_t first = count - 1;
    while (first > 0 && NextItem(first, LVNI_ABOVE | LVNI_SELECTED) == first - 1) --first;
    return first;
}

void CInterfaceGUI::MoveSelectionUp() {
    // The selected block at the top of the list has nowhere to go: it stays
    // as it is, selection included, and the search starts below it (below
    // item 0 when there is none, which is never moved either). A moved item
    // and the item it passed both end without selection, so the next search
    // goes on below them. The list is drawn once, after the moves and the
    // new selection.
    std::vector<int32_t> moved;
    const int32_t top = SelectedBlockAtTop();
    SetListRedraw(false);
    for (int32_t found = NextItem(top > 0 ? top - 1 : 0, LVNI_BELOW | LVNI_SELECTED);
         found != kNoItem; found = NextItem(found, LVNI_BELOW | LVNI_SELECTED)) {
        MoveItemUndrawn(found, upOffset_);
        moved.push_back(found);
    }
    SelectMovedItems(moved, -1);
    SetListRedraw(true);
}

void CInterfaceGUI::MoveSelectionDown() {
    // The selected block at the end of the list has nowhere to go: it stays
    // as it is, selection included, and the search starts above it (above
    // the last item when there is none, which is never moved either). The
    // item a moved item passed keeps its selection, the moved copy has none,
    // and nothing above it was selected: the next search starts from the
    // copy. The list is drawn once, after the moves and the new selection.
    std::vector<int32_t> moved;
    const int32_t count = GetItemCount();
    if (count < 2) return;
    const int32_t bottom = SelectedBlockAtBottom();
    SetListRedraw(false);
    for (int32_t found = NextItem(bottom < count ? bottom : count - 1, LVNI_ABOVE | LVNI_SELECTED);
         found != kNoItem; found = NextItem(found + 1, LVNI_ABOVE | LVNI_SELECTED)) {
        MoveItemUndrawn(found, downOffset_);
        moved.push_back(found);
    }
    SelectMovedItems(moved, 1);
    SetListRedraw(true);
}

void CInterfaceGUI::SelectAllItems() {
    const int32_t focused = GetFocusedItem();
    // Index -1 sets every item at once: selected only, focus taken away.
    SetItemState(kNoItem, LVIS_SELECTED);
    if (focused != kNoItem) SetItemState(focused, kSelectedAndFocused);
}
