/*
 * Restores a dialog's position and its four options from one section of the settings file, and
 * stores them there again. Loading also writes: each value goes back as soon as it is read, so
 * fallbacks end up in the file as well. Loading and saving walk the same flag table, which keeps
 * keys and controls matched.
 */
#include "gui/settings/apply_dialog_settings.h"

#include "gui/win32/buttons.h"
#include "gui/win32/decimal_text.h"
#include "gui/win32/profile.h"
#include "gui/win32/stored_position.h"
#include "gui/win32/visible_position.h"
#include "res/resource.h"

namespace {

const wchar_t kSection[] = L"FileToListDlg";
const wchar_t kXKey[] = L"x";
const wchar_t kYKey[] = L"y";
const wchar_t kPositionDefault[] = L"0";
// Every value is read into 5 characters: at most 4 of them count.
constexpr int kValueCapacity = 5;
constexpr wchar_t kTickedMark = L'1';
const wchar_t kTickedText[] = L"1";
const wchar_t kUntickedText[] = L"0";
constexpr int kNoControl = 0;

// A flag key: its first character "1" ticks `control` and unticks `other`
// (the other radio of the pair, or kNoControl for a check box); anything
// else does the reverse.
struct FlagKey {
    const wchar_t* key;
    const wchar_t* fallback;
    int control;
    int other;
};

// In the order in which they are read and written.
constexpr FlagKey kFlagKeys[] = {
    {L"OnAll", L"1", IDC_APPLY_OVERWRITE, IDC_APPLY_ADD},
    {L"AddFront", L"1", IDC_APPLY_FRONT, IDC_APPLY_BACK},
    {L"AllExt", L"0", IDC_APPLY_OVERWRITE_EXT, kNoControl},
    {L"AddExt", L"0", IDC_APPLY_ADD_EXT, kNoControl},
};

std::wstring ReadAndWriteBack(const std::wstring& path, const wchar_t* key,
                              const wchar_t* fallback) {
    const std::wstring value = Profile::ReadValue(path, kSection, key, fallback, kValueCapacity);
    // The result of the write is not looked at: the dialog gets the value even if it could not be
    // stored.
    Profile::WriteValue(path, kSection, key, value.c_str());
    return value;
}

void SetChecked(HWND dialog, int control, bool checked) {
    if (control == kNoControl) return;
    CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

void LoadApplyDialogSettings(HWND dialog, const std::wstring& settingsPath) {
    // Has to precede the reads below, because each of them already writes to the file.
    Profile::CreateUnicodeFileIfMissing(settingsPath);
    // Braced initialisers run from left to right, so x is read and written back before y.
    const POINT stored = {
        ParseDecimal(ReadAndWriteBack(settingsPath, kXKey, kPositionDefault).c_str()),
        ParseDecimal(ReadAndWriteBack(settingsPath, kYKey, kPositionDefault).c_str())};
    const POINT shown = VisibleWindowPosition(dialog, stored);
    SetWindowPos(dialog, HWND_TOP, shown.x, shown.y, 0, 0, SWP_NOSIZE);
    for (const FlagKey& flag : kFlagKeys) {
        const std::wstring value = ReadAndWriteBack(settingsPath, flag.key, flag.fallback);
        // The emptiness test guards front(). Both "1" and "10" tick the control; "0", "01" and an
        // empty value do not.
        const bool ticked = !value.empty() && value.front() == kTickedMark;
        SetChecked(dialog, flag.control, ticked);
        // CheckDlgButton does not clear the other radio of a pair, so both are set: OnAll "0"
        // unticks the overwrite radio and ticks the add one.
        SetChecked(dialog, flag.other, !ticked);
    }
}

void SaveApplyDialogSettings(HWND dialog, const std::wstring& settingsPath) {
    SaveWindowPosition(settingsPath, kSection, dialog);
    for (const FlagKey& flag : kFlagKeys) {
        // The first control of a pair is enough: a ticked back radio leaves the front one clear,
        // which stores "0" for AddFront and brings the back radio up again on loading.
        const bool ticked = IsChecked(dialog, flag.control);
        Profile::WriteValue(settingsPath, kSection, flag.key, ticked ? kTickedText : kUntickedText);
    }
}
