// The common file dialogs, the export of the list and the help command.
#include <windows.h>

#include "gui/interface_gui.h"

// Built with the list commands.
bool CInterfaceGUI::ChooseFile(vchar* /*buffer*/, int32_t /*size*/, int32_t* /*fileOffset*/,
                               const vchar* /*title*/, bool /*save*/) {
    return false;
}

// Built with the list commands.
bool CInterfaceGUI::RunFileDialog(vchar* /*buffer*/, int32_t /*size*/, int32_t* /*fileOffset*/,
                                  const vchar* /*title*/, const vchar* /*filter*/,
                                  const vchar* /*defaultExtension*/, uint32_t /*flags*/,
                                  bool /*save*/) {
    return false;
}

// Built with the list commands.
void CInterfaceGUI::ExportNames() {}

// Built with the list commands.
void CInterfaceGUI::ExportPaths() {}

// Built with the list commands.
void CInterfaceGUI::WriteListFile(const vchar* /*path*/, int32_t /*mode*/) {}

// Built with the list commands.
void CInterfaceGUI::OpenHelp() {}
