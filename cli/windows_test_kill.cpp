#include <windows.h>

#include <cstdlib>

#include "cli/test_kill.h"

namespace {

// What a shell shows for a process killed with signal 9.
constexpr UINT kKilledExitCode = 128 + 9;

}  // namespace

// Windows has no SIGKILL: TerminateProcess ends the process as abruptly.
void KillThisProcess() {
    TerminateProcess(GetCurrentProcess(), kKilledExitCode);
    std::abort();  // not reached
}
