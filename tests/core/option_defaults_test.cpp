// The defaults of the two pages' options and texts, which the window's
// settings file, its reset command and vexal-cli all take from one table.
#include "core/option_defaults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::ToUtf8;

// A text id and the default text expected for it, in UTF-8.
struct TextCase {
    int32_t textId;
    const char* expected;
};

// Shows the id and the quoted text when a case fails.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "text " << c.textId << " -> " << vexal_test::Quoted(c.expected);
}

// Runs once for each text id in the table below.
class DefaultTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DefaultTextTest, IsTheFreshWindowsText) {
    // The table holds its texts in the program's own string type, so they are converted to UTF-8
    // before the comparison.
    EXPECT_EQ(GetParam().expected, ToUtf8(OptionDefault::Text(GetParam().textId)));
}

// The start number and the digit count appear here as the text of their edit fields.
// OptionDefaultNumbers checks the same two defaults as integers, so a change to either has to be
// made in both forms.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultTextTest,
    ::testing::Values(TextCase{TextId::kFindText, ""}, TextCase{TextId::kReplacement, ""},
                      TextCase{TextId::kAddText, ""}, TextCase{TextId::kSeparator, ""},
                      TextCase{TextId::kStartNumber, "1"}, TextCase{TextId::kDigitCount, "3"},
                      TextCase{TextId::kRegexPattern, ""}, TextCase{TextId::kRegexReplacement, ""},
                      // Not an input text: nothing to default to.
                      TextCase{TextId::kAfterPreview, ""}));

// The numeric constants must agree with the texts "1" and "3" above, or a front end that reads the
// text and one that reads the number would start with different numbering.
TEST(OptionDefaultNumbers, AreTheValuesOfTheirTexts) {
    EXPECT_EQ(1, OptionDefault::kStartNumber);
    EXPECT_EQ(3, OptionDefault::kDigitCount);
}

TEST(OptionDefaultValues, HoldTheTwoWordsAndTheTwoNumbers) {
    EXPECT_EQ(0u, OptionDefault::kValues.replaceWord);
    // 0xC0 is 0x40 | 0x80, the bits for adding in front and numbering in front. Neither enables a
    // step, so a fresh set of options has a position chosen but no operation ticked.
    EXPECT_EQ(0xC0u, OptionDefault::kValues.operationWord) << "the two front radios";
    EXPECT_EQ(1, OptionDefault::kValues.startNumber);
    EXPECT_EQ(3, OptionDefault::kValues.digitCount);
    // Compares the whole word, so any further regex option set by default would fail here as well.
    EXPECT_EQ(RegexBit::kReplaceAll, OptionDefault::kValues.regexWord);
}

// One option bit, the group whose word holds it, and whether it is set by default.
struct TickCase {
    int32_t group;
    uint32_t bit;
    bool ticked;
};

// Prints the group beside the bit, as the same bit value can mean different options in different
// groups.
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << "group " << c.group << ", bit " << vexal_test::HexBits(c.bit)
        << (c.ticked ? " -> ticked" : " -> clear");
}

// Runs once for each option bit in the table below.
class DefaultTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(DefaultTickTest, TicksOnlyTheFrontRadios) {
    // IsTicked needs the group to choose the word before it tests the bit. Three cases expect
    // true: the two front bits of the operation word and replace-all in the regex word.
    EXPECT_EQ(GetParam().ticked, OptionDefault::IsTicked(GetParam().group, GetParam().bit));
}

// Short names for the three word groups, to keep the table below readable.
constexpr int32_t kReplace = OptionGroup::kReplaceWord;
constexpr int32_t kOperation = OptionGroup::kOperationWord;
constexpr int32_t kRegex = OptionGroup::kRegexWord;

// The case that pairs the replace group with kAddFront guards the choice of word: 0x40 is set in
// the operation word, so a lookup that ignored the group would answer true.
INSTANTIATE_TEST_SUITE_P(Table, DefaultTickTest,
                         ::testing::Values(TickCase{kReplace, ReplaceBit::kCaseSensitive, false},
                                           TickCase{kReplace, ReplaceBit::kExcludeExtension, false},
                                           TickCase{kReplace, ReplaceBit::kWildcards, false},
                                           TickCase{kReplace, ReplaceBit::kRemoveFromList, false},
                                           TickCase{kOperation, OperationBit::kAdd, false},
                                           TickCase{kOperation, OperationBit::kNumber, false},
                                           TickCase{kOperation, OperationBit::kBtoS, false},
                                           TickCase{kOperation, OperationBit::kHtoF, false},
                                           TickCase{kOperation, OperationBit::kAddFront, true},
                                           TickCase{kOperation, OperationBit::kNumberFront, true},
                                           TickCase{kOperation, OperationBit::kAddExt, false},
                                           TickCase{kOperation, OperationBit::kHtoFExt, false},
                                           // The replace word's bits share numbers with the
                                           // operation word's: 0x40 is no replace option.
                                           TickCase{kReplace, OperationBit::kAddFront, false},
                                           // The regex page replaces every match by default.
                                           TickCase{kRegex, RegexBit::kReplaceAll, true},
                                           TickCase{kRegex, RegexBit::kCaseSensitive, false},
                                           TickCase{kRegex, RegexBit::kExcludeExtension, false},
                                           TickCase{kRegex, RegexBit::kRemoveFromList, false}));

}  // namespace
