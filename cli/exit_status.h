// The exit statuses of vexal-cli.
#pragma once

namespace ExitStatus {
// Every rename that was tried succeeded, or there was nothing to do.
inline constexpr int kSuccess = 0;
// At least one rename failed, a new name could not be made because it would
// be too long, a file could not be taken into the list, or
// apply's pass stopped at a line it refuses or that makes a name too long.
inline constexpr int kRenameFailed = 1;
// A usage error, a find or replacement text the engine refuses, a separator
// apply refuses, or a names file that cannot be read: nothing was renamed.
inline constexpr int kUsage = 2;
// The statuses grow with the weight of what went wrong: where several things
// did, the largest one is the answer.
}  // namespace ExitStatus
