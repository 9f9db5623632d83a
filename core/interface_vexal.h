// CInterfaceVexal: everything the rename engine needs from the outside world.
//
// The engine never touches a window, a control or the file system itself; it
// reaches the user's inputs, the file list, the preview fields, message boxes
// and the rename on disk only through these 38 operations. The Windows front
// end implements them in CInterfaceGUI, vexal-cli in an in-memory list.
//
// The declaration order is fixed (it is also the order of the virtual table).
// The first 28 are pure; the last ten have default bodies, and the engine calls
// none of those ten. A new operation is also forwarded by CForwardingInterface
// (core/forwarding_interface.h) and gets a row in its test's table: with a
// default body, nothing else would notice a decorator that skips it.
#pragma once

#include <cstdint>

#include "core/text.h"

// An opaque handle of the front end's own (a window handle on Windows). The
// core never looks inside one.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

class CInterfaceVexal {
  public:
    // Text fields (text identifiers of core/identifiers.h).
    virtual int32_t SetControlText(const vchar* text, int32_t textId) = 0;
    // Copies at most size - 1 units and a terminator; returns the units copied.
    virtual int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) = 0;
    // A modal message with one OK button; returns once the user dismissed it.
    virtual void ShowMessage(const vchar* caption, const vchar* text) = 0;

    // Options, as of the last ReadOptionControls.
    virtual int32_t GetOptionFlags(int32_t group) = 0;
    virtual bool TestOptionFlag(int32_t group, uint32_t mask) = 0;
    virtual void ReadOptionControls() = 0;

    // User commands of the list area.
    virtual void AddDirectory() = 0;
    virtual void AddFiles() = 0;
    virtual void DeleteSelectedItems() = 0;
    virtual void ClearList() = 0;
    virtual void MoveSelectionUp() = 0;
    virtual void MoveSelectionDown() = 0;
    virtual void SelectAllItems() = 0;

    // List primitives. Column 0 is the name, column 1 the directory, which
    // always ends with the platform's separator.
    virtual int32_t GetItemCount() = 0;
    virtual void SetListRedraw(bool on) = 0;
    virtual int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) = 0;
    virtual void InsertItem(int32_t index, const vchar* directory, const vchar* name) = 0;
    virtual void MoveItem(int32_t index, int32_t offset) = 0;
    virtual void DeleteItem(int32_t index) = 0;
    virtual int32_t GetFocusedItem() = 0;
    // Renames directory+oldName to directory+newName without ever overwriting;
    // true only when the file system reported success. Does not touch the list.
    virtual bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) = 0;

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

    // The ten operations with default bodies.
    virtual int32_t GetCurrentTab() { return -1; }
    virtual void ExportNames() {}
    virtual void ExportPaths() {}
    virtual void ClearInputText() {}
    virtual void ResetSettings() {}
    virtual bool GetSettingsPath(vchar* /*buffer*/, int32_t /*size*/) { return false; }
    virtual NativeHandle GetControl(int32_t /*controlId*/) { return kNoHandle; }
    virtual void SaveToHistory(int32_t /*comboId*/) {}
    virtual void LoadFromHistory(int32_t /*comboId*/) {}
    virtual void DeleteFromHistory(int32_t /*comboId*/) {}

  protected:
    // The one object is never deleted through the interface.
    ~CInterfaceVexal() = default;
};
