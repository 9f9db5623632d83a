/*
 * Runs two modal dialogs from resource templates and brings their answers back. Each wrapper
 * passes the address of the caller's data as the dialog's parameter, which the procedure receives
 * with WM_INITDIALOG. DialogBoxParamW returns only after the dialog has ended, so that address
 * stays valid throughout. The name dialog writes its answer through the address; the delete dialog
 * returns a list index as its result.
 */
#include "gui/dialogs/preset_dialogs.h"

#include "core/text.h"
#include "gui/win32/centred_window.h"
#include "res/resource.h"

namespace {

constexpr int kNoChoice = -1;

std::wstring ItemText(HWND dialog, int item) {
    wchar_t text[kMaxPath] = L"";
    GetDlgItemTextW(dialog, item, text, kMaxPath);
    return text;
}

INT_PTR CALLBACK PresetNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Kept for the OK command: lParam carries the string's address in this message only.
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            const auto* name = reinterpret_cast<const std::wstring*>(lParam);
            // One less than the buffer of ItemText, which also needs room for the terminating
            // null, so a typed name is not cut short.
            SendDlgItemMessageW(dialog, IDC_PRESET_NAME, EM_LIMITTEXT, kMaxPath - 1, 0);
            SetDlgItemTextW(dialog, IDC_PRESET_NAME, name->c_str());
            CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                const std::wstring typed = ItemText(dialog, IDC_PRESET_NAME);
                if (typed.empty()) return TRUE;
                *reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dialog, DWLP_USER)) = typed;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK PresetDeleteProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* names = reinterpret_cast<const std::vector<std::wstring>*>(lParam);
            for (const std::wstring& name : *names) {
                // The row number is later used as an index into `names`, so the list box must keep
                // the order of insertion; with the LBS_SORT style LB_ADDSTRING would place the
                // names elsewhere.
                SendDlgItemMessageW(dialog, IDC_PRESET_LIST, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(name.c_str()));
            }
            // With the first row selected, pressing OK straight away returns index 0.
            SendDlgItemMessageW(dialog, IDC_PRESET_LIST, LB_SETCURSEL, 0, 0);
            CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        }
        case WM_COMMAND:
            // A double click on a row counts as OK. The notification code is checked because the
            // list box can send others under the same id.
            if (LOWORD(wParam) == IDOK ||
                (LOWORD(wParam) == IDC_PRESET_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
                const LRESULT chosen =
                    SendDlgItemMessageW(dialog, IDC_PRESET_LIST, LB_GETCURSEL, 0, 0);
                EndDialog(dialog, chosen == LB_ERR ? kNoChoice : chosen);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, kNoChoice);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

bool AskPresetName(HWND owner, std::wstring& name) {
    // A dialog that could not be created returns 0 or -1, neither of them IDOK, so it counts as
    // cancelled and `name` keeps its value.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PRESET_NAME), owner,
                           PresetNameProc, reinterpret_cast<LPARAM>(&name)) == IDOK;
}

int ChoosePresetToDelete(HWND owner, const std::vector<std::wstring>& names) {
    if (names.empty()) return kNoChoice;
    const INT_PTR chosen =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PRESET_DELETE), owner,
                        PresetDeleteProc, reinterpret_cast<LPARAM>(&names));
    // With three names only 0 to 2 pass; the -1 of a cancel comes back as kNoChoice.
    return chosen >= 0 && chosen < static_cast<INT_PTR>(names.size()) ? static_cast<int>(chosen)
                                                                      : kNoChoice;
}
