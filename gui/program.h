// The process-wide objects: the one rename engine and the one CInterfaceGUI
// it holds. Both live from static initialisation to process exit.
#pragma once

#include "core/rename_engine.h"
#include "gui/interface_gui.h"

CRenameEngine& Engine();
CInterfaceGUI& Gui();
// The interface the engine works through: the GUI object, or whatever a pass
// has put in front of it for the pass's length.
CInterfaceVexal& Ui();
