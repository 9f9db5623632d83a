// CTimingInterface: a CInterfaceVexal that forwards every operation to the
// real front end and adds up the time spent in the ones that do the work of
// a pass: renaming on disk, reading rows, appending and deleting rows.
//
// An engine built on it runs the very same pass as the program's own engine
// (the same CInterfaceGUI, the same list view), so the phases can be told
// apart without touching the engine or the front end.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/interface_vexal.h"

// Time and number of calls of one kind of operation.
struct CallTime {
    int64_t ticks = 0;
    int64_t calls = 0;
    double Seconds() const;
};

class CTimingInterface final : public CInterfaceVexal {
  public:
    explicit CTimingInterface(CInterfaceVexal& target) : target_(target) {}

    CallTime renames;  // RenameFile
    CallTime reads;    // GetItemText
    CallTime inserts;  // InsertItem
    CallTime deletes;  // DeleteItem
    void Reset() { renames = reads = inserts = deletes = CallTime{}; }

    int32_t SetControlText(const vchar* text, int32_t textId) override;
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override;
    void ShowMessage(const vchar* caption, const vchar* text) override;
    int32_t GetOptionFlags(int32_t group) override;
    bool TestOptionFlag(int32_t group, uint32_t mask) override;
    void ReadOptionControls() override;
    void AddDirectory() override;
    void AddFiles() override;
    void DeleteSelectedItems() override;
    void ClearList() override;
    void MoveSelectionUp() override;
    void MoveSelectionDown() override;
    void SelectAllItems() override;
    int32_t GetItemCount() override;
    void SetListRedraw(bool on) override;
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override;
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override;
    void MoveItem(int32_t index, int32_t offset) override;
    void DeleteItem(int32_t index) override;
    int32_t GetFocusedItem() override;
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;
    bool ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                    bool save) override;
    bool RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                       const vchar* filter, const vchar* defaultExtension, uint32_t flags,
                       bool save) override;
    void Create(NativeHandle mainWindow) override;
    void ShowControlGroup(int32_t groups, bool show) override;
    void ApplyScreenSize(int32_t mode) override;
    void Shutdown() override;
    void OpenHelp() override;
    int32_t GetCurrentTab() override;
    void ExportNames() override;
    void ExportPaths() override;
    void ClearInputText() override;
    void ResetSettings() override;
    bool GetSettingsPath(vchar* buffer, int32_t size) override;
    NativeHandle GetControl(int32_t controlId) override;
    void SaveToHistory(int32_t comboId) override;
    void LoadFromHistory(int32_t comboId) override;
    void DeleteFromHistory(int32_t comboId) override;

  private:
    CInterfaceVexal& target_;
};

// The performance counter, in ticks, and its ticks per second.
int64_t Ticks();
double TicksPerSecond();
