// Where a window whose position was stored may open: a stored position from
// another screen layout must not leave the window where nobody can reach it.
#pragma once

#include <windows.h>

// stored when the window, at its present size, would have the whole height
// of its title bar and at least a grip's width of it on one monitor there;
// otherwise the top left corner of the primary monitor's work area.
POINT VisibleWindowPosition(HWND window, POINT stored);

// frame, a window's size, made no larger than the work area of the monitor
// nearest to `position`, so that a size stored on a larger screen fits.
SIZE SizeWithinWorkArea(POINT position, SIZE frame);
