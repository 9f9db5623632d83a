// The option values a front end sets from its controls: a bit of the word
// that a group tests, and the two numbers.
#include "core/option_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/identifiers.h"

namespace {

struct BitsCase {
    const char* name;
    int32_t group;
    uint32_t mask;
    bool on;
    uint32_t replaceWord;  // the words afterwards, both starting at 0x0F0
    uint32_t operationWord;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const BitsCase& c, std::ostream* os) { *os << c.name; }
};

class SetBitsTest : public ::testing::TestWithParam<BitsCase> {};

TEST_P(SetBitsTest, ChangesOnlyTheMaskOfTheWordTheGroupTests) {
    const BitsCase& c = GetParam();
    OptionValues values{0x0F0, 0x0F0, 5, 6};
    values.SetBits(c.group, c.mask, c.on);
    EXPECT_EQ(c.replaceWord, values.replaceWord);
    EXPECT_EQ(c.operationWord, values.operationWord);
    EXPECT_EQ(c.on, values.Test(c.group, c.mask));
    EXPECT_EQ(5, values.startNumber);
    EXPECT_EQ(6, values.digitCount);
}

TEST(OptionValues, RegexGroupReadsAndSetsTheRegexWord) {
    OptionValues values{0x0F0, 0x0F0, 5, 6, 0x0F0};
    values.SetBits(OptionGroup::kRegexWord, 0x101, true);
    EXPECT_EQ(0x1F1, values.Group(OptionGroup::kRegexWord));
    EXPECT_TRUE(values.Test(OptionGroup::kRegexWord, 0x100));
    EXPECT_FALSE(values.Test(OptionGroup::kReplaceWord, 0x100));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SetBitsTest,
    ::testing::Values(
        BitsCase{"replace_set", OptionGroup::kReplaceWord, 0x101, true, 0x1F1, 0x0F0},
        BitsCase{"replace_clear", OptionGroup::kReplaceWord, 0x011, false, 0x0E0, 0x0F0},
        BitsCase{"operation_set", OptionGroup::kOperationWord, 0x101, true, 0x0F0, 0x1F1},
        BitsCase{"operation_clear", OptionGroup::kOperationWord, 0x011, false, 0x0F0, 0x0E0},
        // As Test reads it: every group but 0 is the operation word.
        BitsCase{"start_number_group", OptionGroup::kStartNumber, 0x001, true, 0x0F0, 0x0F1},
        BitsCase{"unknown_group", -1, 0x010, false, 0x0F0, 0x0E0},
        // The regex word is a word of its own: the other two stay as they are.
        BitsCase{"regex_set", OptionGroup::kRegexWord, 0x101, true, 0x0F0, 0x0F0}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    int32_t group;
    int32_t startNumber;  // afterwards, both starting at 5 and 6
    int32_t digitCount;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class SetNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SetNumberTest, SetsOnlyTheNumberOfItsGroup) {
    const NumberCase& c = GetParam();
    OptionValues values{0x3, 0x4, 5, 6};
    values.SetNumber(c.group, 42);
    EXPECT_EQ(c.startNumber, values.startNumber);
    EXPECT_EQ(c.digitCount, values.digitCount);
    EXPECT_EQ(0x3u, values.replaceWord);
    EXPECT_EQ(0x4u, values.operationWord);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SetNumberTest,
    ::testing::Values(NumberCase{"start_number", OptionGroup::kStartNumber, 42, 6},
                      NumberCase{"digit_count", OptionGroup::kDigitCount, 5, 42},
                      NumberCase{"replace_word", OptionGroup::kReplaceWord, 5, 6},
                      NumberCase{"operation_word", OptionGroup::kOperationWord, 5, 6},
                      NumberCase{"unknown_group", 7, 5, 6}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
