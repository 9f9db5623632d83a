// CTimingInterface: a CEngineInterface that forwards every operation to the
// real front end and adds up the time spent in the ones that do the work of
// a pass: renaming on disk, reading rows, appending and deleting rows.
//
// An engine built on it runs the very same pass as the program's own engine
// (the same CInterfaceGUI, the same list view), so the phases can be told
// apart without touching the engine or the front end.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/engine_interface.h"
#include "core/forwarding_interface.h"

// Time and number of calls of one kind of operation.
struct CallTime {
    int64_t ticks = 0;
    int64_t calls = 0;
    double Seconds() const;
};

class CTimingInterface final : public CForwardingInterface {
  public:
    explicit CTimingInterface(CEngineInterface& target) : CForwardingInterface(target) {}

    CallTime renames;  // RenameFile
    CallTime reads;    // GetItemText
    CallTime inserts;  // InsertItem
    CallTime deletes;  // DeleteItem
    void Reset() { renames = reads = inserts = deletes = CallTime{}; }
    // When set, RenameFile reports success without touching the disk, so that
    // a pass shows the list's own cost.
    bool stubRenames = false;

    // The timed operations; every other one is forwarded untimed.
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override;
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override;
    void DeleteItem(int32_t index) override;
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;
};

// The performance counter, in ticks, and its ticks per second.
int64_t Ticks();
double TicksPerSecond();
