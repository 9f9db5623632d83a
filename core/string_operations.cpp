// The six string-operation transforms. Each works in place on a name buffer of
// kMaxPath units; one that fails leaves the buffer as it was.
#include <cstddef>
#include <cstdint>

#include "core/identifiers.h"
#include "core/rename_engine.h"

namespace {

constexpr vchar kDot = '.';
constexpr vchar kZero = '0';
constexpr vchar kMinus = '-';
// A full-width digit or Latin letter is its half-width partner plus this.
constexpr vchar kFullWidthOffset = 0xFEE0;

// Index of the last dot, where the extension begins; the length of the name
// when it has no dot, so that the stem is then the whole name.
std::size_t StemLength(const vchar* name, std::size_t length) {
    for (std::size_t i = length; i > 0; --i) {
        if (name[i - 1] == kDot) return i - 1;
    }
    return length;
}

// Builds a new name piece by piece. The callers check the total length
// first; Append still never writes past the buffer.
class NameBuilder {
  public:
    void Append(const vchar* text, std::size_t count) {
        for (std::size_t i = 0; i < count && length_ + 1 < kMaxPath; ++i)
            text_[length_++] = text[i];
        text_[length_] = 0;
    }
    void Append(const vchar* text) { Append(text, TextLength(text)); }
    void AppendRepeated(vchar c, std::size_t count) {
        for (std::size_t i = 0; i < count && length_ + 1 < kMaxPath; ++i) text_[length_++] = c;
        text_[length_] = 0;
    }
    void CopyTo(vchar* name) const { CopyText(name, kMaxPath, text_); }

  private:
    vchar text_[kMaxPath] = {};
    std::size_t length_ = 0;
};

bool IsAsciiUpper(vchar c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(vchar c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiDigit(vchar c) { return c >= '0' && c <= '9'; }
bool IsHalfWidthAlnum(vchar c) { return IsAsciiDigit(c) || IsAsciiUpper(c) || IsAsciiLower(c); }
bool IsFullWidthAlnum(vchar c) {
    return c >= kFullWidthOffset && IsHalfWidthAlnum(static_cast<vchar>(c - kFullWidthOffset));
}

vchar ToAsciiLower(vchar c) { return IsAsciiUpper(c) ? static_cast<vchar>(c - 'A' + 'a') : c; }
vchar ToAsciiUpper(vchar c) { return IsAsciiLower(c) ? static_cast<vchar>(c - 'a' + 'A') : c; }
vchar ToHalfWidth(vchar c) {
    return IsFullWidthAlnum(c) ? static_cast<vchar>(c - kFullWidthOffset) : c;
}
vchar ToFullWidth(vchar c) {
    return IsHalfWidthAlnum(c) ? static_cast<vchar>(c + kFullWidthOffset) : c;
}

// Converts every unit of the name, or only those of its stem when the
// extension is to be spared and the name has one. The length never changes.
void ConvertName(vchar* name, bool includeExtension, vchar (*convert)(vchar)) {
    const std::size_t length = TextLength(name);
    const std::size_t end = includeExtension ? length : StemLength(name, length);
    for (std::size_t i = 0; i < end; ++i) name[i] = convert(name[i]);
}

// Decimal digits of a magnitude, exact over the whole 64-bit range.
std::size_t DecimalDigitCount(uint64_t magnitude) {
    std::size_t digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

// The number text of a numbered name: a minus sign for a negative value, then
// as many zeros as the digit count asks for beyond the value's own digits,
// then the digits. A value with more digits than the digit count is written
// whole.
class NumberText {
  public:
    NumberText(int64_t value, int32_t digitCount)
        : negative_(value < 0),
          magnitude_(negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)),
          digits_(DecimalDigitCount(magnitude_)),
          zeros_(digitCount > 0 && static_cast<std::size_t>(digitCount) > digits_
                     ? static_cast<std::size_t>(digitCount) - digits_
                     : 0) {}

    // Counted without building it: a huge digit count must not be written.
    std::size_t Length() const { return (negative_ ? 1 : 0) + zeros_ + digits_; }

    void AppendTo(NameBuilder& builder) const {
        if (negative_) builder.Append(&kMinus, 1);
        builder.AppendRepeated(kZero, zeros_);
        vchar digits[32] = {};
        uint64_t rest = magnitude_;
        for (std::size_t i = digits_; i > 0; --i) {
            digits[i - 1] = static_cast<vchar>(kZero + rest % 10);
            rest /= 10;
        }
        builder.Append(digits, digits_);
    }

  private:
    bool negative_;
    uint64_t magnitude_;
    std::size_t digits_;
    std::size_t zeros_;
};

}  // namespace

// The add text goes in front, or at the back: behind the extension when the
// include-extension box is ticked or the name has no dot, else in front of
// the last dot.
CRenameEngine::StepResult CRenameEngine::ApplyAdd(vchar* name) {
    if (name == nullptr) return StepResult::kSkipped;
    vchar original[kMaxPath] = {};
    CopyText(original, kMaxPath, name);
    vchar addText[kMaxPath] = {};
    ui_->GetControlText(addText, kMaxPath, TextId::kAddText);
    const bool front = ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kAddFront);
    const bool includeExtension =
        ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kAddExt);
    if (IsRefusedText(addText, Wildcards::kNotAllowed)) return StepResult::kSkipped;

