/*
 * Keeps a pass's messages as copied strings, a null one as empty text, until the dialog asks for
 * them.
 */
#include "gui/dialogs/deferred_dialog_messages.h"

#include "gui/win32/centred_window.h"

void CDeferredDialogMessages::ShowMessage(const vchar* caption, const vchar* text) {
    held_.push_back({caption ? caption : VX_T(""), text ? text : VX_T("")});
}

void CDeferredDialogMessages::ShowHeldMessages() {
    std::vector<HeldMessage> messages;
    // Each box runs a message loop; a message held meanwhile joins the emptied queue, not the
    // vector being walked.
    messages.swap(held_);
    for (const HeldMessage& message : messages) {
        CentredMessageBox(dialog_, message.text.c_str(), message.caption.c_str(), MB_OK);
    }
}
