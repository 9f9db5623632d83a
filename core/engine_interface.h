// CEngineInterface: everything the rename core needs from the outside world.
//
// The engine never touches a window, a control or the file system itself; it
// reaches the user's texts and options, the rows of the file list, message
// boxes, the rename on disk and the files' dates only through these thirteen
// operations. The
// window implements them in CInterfaceGUI (through CInterfaceVexal, which adds
// the window's own commands), vexal-cli and the tests in CMemoryInterface. A
// new operation is also forwarded by CForwardingInterface
// (core/forwarding_interface.h) and gets a row in its test's table.
#pragma once

#include <cstdint>

#include "core/text.h"

class CFileDates;

class CEngineInterface {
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

    // The rows of the list. Column 0 is the name, column 1 the directory,
    // which always ends with the platform's separator.
    virtual int32_t GetItemCount() = 0;
    virtual void SetListRedraw(bool on) = 0;
    virtual int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) = 0;
    virtual void InsertItem(int32_t index, const vchar* directory, const vchar* name) = 0;
    virtual void DeleteItem(int32_t index) = 0;
    // Renames directory+oldName to directory+newName without ever overwriting;
    // true only when the file system reported success. Does not touch the list.
    virtual bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) = 0;

    // Where the date tokens of the regex page's template read a file's dates
    // (core/file_dates.h); nullptr gives every such token no date, and its
    // rows are left alone. The object outlives the pass that asks for it.
    virtual CFileDates* FileDates() { return nullptr; }

  protected:
    // An interface object is never deleted through this base.
    ~CEngineInterface() = default;
};
