// CInterfaceVexal: the rename core's interface and the window's own commands.
//
// The engine needs only CEngineInterface (core/engine_interface.h). The
// window's menus, buttons and message loop also reach the list commands, the
// file dialogs, the pages and the layout, the histories and the settings
// through the same object, CInterfaceGUI; they are declared here so that the
// command routing sees one interface.
#pragma once

#include <cstdint>

#include "core/engine_interface.h"
#include "core/text.h"

// An opaque handle of the window's own (an HWND). Only the window looks
// inside one.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

class CInterfaceVexal : public CEngineInterface {
  public:
    // User commands of the list area.
    virtual void AddDirectory() = 0;
    virtual void AddFiles() = 0;
    virtual void DeleteSelectedItems() = 0;
    virtual void ClearList() = 0;
    virtual void MoveSelectionUp() = 0;
    virtual void MoveSelectionDown() = 0;
    virtual void SelectAllItems() = 0;

    // List primitives the engine does not need.
    virtual void MoveItem(int32_t index, int32_t offset) = 0;
    virtual int32_t GetFocusedItem() = 0;

    // File dialogs.
    virtual bool ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                            bool save) = 0;
    virtual bool RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                               const vchar* filter, const vchar* defaultExtension, uint32_t flags,
                               bool save) = 0;

    // Window life cycle and layout.
    virtual void Create(NativeHandle mainWindow) = 0;
    virtual void ShowControlGroup(int32_t groups, bool show) = 0;
    virtual void ApplyScreenSize(int32_t mode) = 0;
    virtual void Shutdown() = 0;
    virtual void OpenHelp() = 0;
    virtual int32_t GetCurrentTab() = 0;

    // Menu commands, the settings file and the histories of the two boxes.
    virtual void ExportNames() = 0;
    virtual void ExportPaths() = 0;
    virtual void ClearInputText() = 0;
    virtual void ResetSettings() = 0;
    virtual bool GetSettingsPath(vchar* buffer, int32_t size) = 0;
    virtual NativeHandle GetControl(int32_t controlId) = 0;
    virtual void SaveToHistory(int32_t comboId) = 0;
    virtual void LoadFromHistory(int32_t comboId) = 0;
    virtual void DeleteFromHistory(int32_t comboId) = 0;

  protected:
    // The one object is never deleted through the interface.
    ~CInterfaceVexal() = default;
};
