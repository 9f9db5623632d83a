/*
 * Counts renames down and kills the process at the chosen one.
 */
#include "cli/test_kill.h"

#include <cstdlib>

namespace {

constexpr const char* kKillVariable = "VEXAL_TEST_KILL_AFTER_RENAMES";

long RenamesBeforeKill() {
    const char* value = std::getenv(kKillVariable);
    if (value == nullptr || *value == '\0') return -1;
    return std::strtol(value, nullptr, 10);
}

}  // namespace

void CountRenameForTestKill() {
    static long left = RenamesBeforeKill();
    if (left < 0) return;
    // A value of 0, or text strtol cannot read, kills at the first call.
    if (--left <= 0) KillThisProcess();
}
