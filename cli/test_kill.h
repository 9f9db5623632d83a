// A hook for the tests of crash safety: with VEXAL_TEST_KILL_AFTER_RENAMES=N
// in the environment the process kills itself (SIGKILL, as kill -9 would)
// right after its N-th rename.
#pragma once

void CountRenameForTestKill();

// Ends the process at once, without flushing or unwinding; each system has
// its own.
[[noreturn]] void KillThisProcess();
