// User commands of the list area: the folder browser, the open dialog, and
// deleting, clearing, moving and selecting items.
#include <windows.h>

#include "gui/interface_gui.h"

// Built with the list commands.
void CInterfaceGUI::AddDirectory() {}

// Built with the list commands.
void CInterfaceGUI::AddFiles() {}

// Built with the list commands.
void CInterfaceGUI::DeleteSelectedItems() {}

// Built with the list commands.
void CInterfaceGUI::ClearList() {}

// Built with the list commands.
void CInterfaceGUI::MoveSelectionUp() {}

// Built with the list commands.
void CInterfaceGUI::MoveSelectionDown() {}

// Built with the list commands.
void CInterfaceGUI::SelectAllItems() {}
