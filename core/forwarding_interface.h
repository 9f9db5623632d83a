// CForwardingInterface: a CInterfaceVexal that passes every operation on to
// another interface. A decorator (messages held back for a dialog, timed
// calls, a journal of renames) derives from it and overrides only the
// operations it changes, so none of the others can fall back on a default
// body of CInterfaceVexal by being forgotten.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/interface_vexal.h"
#include "core/text.h"

// Holds a reference to one inner interface and answers each call by making the same call there,
// with the same arguments and the inner result. It keeps no state of its own, so decorators can be
// stacked: a call passes through each layer until one handles it without passing it on. The build
// check below notices only pure operations; one that has a default body in CInterfaceVexal must be
// added here by hand, or calls to it would stop at that default.
class CForwardingInterface : public CInterfaceVexal {
  public:
    // The inner interface is borrowed, not owned: it must outlive this object. Nothing is called
    // on it during construction.
    explicit CForwardingInterface(CInterfaceVexal& inner) : inner_(inner) {}
    // Not copyable, so a decorator that holds state, such as held-back messages, cannot be split
    // into two objects that share one inner interface.
    CForwardingInterface(const CForwardingInterface&) = delete;
    CForwardingInterface& operator=(const CForwardingInterface&) = delete;

    int32_t SetControlText(const vchar* text, int32_t textId) override {
        return inner_.SetControlText(text, textId);
    }
    // The buffer goes through untouched, so the inner interface alone decides how size is applied
    // and what the return value means.
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
        return inner_.GetControlText(buffer, size, textId);
    }
    void ShowMessage(const vchar* caption, const vchar* text) override {
        inner_.ShowMessage(caption, text);
    }

    int32_t GetOptionFlags(int32_t group) override { return inner_.GetOptionFlags(group); }
    // Asks the inner interface directly instead of going through GetOptionFlags. A decorator that
    // changes the flags must override both, or the two would give different answers.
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

    // Asked afresh on each call and never cached here, so the count cannot fall behind after an
    // insert or delete made directly on the inner interface.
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
    // The inner result is returned as it is, so a decorator that overrides this must also pass on
    // failure for its caller to see it.
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        return inner_.RenameFile(oldName, newName, directory);
    }

    // Goes to the inner ChooseFile, not to RunFileDialog of this object. If the inner one opens
    // its dialog through its own RunFileDialog, an override of that in a decorator is not reached.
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
    // Shuts down the inner interface only; this object has nothing to release and still forwards
    // afterwards.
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

  protected:
    // Protected, so outside code cannot destroy a decorator through this type. The inner interface
    // is left alive.
    ~CForwardingInterface() = default;

    // The interface the operations go to, for a decorator's own overrides.
    CInterfaceVexal& Inner() { return inner_; }

  private:
    // Bound once in the constructor and never rebound, so the forwarding calls need no null check.
    CInterfaceVexal& inner_;
};

// A new pure operation of CInterfaceVexal that is not forwarded here stops
// the build at this line instead of in each decorator.
static_assert(!std::is_abstract_v<CForwardingInterface>,
              "CForwardingInterface must forward every operation of CInterfaceVexal");
