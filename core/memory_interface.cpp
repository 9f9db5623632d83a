/*
 * Keeps everything a front end would show or hold in plain members, so that the engine can run
 * without a window. Option values travel in two steps: setters fill the control copies, and
 * ReadOptionControls moves them, masked, into options_, which both flag queries read. Text goes
 * out through CopyOut, which bounds it to the caller's buffer, and rows come from list_. Messages,
 * redraw switches and rename requests are appended to logs in call order.
 */
#include "core/memory_interface.h"

#include <cstddef>

#include "core/identifiers.h"

namespace {

// Bits that a check box or radio button can set: everything above them is
// always clear, as in the window.
constexpr uint32_t kReplaceWordBits = 0x000F;
constexpr uint32_t kOperationWordBits = 0x1FFF;
constexpr uint32_t kRegexWordBits = 0x000F;

// The text identifiers 101 to 108 map onto fields_[0] to fields_[7].
constexpr int32_t kFirstFieldId = TextId::kFindText;
constexpr int32_t kLastFieldId = TextId::kRegexReplacement;

bool IsFieldId(int32_t textId) { return textId >= kFirstFieldId && textId <= kLastFieldId; }

// Call only after IsFieldId: 101 gives slot 0 and 108 slot 7, but a smaller identifier would wrap
// round to a huge index.
std::size_t FieldSlot(int32_t textId) { return static_cast<std::size_t>(textId - kFirstFieldId); }

// Copies at most size - 1 units of text and a terminator; returns the units
// copied. A buffer of no room gets nothing.
int32_t CopyOut(vchar* buffer, int32_t size, vstring_view text) {
    // A size of 0 must stop here, since size - 1 would be cast to a huge limit below.
    if (buffer == nullptr || size <= 0) return 0;
    std::size_t n = text.size();
    // With size 4, "abcdef" is cut to 3 units, the terminator goes to buffer[3] and 3 is returned.
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    text.copy(buffer, n);
    buffer[n] = 0;
    return static_cast<int32_t>(n);
}

}  // namespace

void CMemoryInterface::SetField(int32_t textId, const vstring& text) {
    if (IsFieldId(textId)) fields_[FieldSlot(textId)] = text;
}

vstring CMemoryInterface::Field(int32_t textId) const {
    return IsFieldId(textId) ? fields_[FieldSlot(textId)] : vstring();
}

int32_t CMemoryInterface::SetControlText(const vchar* text, int32_t textId) {
    if (text == nullptr) return 0;
    if (textId == TextId::kBeforePreview) {
        beforePreview_ = text;
    } else if (textId == TextId::kAfterPreview) {
        afterPreview_ = text;
    } else if (IsFieldId(textId)) {
        fields_[FieldSlot(textId)] = text;
    } else {
        // An unknown identifier stores nothing and gets the same 0 as null text.
        return 0;
    }
    return 1;
}

int32_t CMemoryInterface::GetControlText(vchar* buffer, int32_t size, int32_t textId) {
    // The preview fields are written by the engine and never read back.
    if (!IsFieldId(textId)) return 0;
    return CopyOut(buffer, size, fields_[FieldSlot(textId)]);
}

void CMemoryInterface::ShowMessage(const vchar* caption, const vchar* text) {
    // Null becomes an empty string, so the call still leaves an entry.
    messages_.push_back(
        {caption != nullptr ? caption : vstring(), text != nullptr ? text : vstring()});
}

int32_t CMemoryInterface::GetOptionFlags(int32_t group) { return options_.Group(group); }

bool CMemoryInterface::TestOptionFlag(int32_t group, uint32_t mask) {
    return options_.Test(group, mask);
}

void CMemoryInterface::ReadOptionControls() {
    options_.replaceWord = controlReplaceWord_ & kReplaceWordBits;
    options_.operationWord = controlOperationWord_ & kOperationWordBits;
    // The two numbers are taken over as they are; only the three words are masked.
    options_.startNumber = controlStartNumber_;
    options_.digitCount = controlDigitCount_;
    options_.regexWord = controlRegexWord_ & kRegexWordBits;
}

void CMemoryInterface::SetListRedraw(bool on) {
    listRedrawOn_ = on;
    redrawCalls_.push_back(on);
}

int32_t CMemoryInterface::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    // CMemoryList::Row does not check its index, so the range is tested first.
    if (index < 0 || index >= list_.Count()) return 0;
    const ListRowView row = list_.Row(index);
    switch (column) {
        case ListColumn::kName:
            return CopyOut(buffer, size, row.name);
        case ListColumn::kDirectory:
            return CopyOut(buffer, size, row.directory);
        default:
            return 0;
    }
}

void CMemoryInterface::InsertItem(int32_t index, const vchar* directory, const vchar* name) {
    if (directory == nullptr || name == nullptr) return;
    list_.Insert(index, directory, name);
}

void CMemoryInterface::MoveItem(int32_t index, int32_t offset) { list_.Move(index, offset); }

void CMemoryInterface::DeleteItem(int32_t index) { list_.Delete(index); }

int32_t CMemoryInterface::GetFocusedItem() const {
    // Deletions leave focusedItem_ unchanged, so it is checked against the current count: 4 with
    // three rows left gives -1.
    return focusedItem_ >= 0 && focusedItem_ < list_.Count() ? focusedItem_ : -1;
}

bool CMemoryInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                  const vchar* directory) {
    if (oldName == nullptr || newName == nullptr || directory == nullptr) return false;
    // Recorded before the result is decided, so refused renames are logged too. The callback gets
    // a reference into this vector and must not clear it while using that.
    renameRequests_.push_back({oldName, newName, directory});
    return renameResult_ ? renameResult_(renameRequests_.back()) : true;
}

CFileDates* CMemoryInterface::FileDates() { return fileDates_; }
