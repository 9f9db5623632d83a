// CDeferredDialogMessages: a CInterfaceVexal for a pass started from a
// dialog. It forwards every operation to another interface, except that it
// holds the pass's messages and shows them, owned by the dialog, only once
// the pass is over.
//
// A message box runs a message loop. Shown in the middle of a pass (after
// the renames, before the renamed rows are deleted), it would let the user
// change the list through the main window, which a dialog without an owner
// leaves enabled, and the pass would then delete the wrong rows. Held back,
// the message comes when the list is complete and drawn again. Owned by the
// dialog, the box disables the dialog, so no second pass starts meanwhile.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "core/interface_vexal.h"
#include "core/text.h"

class CDeferredDialogMessages final : public CInterfaceVexal {
  public:
    CDeferredDialogMessages(CInterfaceVexal& inner, HWND dialog) : inner_(inner), dialog_(dialog) {}
    ~CDeferredDialogMessages() = default;
    CDeferredDialogMessages(const CDeferredDialogMessages&) = delete;
    CDeferredDialogMessages& operator=(const CDeferredDialogMessages&) = delete;

    // The one operation that is not forwarded: the message is held.
    void ShowMessage(const vchar* caption, const vchar* text) override;
    // Shows the held messages in order, each in a box owned by the dialog,
    // and forgets them.
    void ShowHeldMessages();

    int32_t SetControlText(const vchar* text, int32_t textId) override {
        return inner_.SetControlText(text, textId);
    }
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
        return inner_.GetControlText(buffer, size, textId);
    }
    int32_t GetOptionFlags(int32_t group) override { return inner_.GetOptionFlags(group); }
    bool TestOptionFlag(int32_t group, uint32_t mask) override {
        return inner_.TestOptionFlag(group, mask);
    }
    void ReadOptionControls() override { inner_.ReadOptionControls(); }

    void AddDirectory() override { inner_.AddDirectory(); }
    void AddFiles() override { inner_.AddFiles(); }
    void DeleteSelectedItems() override { inner_.DeleteSelectedItems(); }
    void ClearList() override { inner_.ClearList(); }
    void MoveSelectionUp() override { inner_.MoveSelectionUp(); }
    void MoveSelectionDown() override { inner_.MoveSelectionDown(); }
    void SelectAllItems() override { inner_.SelectAllItems(); }

    int32_t GetItemCount() override { return inner_.GetItemCount(); }
    void SetListRedraw(bool on) override { inner_.SetListRedraw(on); }
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override {
        return inner_.GetItemText(index, column, buffer, size);
    }
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override {
        inner_.InsertItem(index, directory, name);
    }
    void MoveItem(int32_t index, int32_t offset) override { inner_.MoveItem(index, offset); }
    void DeleteItem(int32_t index) override { inner_.DeleteItem(index); }
    int32_t GetFocusedItem() override { return inner_.GetFocusedItem(); }
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        return inner_.RenameFile(oldName, newName, directory);
    }

    bool ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                    bool save) override {
        return inner_.ChooseFile(buffer, size, fileOffset, title, save);
    }
    bool RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                       const vchar* filter, const vchar* defaultExtension, uint32_t flags,
                       bool save) override {
        return inner_.RunFileDialog(buffer, size, fileOffset, title, filter, defaultExtension,
                                    flags, save);
    }

    void Create(NativeHandle mainWindow) override { inner_.Create(mainWindow); }
    void ShowControlGroup(int32_t groups, bool show) override {
        inner_.ShowControlGroup(groups, show);
    }
    void ApplyScreenSize(int32_t mode) override { inner_.ApplyScreenSize(mode); }
    void Shutdown() override { inner_.Shutdown(); }
    void OpenHelp() override { inner_.OpenHelp(); }

    int32_t GetCurrentTab() override { return inner_.GetCurrentTab(); }
    void ExportNames() override { inner_.ExportNames(); }
    void ExportPaths() override { inner_.ExportPaths(); }
    void ClearInputText() override { inner_.ClearInputText(); }
    void ResetSettings() override { inner_.ResetSettings(); }
    bool GetSettingsPath(vchar* buffer, int32_t size) override {
        return inner_.GetSettingsPath(buffer, size);
    }
    NativeHandle GetControl(int32_t controlId) override { return inner_.GetControl(controlId); }
    void SaveToHistory(int32_t comboId) override { inner_.SaveToHistory(comboId); }
    void LoadFromHistory(int32_t comboId) override { inner_.LoadFromHistory(comboId); }
    void DeleteFromHistory(int32_t comboId) override { inner_.DeleteFromHistory(comboId); }

  private:
    struct HeldMessage {
        vstring caption;
        vstring text;
    };

    CInterfaceVexal& inner_;
    const HWND dialog_;
    std::vector<HeldMessage> held_;
};
