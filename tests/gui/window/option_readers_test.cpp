// What the engine reads from the window: the option words and numbers, the
// text fields by text identifier, and its message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

class OptionReadersTest : public OpenedWindowTest {
  protected:
    uint32_t Word(int32_t group) { return static_cast<uint32_t>(Gui().GetOptionFlags(group)); }
};

// The bit each control sets; the front radios are ticked at a first start,
// so their bit is cleared by ticking the back radio of the pair.
struct BitCase {
    const char* name;
    int32_t clicked;
    int32_t group;
    uint32_t bit;
    bool sets;  // false: the click clears the bit
    // Prints as its name in gtest's messages.
    friend void PrintTo(const BitCase& c, std::ostream* os) { *os << c.name; }
};

const BitCase kBitCases[] = {
    {"case", ControlId::kCaseCheck, 0, 0x0001, true},
    {"exclude_extension", ControlId::kExcludeExtCheck, 0, 0x0002, true},
    {"wildcards", ControlId::kWildcardCheck, 0, 0x0004, true},
    {"remove_from_list", ControlId::kRemoveCheck, 0, 0x0008, true},
    {"add", ControlId::kAddCheck, 1, 0x0001, true},
    {"numbering", ControlId::kNumberCheck, 1, 0x0002, true},
    {"upper_to_lower", ControlId::kBtoSCheck, 1, 0x0004, true},
    {"lower_to_upper", ControlId::kStoBCheck, 1, 0x0008, true},
    {"full_to_half", ControlId::kFtoHCheck, 1, 0x0010, true},
    {"half_to_full", ControlId::kHtoFCheck, 1, 0x0020, true},
    {"add_back", ControlId::kAddBackRadio, 1, 0x0040, false},
    {"number_back", ControlId::kNumberBackRadio, 1, 0x0080, false},
    {"add_extension", ControlId::kAddExtCheck, 1, 0x0100, true},
    {"upper_to_lower_extension", ControlId::kBtoSExtCheck, 1, 0x0200, true},
    {"lower_to_upper_extension", ControlId::kStoBExtCheck, 1, 0x0400, true},
    {"full_to_half_extension", ControlId::kFtoHExtCheck, 1, 0x0800, true},
    {"half_to_full_extension", ControlId::kHtoFExtCheck, 1, 0x1000, true},
    {"regex_case", ControlId::kRegexCaseCheck, 4, 0x0001, true},
    {"regex_exclude_extension", ControlId::kRegexExcludeExtCheck, 4, 0x0002, true},
    {"regex_first_match_only", ControlId::kRegexReplaceAllCheck, 4, 0x0004, false},
    {"regex_remove_from_list", ControlId::kRegexRemoveCheck, 4, 0x0008, true},
};

// Each word at a first start, and the page its boxes lie on.
struct GroupStart {
    int32_t group;
    int page;
    uint32_t before;
};
const GroupStart kGroupStarts[] = {
    {0, 0, 0},
    {1, 1, OperationBit::kAddFront | OperationBit::kNumberFront},
    {4, 2, RegexBit::kReplaceAll},
};

class OptionBitTest : public OptionReadersTest, public ::testing::WithParamInterface<BitCase> {};

TEST_P(OptionBitTest, EachControlSetsExactlyItsBit) {
    const BitCase& c = GetParam();
    for (const GroupStart& start : kGroupStarts) ASSERT_EQ(start.before, Word(start.group));
    for (const GroupStart& start : kGroupStarts) {
        if (start.group == c.group) SwitchPage(start.page);
    }
    Click(c.clicked);
    // Not yet seen: no word changes until the controls are read.
    for (const GroupStart& start : kGroupStarts) EXPECT_EQ(start.before, Word(start.group));
    Gui().ReadOptionControls();
    for (const GroupStart& start : kGroupStarts) {
        SCOPED_TRACE(start.group);
        const uint32_t changed = c.sets ? start.before | c.bit : start.before & ~c.bit;
        EXPECT_EQ(start.group == c.group ? changed : start.before, Word(start.group));
    }
    EXPECT_EQ(c.sets, Gui().TestOptionFlag(c.group, c.bit));
}

