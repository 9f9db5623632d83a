// CForwardingInterface: a CEngineInterface that passes every operation on to
// another interface. A decorator (messages held back for a dialog, timed
// calls, a journal of renames) derives from it and overrides only the
// operations it changes; every other one reaches the inner interface.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/engine_interface.h"
#include "core/text.h"

class CForwardingInterface : public CEngineInterface {
  public:
    explicit CForwardingInterface(CEngineInterface& inner) : inner_(inner) {}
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

    int32_t GetItemCount() override { return inner_.GetItemCount(); }
    void SetListRedraw(bool on) override { inner_.SetListRedraw(on); }
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override {
        return inner_.GetItemText(index, column, buffer, size);
    }
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override {
        inner_.InsertItem(index, directory, name);
    }
    void DeleteItem(int32_t index) override { inner_.DeleteItem(index); }
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        return inner_.RenameFile(oldName, newName, directory);
    }
    CFileDates* FileDates() override { return inner_.FileDates(); }

  protected:
    // Protected, so outside code cannot destroy a decorator through this type. The inner interface
    // is left alive.
    ~CForwardingInterface() = default;

    // The interface the operations go to, for a decorator's own overrides.
    CEngineInterface& Inner() { return inner_; }

  private:
    CEngineInterface& inner_;
};

// A new pure operation of CEngineInterface that is not forwarded here stops
// the build at this line instead of in each decorator.
static_assert(!std::is_abstract_v<CForwardingInterface>,
              "CForwardingInterface must forward every operation of CEngineInterface");
