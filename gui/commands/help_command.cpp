// The help command: opens readme.txt beside the executable with the program
// the system associates with text files.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "core/messages.h"
#include "gui/interface_gui.h"
#include "gui/win32/com_apartment.h"

namespace {

constexpr wchar_t kHelpFileName[] = L"readme.txt";
// ShellExecuteW reports success with a value above this.
constexpr INT_PTR kLastShellExecuteError = 32;
constexpr wchar_t kFailedText[] = L"実行に失敗しました";

}  // namespace

void CInterfaceGUI::OpenHelp() {
    const std::wstring path = settings_.ProgramDirectory() + kHelpFileName;
    INT_PTR result = 0;
    // Without the program's folder (its path did not fit) the bare name would
    // open whatever readme.txt lies in the current folder.
    if (!settings_.ProgramDirectory().empty() && static_cast<int32_t>(path.size()) < kMaxPath) {
        // The shell expects COM on the calling thread.
        EnterComApartment();
        result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(mainWindow_, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    }
    if (result <= kLastShellExecuteError) ShowMessage(Message::kErrorCaption, kFailedText);
}
