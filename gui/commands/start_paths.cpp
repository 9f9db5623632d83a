#include "gui/commands/start_paths.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kMissingCaption[] = L"Vexal";
constexpr wchar_t kMissingText[] =
    L"次のファイルまたはフォルダが見つからないため、リストに加えませんでした。";
// The box names this many paths at most, and counts the rest.
constexpr std::size_t kMissingShown = 10;

// The path made absolute against the current folder, as the list keeps it;
// empty when it does not fit the list's paths.
std::wstring FullPath(const std::wstring& path) {
    wchar_t full[kMaxPath] = L"";
    const DWORD length = GetFullPathNameW(path.c_str(), kMaxPath, full, nullptr);
    if (length == 0 || length >= static_cast<DWORD>(kMaxPath)) return {};
    return full;
}

void AddFile(CInterfaceGUI& gui, const std::wstring& full) {
    const std::size_t slash = full.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == full.size()) return;
    const std::wstring directory = full.substr(0, slash + 1);
    gui.InsertItem(gui.GetItemCount(), directory.c_str(), full.c_str() + slash + 1);
}

std::wstring MissingMessage(const std::vector<std::wstring>& missing) {
    std::wstring text = kMissingText;
    for (std::size_t i = 0; i < missing.size() && i < kMissingShown; ++i) {
        text += L"\n" + missing[i];
    }
    if (missing.size() > kMissingShown) {
        text += L"\nほか " + std::to_wstring(missing.size() - kMissingShown) + L" 個";
    }
    return text;
}

// True when something follows the program's name on the command line, by
// CommandLineToArgvW's rule for that name: up to the next quote when it
// starts with one, else up to the first blank.
bool HasArguments(const wchar_t* commandLine) {
    const wchar_t* at = commandLine;
    if (*at == L'"') {
        ++at;
        while (*at != L'\0' && *at != L'"') ++at;
        if (*at == L'"') ++at;
    } else {
        while (*at != L'\0' && *at != L' ' && *at != L'\t') ++at;
    }
    while (*at == L' ' || *at == L'\t') ++at;
    return *at != L'\0';
}

}  // namespace

std::vector<std::wstring> PathsOfCommandLine(const wchar_t* commandLine) {
    std::vector<std::wstring> paths;
    // Mostly there is none: shell32, which splits the line, is then never
    // loaded at the start.
    if (commandLine == nullptr || !HasArguments(commandLine)) return paths;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments) return paths;
    for (int i = 1; i < count; ++i) paths.emplace_back(arguments[i]);
    LocalFree(arguments);
    return paths;
}

void AddStartPaths(CInterfaceGUI& gui, const std::vector<std::wstring>& paths) {
    std::vector<std::wstring> missing;
    for (const std::wstring& path : paths) {
        const std::wstring full = FullPath(path);
        const DWORD attributes =
            full.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(full.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            missing.push_back(path);
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            gui.AddFolderFiles(full.c_str());
        } else {
            AddFile(gui, full);
        }
    }
    if (!missing.empty()) gui.ShowMessage(kMissingCaption, MissingMessage(missing).c_str());
}