    const std::size_t nameLength = TextLength(original);
    const std::size_t addLength = TextLength(addText);
    if (ReachesMaxPath(nameLength + addLength)) return StepResult::kTooLong;
    NameBuilder result;
    if (front) {
        result.Append(addText, addLength);
        result.Append(original, nameLength);
    } else {
        const std::size_t stemLength =
            includeExtension ? nameLength : StemLength(original, nameLength);
        result.Append(original, stemLength);
        result.Append(addText, addLength);
        result.Append(original + stemLength, nameLength - stemLength);
    }
    result.CopyTo(name);
    return StepResult::kApplied;
}

// The number is the row index plus the start number, computed in 64 bits so
// that no sum of two 32-bit values can overflow. A negative value is written
// sign first and then padded: digit count 3 and value -5 give "-005". At the
// back the number always goes in front of the last dot.
CRenameEngine::StepResult CRenameEngine::ApplyNumber(vchar* name, int32_t index) {
    if (name == nullptr) return StepResult::kSkipped;
    vchar original[kMaxPath] = {};
    CopyText(original, kMaxPath, name);
    vchar separator[kMaxPath] = {};
    ui_->GetControlText(separator, kMaxPath, TextId::kSeparator);
    if (IsRefusedText(separator, Wildcards::kNotAllowed)) return StepResult::kSkipped;

    const NumberText number(static_cast<int64_t>(index) + options_.startNumber,
                            options_.digitCount);
    const std::size_t nameLength = TextLength(original);
    const std::size_t separatorLength = TextLength(separator);
    // Checked before the number text is built: a digit count whose zeros
    // would not fit is a name that is too long like any other, and nothing
    // is written. The sum stays far below the range of size_t.
    if (ReachesMaxPath(separatorLength + number.Length() + nameLength)) {
        return StepResult::kTooLong;
    }
    NameBuilder result;
    if (ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kNumberFront)) {
        number.AppendTo(result);
        result.Append(separator, separatorLength);
        result.Append(original, nameLength);
    } else {
        const std::size_t stemLength = StemLength(original, nameLength);
        result.Append(original, stemLength);
        result.Append(separator, separatorLength);
        number.AppendTo(result);
        result.Append(original + stemLength, nameLength - stemLength);
    }
    result.CopyTo(name);
    return StepResult::kApplied;
}

// The case and width transforms convert the whole name when their
// include-extension box is ticked, else only the stem. For the two width
// transforms this is the same choice as for the case transforms: their boxes
// are shown, stored and restored alike, so they act alike.
void CRenameEngine::ApplyBtoS(vchar* name) {
    if (name == nullptr) return;
    ConvertName(name, ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kBtoSExt),
                ToAsciiLower);
}

void CRenameEngine::ApplyStoB(vchar* name) {
    if (name == nullptr) return;
    ConvertName(name, ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kStoBExt),
                ToAsciiUpper);
}

void CRenameEngine::ApplyFtoH(vchar* name) {
    if (name == nullptr) return;
    ConvertName(name, ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kFtoHExt),
                ToHalfWidth);
}

void CRenameEngine::ApplyHtoF(vchar* name) {
    if (name == nullptr) return;
    ConvertName(name, ui_->TestOptionFlag(OptionGroup::kOperationWord, OperationBit::kHtoFExt),
                ToFullWidth);
}
