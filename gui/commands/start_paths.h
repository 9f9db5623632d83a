// The paths vexal.exe is started with: Explorer's 送る (SendTo) menu and a
// drop on the program's icon start it with the chosen files and folders, and
// they join the list as ファイル追加 and ﾃﾞｨﾚｸﾄﾘ選択 would add them.
#pragma once

#include <string>
#include <vector>

class CInterfaceGUI;

// The arguments of a command line after the program's own name, as the
// system's rules split it (quotes, backslashes before quotes).
std::vector<std::wstring> PathsOfCommandLine(const wchar_t* commandLine);

// Adds each path in order: a file as a row, a folder's files as its listing
// gives them. Paths that name nothing are named together in one box; the
// others are still added.
void AddStartPaths(CInterfaceGUI& gui, const std::vector<std::wstring>& paths);
