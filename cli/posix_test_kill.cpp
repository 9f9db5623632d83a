#include <signal.h>

#include <cstdlib>

#include "cli/test_kill.h"

void KillThisProcess() {
    raise(SIGKILL);
    std::abort();  // not reached: SIGKILL cannot be caught
}
