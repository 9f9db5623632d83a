// Benchmark of a program's start under Wine: from CreateProcessW until the
// program waits for input with its first window painted (WaitForInputIdle:
// Wine signals it when the program's thread asks for a message and finds
// none, painting included), then the program is asked to close.
//
//   vexal_startup_bench.exe ROUNDS PROGRAM...
//
// In each round every PROGRAM is started once, in the order given. It prints
// each start and one "RESULT" line with each program's median in seconds
// (p1=..., p2=...). Each program runs in its own folder, which the script
// makes (bench/wine/startup_bench.sh).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStartTimeout = 60000;
constexpr DWORD kCloseTimeout = 10000;

double Now() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

BOOL CALLBACK CloseWindowOfProcess(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

// Starts the program in its own folder and returns the seconds until it
// waits for input; a negative value when it failed.
double TimeStart(const std::wstring& program) {
    std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        std::fprintf(stderr, "%ls could not be started: %lu\n", program.c_str(), GetLastError());
        return -1;
    }
    const DWORD idle = WaitForInputIdle(process.hProcess, kStartTimeout);
    const double seconds = Now() - start;
    EnumWindows(CloseWindowOfProcess, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, kCloseTimeout) != WAIT_OBJECT_0) {
        // Only the program this bench started.
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle != 0) {
        std::fprintf(stderr, "%ls never waited for input (%lu)\n", program.c_str(), idle);
        return -1;
    }
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vexal_startup_bench.exe ROUNDS PROGRAM...\n");
        return 2;
    }
    const int rounds = std::wcstol(argv[1], nullptr, 10);
    std::vector<std::wstring> programs(argv + 2, argv + argc);
    LocalFree(argv);
    std::vector<std::vector<double>> times(programs.size());
    for (int round = 1; round <= rounds; ++round) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const double seconds = TimeStart(programs[p]);
            if (seconds < 0) return 1;
            std::printf("round %d: %ls %.3f s\n", round, programs[p].c_str(), seconds);
            std::fflush(stdout);
            times[p].push_back(seconds);
        }
    }
    std::printf("RESULT");
    for (size_t p = 0; p < programs.size(); ++p) std::printf(" p%zu=%.6f", p + 1, Median(times[p]));
    std::printf("\n");
    return 0;
}
