// The process-wide objects: the one rename engine and the one CInterfaceGUI
// it holds. Both live from static initialisation to process exit.
#pragma once

#include "core/rename_engine.h"
#include "gui/interface_gui.h"

CRenameEngine& Engine();
CInterfaceGUI& Gui();
// The GUI object as the window's commands see it: the engine's interface and
// the window's own commands (gui/interface_vexal.h).
CInterfaceVexal& Ui();
