// Resource identifiers of vexal.exe, shared by the resource script and the code.
#pragma once

// Resources.
#define IDR_MAIN_MENU 102
#define IDR_ACCELERATORS 105
#define IDD_ABOUT_BOX 108
#define IDI_VEXAL 109
#define IDD_APPLY_FILE 113
#define IDD_PROGRESS 114

// Controls of the about box.
#define IDC_ABOUT_OK 1043

// Controls of the apply dialog (IDD_APPLY_FILE), "外部ファイルをリストに適用".
#define IDC_APPLY_EXECUTE 1019
#define IDC_APPLY_ADD 1023
#define IDC_APPLY_ADD_EXT 1027
#define IDC_APPLY_OVERWRITE_EXT 1028
#define IDC_APPLY_SEPARATOR 1030
#define IDC_APPLY_FRONT 1035
#define IDC_APPLY_BACK 1037
#define IDC_APPLY_FILE_NAME 1044
#define IDC_APPLY_OVERWRITE 1045
#define IDC_APPLY_BROWSE 1051

// Controls of dialog 114, the progress window of a long pass; its stop
// button is IDCANCEL, so that Esc and the close box stop the pass too.
#define IDC_PROGRESS_TEXT 1060
#define IDC_PROGRESS_BAR 1061

// Menu and accelerator commands.
#define IDM_EXIT 40001
#define IDM_ADD_FILES 40002
#define IDM_ADD_DIRECTORY 40003
#define IDM_DELETE_ITEMS 40006
#define IDM_CLEAR_LIST 40007
#define IDM_MOVE_UP 40008
#define IDM_MOVE_DOWN 40009
#define IDM_HELP 40011
#define IDM_ABOUT 40012
#define IDM_SELECT_ALL 40013
#define IDM_SIZE_MEDIUM 40018
#define IDM_EXPORT_NAMES 40019
#define IDM_EXPORT_PATHS 40020
#define IDM_APPLY_FILE 40021
#define IDM_RESET_SETTINGS 40022
#define IDM_CLEAR_INPUT 40026
#define IDM_SIZE_SMALL 40029
#define IDM_UNDO 40030

// Presets: the dialogs that name a preset and choose one to delete, and the
// commands of the プリセット menu; each saved preset's item is
// IDM_PRESET_FIRST + its index.
#define IDD_PRESET_NAME 115
#define IDD_PRESET_DELETE 116
#define IDC_PRESET_NAME 1070
#define IDC_PRESET_LIST 1071
#define IDM_PRESET_SAVE 40031
#define IDM_PRESET_DELETE 40032
#define IDM_PRESET_FIRST 40100
#define IDM_PRESET_LAST 40149
