/*
 * Runs the system's folder browser and steers it through a callback. ChooseFolder hands the start
 * folder over as the callback's data, and the callback can select it only once the browser reports
 * that it is initialized. While the browser is open the callback answers its selection and
 * validation messages; when it closes, ChooseFolder turns the returned item into a path.
 */
#include "gui/dialogs/folder_browser.h"

#include <shlobj.h>

#include <string>

#include "core/messages.h"
#include "gui/win32/centred_window.h"
#include "gui/win32/com_apartment.h"

namespace {

constexpr wchar_t kBrowserTitle[] = L"ディレクトリに存在する全ファイルを列挙";
constexpr wchar_t kStatusPrefix[] = L"現在  ";
constexpr wchar_t kInvalidFolderText[] = L"不正なフォルダ";
// BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE.
constexpr UINT kBrowserFlags = BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE;
// Returned for an invalid typed name: the browser stays open.
constexpr int kKeepBrowserOpen = 1;

int ShowSelectionPath(HWND browser, LPARAM item) {
    wchar_t path[MAX_PATH] = L"";
    if (!item || !SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(item), path)) {
        // An item without a file-system path, such as a virtual folder, leaves just the prefix in
        // the status line.
        path[0] = L'\0';
    }
    const std::wstring status = std::wstring(kStatusPrefix) + path;
    SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
    return 0;
}

int ShowStart(HWND browser, LPARAM startFolder) {
    CentreOnOwner(browser, GetWindow(browser, GW_OWNER));
    const auto* folder = reinterpret_cast<const wchar_t*>(startFolder);
    if (folder && *folder) {
        // TRUE tells the browser that the data is a path string; FALSE would mean an item list.
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, startFolder);
    }
    return 0;
}

int RefuseTypedName(HWND browser) {
    CentredMessageBox(browser, kInvalidFolderText, Message::kErrorCaption, MB_OK);
    return kKeepBrowserOpen;
}

}  // namespace

int CALLBACK FolderBrowserCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data) {
    switch (message) {
        case BFFM_INITIALIZED:
            return ShowStart(browser, data);
        case BFFM_SELCHANGED:
            return ShowSelectionPath(browser, lParam);
        case BFFM_VALIDATEFAILEDW:
            return RefuseTypedName(browser);
        default:
            return 0;
    }
}

bool ChooseFolder(HWND owner, vchar* path, int32_t size, const vchar* startFolder) {
    // SHGetPathFromIDListW is not told the buffer's size, so a shorter buffer is refused before
    // the browser shows.
    if (!path || size < MAX_PATH) return false;
    path[0] = L'\0';
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = kBrowserTitle;
    info.ulFlags = kBrowserFlags;
    info.lpfn = FolderBrowserCallback;
    info.lParam = reinterpret_cast<LPARAM>(startFolder);
    // The browser expects COM on its thread, in a single-threaded apartment.
    EnterComApartment();
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) return false;
    // SHGetPathFromIDListW writes at most MAX_PATH characters.
    const bool hasPath = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The shell allocates the item list and leaves it to the caller to free, whether or not it has
    // a path.
    CoTaskMemFree(chosen);
    if (!hasPath) path[0] = L'\0';
    return hasPath && path[0] != L'\0';
}
