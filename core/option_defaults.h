// The defaults of the options and input texts of the three pages: what a
// settings file without the key reads as, what "設定を初期化" puts back, and
// what every vexal-cli request starts from.
#pragma once

#include <cstdint>

#include "core/identifiers.h"
#include "core/option_values.h"
#include "core/text.h"

namespace OptionDefault {

// No box of the replace page is ticked.
inline constexpr uint32_t kReplaceWord = 0;
// Only the two "前方" radios are ticked: the text and the number go in front.
inline constexpr uint32_t kOperationWord = OperationBit::kAddFront | OperationBit::kNumberFront;
// The regular-expression page replaces every match; nothing else is ticked.
inline constexpr uint32_t kRegexWord = RegexBit::kReplaceAll;

struct TextDefault {
    int32_t textId;  // TextId
    const vchar* text;
};

// The eight input texts of the three pages.
inline constexpr TextDefault kTexts[] = {
    {TextId::kFindText, VX_T("")},     {TextId::kReplacement, VX_T("")},
    {TextId::kAddText, VX_T("")},      {TextId::kSeparator, VX_T("")},
    {TextId::kStartNumber, VX_T("1")}, {TextId::kDigitCount, VX_T("3")},
    {TextId::kRegexPattern, VX_T("")}, {TextId::kRegexReplacement, VX_T("")},
};

// The default of the input text textId; the empty text for any other id.
constexpr const vchar* Text(int32_t textId) {
    for (const TextDefault& entry : kTexts) {
        if (entry.textId == textId) return entry.text;
    }
    return VX_T("");
}

// The number that a text of decimal digits stands for.
constexpr int32_t DecimalValue(const vchar* digits) {
    int32_t value = 0;
    for (; *digits != 0; ++digits) value = value * 10 + static_cast<int32_t>(*digits - '0');
    return value;
}

// The numbering starts at 1 with 3 digits.
inline constexpr int32_t kStartNumber = DecimalValue(Text(TextId::kStartNumber));
inline constexpr int32_t kDigitCount = DecimalValue(Text(TextId::kDigitCount));

// All five together.
inline constexpr OptionValues kValues = {kReplaceWord, kOperationWord, kStartNumber, kDigitCount,
                                         kRegexWord};

// True when the box or radio of `bit` in the word of `group` (an
// OptionGroup) is ticked by default.
constexpr bool IsTicked(int32_t group, uint32_t bit) { return kValues.Test(group, bit); }

}  // namespace OptionDefault
