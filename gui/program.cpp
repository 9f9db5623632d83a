// The static engine object and its user-interface member.
#include "gui/program.h"

namespace {

// The engine's interface pointer is bound to the member here, at static
// initialisation; the member is not used before the entry point runs.
class CVexalEngine : public CRenameEngine {
  public:
    CVexalEngine() : CRenameEngine(&gui_) {}
    CInterfaceGUI& Gui() { return gui_; }

  private:
    CInterfaceGUI gui_;
};

CVexalEngine engine;

}  // namespace

CRenameEngine& Engine() { return engine; }
CInterfaceGUI& Gui() { return engine.Gui(); }
CInterfaceVexal& Ui() { return engine.Gui(); }
