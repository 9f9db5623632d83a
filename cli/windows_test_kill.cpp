#include <windows.h>

#include <cstdlib>

#include "cli/test_kill.h"

namespace {

constexpr const char* kKillVariable = "VEXAL_TEST_KILL_AFTER_RENAMES";
// What a shell shows for a process killed with signal 9.
constexpr UINT kKilledExitCode = 128 + 9;

long RenamesBeforeKill() {
    const char* value = std::getenv(kKillVariable);
    if (value == nullptr || *value == '\0') return -1;
    return std::strtol(value, nullptr, 10);
}

}  // namespace

// Windows has no SIGKILL: TerminateProcess ends the process as abruptly,
// without flushing or unwinding.
void CountRenameForTestKill() {
    static long left = RenamesBeforeKill();
    if (left < 0) return;
    if (--left <= 0) TerminateProcess(GetCurrentProcess(), kKilledExitCode);
}
