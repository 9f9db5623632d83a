// The program's objects behind the main window: the rename engine and the
// CInterfaceGUI it works through. The entry point makes one and hands it to
// CreateMainWindow; the window keeps it, and its code reaches it through the
// window handle (ProgramOf in gui/window/main_window.h), never through a global.
#pragma once

#include "core/rename_engine.h"
#include "gui/interface_gui.h"

class CVexalProgram {
  public:
    CVexalProgram() : engine_(&gui_) {}
    CVexalProgram(const CVexalProgram&) = delete;
    CVexalProgram& operator=(const CVexalProgram&) = delete;

    CRenameEngine& Engine() { return engine_; }
    CInterfaceGUI& Gui() { return gui_; }
    // The GUI object as the window's commands see it: the engine's interface
    // and the window's own commands (gui/interface_vexal.h).
    CInterfaceVexal& Ui() { return gui_; }

  private:
    CInterfaceGUI gui_;
    CRenameEngine engine_;
};
