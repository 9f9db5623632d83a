// Dialog 113, "外部ファイルをリストに適用".
#include "gui/apply_file_dialog.h"

// Built with the apply-external-file dialog; until then the command opens nothing.
void RunApplyFileDialog(HWND /*mainWindow*/) {}
