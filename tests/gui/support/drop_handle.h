// A drop handle as the shell builds it for files dragged onto a window, for
// the tests and the benchmarks that drop files on vexal.exe's window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vexal_test {

// A movable global block with a DROPFILES header (wide names) and the paths,
// each ended by a NUL, the list ended by one more NUL. The receiver frees it
// with DragFinish.
HDROP MakeDrop(const std::vector<std::wstring>& paths, POINT point = {0, 0});

}  // namespace vexal_test