INSTANTIATE_TEST_SUITE_P(Controls, OptionBitTest, ::testing::ValuesIn(kBitCases),
                         [](const ::testing::TestParamInfo<BitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OptionReadersTest, NoBitAboveTheTablesIsEverSet) {
    SwitchPage(1);
    for (const BitCase& c : kBitCases) {
        if (c.sets) Click(c.clicked);
    }
    Gui().ReadOptionControls();
    EXPECT_EQ(0xFu, Word(0));
    EXPECT_EQ(0x1FFFu, Word(1)) << "the front radios stayed ticked";
    EXPECT_EQ(0xFu, Word(4)) << "every match stayed ticked";
}

TEST_F(OptionReadersTest, EveryGroupButZeroTestsTheOperationWord) {
    Click(ControlId::kExcludeExtCheck);
    Gui().ReadOptionControls();
    EXPECT_TRUE(Gui().TestOptionFlag(0, 0x0002));
    EXPECT_FALSE(Gui().TestOptionFlag(1, 0x0002));
    for (int32_t group : {1, 2, 3, 7, -1}) {
        SCOPED_TRACE(group);
        EXPECT_TRUE(Gui().TestOptionFlag(group, 0x0040)) << "add-front radio";
        EXPECT_FALSE(Gui().TestOptionFlag(group, 0x0001)) << "add check box";
    }
}

struct NumberCase {
    const char* name;
    std::wstring text;
    int32_t value;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class NumberEditTest : public OptionReadersTest,
                       public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberEditTest, StartNumberAndDigitCountAreReadAsDecimals) {
    const NumberCase& c = GetParam();
    SetText(ControlId::kStartNumberEdit, c.text);
    SetText(ControlId::kDigitCountEdit, c.text);
    Gui().ReadOptionControls();
    EXPECT_EQ(c.value, Gui().GetOptionFlags(OptionGroup::kStartNumber));
    EXPECT_EQ(c.value, Gui().GetOptionFlags(OptionGroup::kDigitCount));
}

const NumberCase kNumberCases[] = {
    {"empty", L"", 0},
    {"digits", L"12", 12},
    {"leading_zeros", L"007", 7},
    {"blanks_and_sign", L"  -3", -3},
    {"plus_sign", L"+5", 5},
    {"digits_then_letters", L"12abc", 12},
    {"letters", L"abc", 0},
    {"beyond_32_bits", L"99999999999", INT32_MAX},
    // Only the first 259 characters are read: 258 zeros and a 5.
    {"longer_than_a_buffer", std::wstring(258, L'0') + L"5" + std::wstring(40, L'9'), 5},
};

INSTANTIATE_TEST_SUITE_P(Texts, NumberEditTest, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OptionReadersTest, StartNumberIsGroupTwoAndDigitCountGroupThree) {
    SetText(ControlId::kStartNumberEdit, L"21");
    SetText(ControlId::kDigitCountEdit, L"4");
    Gui().ReadOptionControls();
    EXPECT_EQ(21, Gui().GetOptionFlags(2));
    EXPECT_EQ(4, Gui().GetOptionFlags(3));
    // Group 4 is the regex page's word (core/identifiers.h).
    for (int32_t group : {5, -1, 100}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(-1, Gui().GetOptionFlags(group));
    }
}

// ------------------------------------------------------------ Text fields

struct TextFieldCase {
    int32_t textId;
    int32_t controlId;
};

// 105 and 106 cross over: 105 is the start number (1013), 106 the digit count (1012).
const TextFieldCase kTextFields[] = {
    {101, ControlId::kFindEdit},         {102, ControlId::kReplaceEdit},
    {103, ControlId::kAddTextEdit},      {104, ControlId::kSeparatorEdit},
    {105, ControlId::kStartNumberEdit},  {106, ControlId::kDigitCountEdit},
    {107, ControlId::kRegexPatternEdit}, {108, ControlId::kRegexReplacementEdit},
};

TEST_F(OptionReadersTest, EachTextIdentifierReadsAndWritesItsEdit) {
    for (const TextFieldCase& field : kTextFields) {
        SCOPED_TRACE(field.textId);
        const std::wstring text = L"t" + std::to_wstring(field.textId);
        Gui().SetControlText(text.c_str(), field.textId);
        EXPECT_EQ(text, Text(field.controlId));
        vchar buffer[kMaxPath] = {};
        EXPECT_EQ(static_cast<int32_t>(text.size()),
                  Gui().GetControlText(buffer, kMaxPath, field.textId));
        EXPECT_EQ(text, std::wstring(buffer));
    }
}

TEST_F(OptionReadersTest, AnEmptyFieldReadsAsZeroCharacters) {
    SetText(ControlId::kFindEdit, L"");
    vchar buffer[kMaxPath] = {L'#', 0};
    EXPECT_EQ(0, Gui().GetControlText(buffer, kMaxPath, 101));
    EXPECT_EQ(L"", std::wstring(buffer));
}

TEST_F(OptionReadersTest, ReadingStopsOneShortOfTheBufferSize) {
    SetText(ControlId::kReplaceEdit, L"abcdef");
    vchar buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(3, Gui().GetControlText(buffer, 4, 102));
    EXPECT_EQ(L"abc", std::wstring(buffer));
    EXPECT_EQ(L'#', buffer[4]);
}

TEST_F(OptionReadersTest, PreviewFieldsAreWrittenButNeverRead) {
    EXPECT_NE(0, Gui().SetControlText(L"before", 1));
    Gui().SetControlText(L"after", 2);
    EXPECT_EQ(L"before", BeforePreview());
    EXPECT_EQ(L"after", AfterPreview());
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        vchar buffer[kMaxPath] = {L'#', L'#', 0};
        EXPECT_EQ(0, Gui().GetControlText(buffer, kMaxPath, id));
        EXPECT_EQ(L"##", std::wstring(buffer)) << "buffer untouched";
    }
}

TEST_F(OptionReadersTest, OtherTextIdentifiersChangeAndReadNothing) {
    for (const TextFieldCase& field : kTextFields) SetText(field.controlId, L"kept");
    Gui().SetControlText(L"x", 1);
    Gui().SetControlText(L"y", 2);
    for (int32_t id : {0, 3, 100, 109, 1010, 1012}) {
        SCOPED_TRACE(id);
        Gui().SetControlText(L"changed", id);
        vchar buffer[kMaxPath] = {L'#', 0};
        EXPECT_EQ(0, Gui().GetControlText(buffer, kMaxPath, id));
        EXPECT_EQ(L"#", std::wstring(buffer));
    }
    for (const TextFieldCase& field : kTextFields) EXPECT_EQ(L"kept", Text(field.controlId));
    EXPECT_EQ(L"x", BeforePreview());
    EXPECT_EQ(L"y", AfterPreview());
}

TEST_F(OptionReadersTest, ShowMessageShowsCaptionAndTextWithAnOkButton) {
    vexal_test::ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", L"文字列エラー")});
    Gui().ShowMessage(L"Error", L"文字列エラー");
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
}

}  // namespace
}  // namespace vexal_gui_test
