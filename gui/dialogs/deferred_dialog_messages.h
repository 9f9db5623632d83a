// CDeferredDialogMessages: a CEngineInterface for a pass started from a
// dialog. It forwards every operation to another interface, except that it
// holds the pass's messages and shows them, owned by the dialog, only once
// the pass is over.
//
// A message box runs a message loop. Shown in the middle of a pass (after
// the renames, before the renamed rows are deleted), it would let the user
// change the list through the main window, which a dialog without an owner
// leaves enabled, and the pass would then delete the wrong rows. Held back,
// the message comes when the list is complete and drawn again. Owned by the
// dialog, the box disables the dialog, so no second pass starts meanwhile.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "core/engine_interface.h"
#include "core/forwarding_interface.h"
#include "core/text.h"

class CDeferredDialogMessages final : public CForwardingInterface {
  public:
    CDeferredDialogMessages(CEngineInterface& inner, HWND dialog)
        : CForwardingInterface(inner), dialog_(dialog) {}
    ~CDeferredDialogMessages() = default;
    CDeferredDialogMessages(const CDeferredDialogMessages&) = delete;
    CDeferredDialogMessages& operator=(const CDeferredDialogMessages&) = delete;

    // The one operation that is not forwarded: the message is held.
    void ShowMessage(const vchar* caption, const vchar* text) override;
    // Shows the held messages in order, each in a box owned by the dialog,
    // and forgets them.
    void ShowHeldMessages();

  private:
    struct HeldMessage {
        vstring caption;
        vstring text;
    };

    const HWND dialog_;
    std::vector<HeldMessage> held_;
};
