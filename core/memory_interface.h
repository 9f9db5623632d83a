// CMemoryInterface: a complete CEngineInterface without any window.
//
// Its "controls" are plain values: the eight text fields, the two preview
// fields and the five option values. As in the window, what the user set
// reaches GetOptionFlags and TestOptionFlag only through ReadOptionControls.
// The list is a CMemoryList. Messages are recorded in order; RenameFile only
// records the request and answers with the result the owner chose, so that
// vexal-cli (which renames real files) and the tests override what they need.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/engine_interface.h"
#include "core/memory_list.h"
#include "core/option_values.h"
#include "core/text.h"

struct ShownMessage {
    vstring caption;
    vstring text;
};

struct RenameRequest {
    vstring oldName;
    vstring newName;
    vstring directory;
};

class CMemoryInterface : public CEngineInterface {
  public:
    CMemoryInterface() = default;
    virtual ~CMemoryInterface() = default;

    // --- What a user would set in the controls. ---
    // ReadOptionControls keeps only the bits a check box or radio button can
    // set (0xF of the replace and regex words, 0x1FFF of the operation word).
    void SetReplaceControls(uint32_t replaceWord) { controlReplaceWord_ = replaceWord; }
    void SetRegexControls(uint32_t regexWord) { controlRegexWord_ = regexWord; }
    void SetOperationControls(uint32_t operationWord) { controlOperationWord_ = operationWord; }
    void SetStartNumberControl(int32_t value) { controlStartNumber_ = value; }
    void SetDigitCountControl(int32_t value) { controlDigitCount_ = value; }
    // The text of a text field by text identifier (101 to 108).
    void SetField(int32_t textId, const vstring& text);
    vstring Field(int32_t textId) const;
    // The two preview fields (text identifiers 1 and 2), as last set.
    const vstring& BeforePreview() const { return beforePreview_; }
    const vstring& AfterPreview() const { return afterPreview_; }

    // Where the date tokens of a name template read a file's dates; none
    // (nullptr, the default) gives every such token no date. The caller
    // keeps the object alive while it is set.
    void SetFileDates(CFileDates* dates) { fileDates_ = dates; }

    CMemoryList& List() { return list_; }
    const CMemoryList& List() const { return list_; }
    void SetFocusedItem(int32_t index) { focusedItem_ = index; }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    const std::vector<RenameRequest>& RenameRequests() const { return renameRequests_; }
    // Forgets the recorded messages, rename requests and SetListRedraw calls.
    void ClearRecords() {
        messages_.clear();
        renameRequests_.clear();
        redrawCalls_.clear();
    }
    // Decides the result of RenameFile; by default every rename succeeds.
    void SetRenameResult(std::function<bool(const RenameRequest&)> result) {
        renameResult_ = std::move(result);
    }
    bool ListRedrawOn() const { return listRedrawOn_; }
    // Every SetListRedraw argument, in call order.
    const std::vector<bool>& RedrawCalls() const { return redrawCalls_; }

    // --- CEngineInterface ---
    int32_t SetControlText(const vchar* text, int32_t textId) override;
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override;
    void ShowMessage(const vchar* caption, const vchar* text) override;
    int32_t GetOptionFlags(int32_t group) override;
    bool TestOptionFlag(int32_t group, uint32_t mask) override;
    void ReadOptionControls() override;
    int32_t GetItemCount() override { return list_.Count(); }
    void SetListRedraw(bool on) override;
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override;
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override;
    void DeleteItem(int32_t index) override;
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;
    CFileDates* FileDates() override;

    // --- The list's other primitives, as the window has them ---
    void ClearList() { list_.Clear(); }
    void MoveItem(int32_t index, int32_t offset);
    // The focused row, or -1 when none is focused or the row is gone.
    int32_t GetFocusedItem() const;

  private:
    // Control state, as the user left it.
    uint32_t controlReplaceWord_ = 0;
    uint32_t controlOperationWord_ = 0;
    int32_t controlStartNumber_ = 0;
    int32_t controlDigitCount_ = 0;
    uint32_t controlRegexWord_ = 0;
    // Values as of the last ReadOptionControls.
    OptionValues options_;

    vstring fields_[8];  // text identifiers 101 to 108
    vstring beforePreview_;
    vstring afterPreview_;
    CMemoryList list_;
    int32_t focusedItem_ = -1;
    bool listRedrawOn_ = true;
    std::vector<bool> redrawCalls_;
    std::vector<ShownMessage> messages_;
    std::vector<RenameRequest> renameRequests_;
    std::function<bool(const RenameRequest&)> renameResult_;
    CFileDates* fileDates_ = nullptr;
};
