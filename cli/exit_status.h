// The exit statuses of vexal-cli.
#pragma once

namespace ExitStatus {
// Every rename that was tried succeeded, or there was nothing to do.
inline constexpr int kSuccess = 0;
// At least one rename failed, or a file could not be taken into the list.
inline constexpr int kRenameFailed = 1;
// A usage error, or a find or replacement text the engine refuses: nothing
// was renamed.
inline constexpr int kUsage = 2;
}  // namespace ExitStatus
