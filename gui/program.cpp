// The GUI object for the code that is not handed the main window: found
// through the calling thread's main window, which holds its program.
#include "gui/program.h"

#include "gui/main_window.h"

CInterfaceGUI& Gui() { return ProgramOf(MainWindowOfThread()).Gui(); }
