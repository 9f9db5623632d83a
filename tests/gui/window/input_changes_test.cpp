// Every input of either page that the new names depend on: a change of it
// shows in the column 変換後 at once, without any other event, on the real
// window. An input the window forgot to count as one would leave the
// column with the name it had before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

constexpr int kNewNameColumn = 2;
const std::wstring kFolder = L"C:\\folder\\";

// What the user does to one control: types text into it, or clicks it when
// text is nullptr.
struct Action {
    int32_t controlId;
    const wchar_t* text;
};
Action ClickOn(int32_t controlId) { return {controlId, nullptr}; }
Action Type(int32_t controlId, const wchar_t* text) { return {controlId, text}; }

struct InputCase {
    const char* name;
    int page;
    const wchar_t* row;          // the name of the list's one row
    std::vector<Action> before;  // done before the column is first read
    Action change;               // the change of the input under test
    const wchar_t* newNameBefore;
    const wchar_t* newNameAfter;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class InputChangeTest : public OpenedWindowTest, public ::testing::WithParamInterface<InputCase> {
  protected:
    void Do(const Action& action) {
        if (action.text) {
            SetText(action.controlId, action.text);
        } else {
            Click(action.controlId);
        }
    }
    std::wstring NewName() { return CellText(0, kNewNameColumn); }
};

TEST_P(InputChangeTest, ShowsInTheNewNameColumnAtOnce) {
    const InputCase& c = GetParam();
    AddRows({{c.row, kFolder}});
    SwitchPage(c.page);
    for (const Action& action : c.before) Do(action);
    // An edit losing the focus notifies the window as the input it is: the
    // focus goes to the list first, so that only the change itself counts.
    SetFocus(ListView());
    EXPECT_EQ(c.newNameBefore, NewName());
    Do(c.change);
    EXPECT_EQ(c.newNameAfter, NewName());
}

using namespace ControlId;

const InputCase kInputCases[] = {
    // The find-and-replace page.
    {"find_text", 0, L"Ab.txt", {Type(kReplaceEdit, L"x")}, Type(kFindEdit, L"b"), L"", L"Ax.txt"},
    {"replacement",
     0,
     L"Ab.txt",
     {Type(kFindEdit, L"b"), Type(kReplaceEdit, L"x")},
     Type(kReplaceEdit, L"y"),
     L"Ax.txt",
     L"Ay.txt"},
    {"case_sensitive",
     0,
     L"Ab.txt",
     {Type(kFindEdit, L"a"), Type(kReplaceEdit, L"x")},
     ClickOn(kCaseCheck),
     L"xb.txt",
     L""},
    {"exclude_extension",
     0,
     L"Ab.txt",
     {Type(kFindEdit, L"t"), Type(kReplaceEdit, L"x")},
     ClickOn(kExcludeExtCheck),
     L"Ab.xxx",
     L""},
    {"wildcards",
     0,
     L"Ab.txt",
     {Type(kFindEdit, L"A?"), Type(kReplaceEdit, L"x")},
     ClickOn(kWildcardCheck),
     L"",
     L"x.txt"},

    // The string-operations page: the text and the number go in front at first.
    {"add", 1, L"ab.txt", {Type(kAddTextEdit, L"x_")}, ClickOn(kAddCheck), L"", L"x_ab.txt"},
    {"add_text",
     1,
     L"ab.txt",
     {ClickOn(kAddCheck), Type(kAddTextEdit, L"x_")},
     Type(kAddTextEdit, L"y_"),
     L"x_ab.txt",
     L"y_ab.txt"},
    {"add_back",
     1,
     L"ab.txt",
     {ClickOn(kAddCheck), Type(kAddTextEdit, L"x_")},
     ClickOn(kAddBackRadio),
     L"x_ab.txt",
     L"abx_.txt"},
    {"add_front",
     1,
     L"ab.txt",
     {ClickOn(kAddCheck), Type(kAddTextEdit, L"x_"), ClickOn(kAddBackRadio)},
     ClickOn(kAddFrontRadio),
     L"abx_.txt",
     L"x_ab.txt"},
    {"add_extension",
     1,
     L"ab.txt",
     {ClickOn(kAddCheck), Type(kAddTextEdit, L"x_"), ClickOn(kAddBackRadio)},
     ClickOn(kAddExtCheck),
     L"abx_.txt",
     L"ab.txtx_"},
    {"numbering", 1, L"ab.txt", {}, ClickOn(kNumberCheck), L"", L"001ab.txt"},
    {"number_back",
     1,
     L"ab.txt",
     {ClickOn(kNumberCheck)},
     ClickOn(kNumberBackRadio),
     L"001ab.txt",
     L"ab001.txt"},
    {"number_front",
     1,
     L"ab.txt",
     {ClickOn(kNumberCheck), ClickOn(kNumberBackRadio)},
     ClickOn(kNumberFrontRadio),
     L"ab001.txt",
     L"001ab.txt"},
    {"separator",
     1,
     L"ab.txt",
     {ClickOn(kNumberCheck)},
     Type(kSeparatorEdit, L"-"),
     L"001ab.txt",
     L"001-ab.txt"},
    {"digit_count",
     1,
     L"ab.txt",
     {ClickOn(kNumberCheck)},
     Type(kDigitCountEdit, L"2"),
     L"001ab.txt",
     L"01ab.txt"},
    {"start_number",
     1,
     L"ab.txt",
     {ClickOn(kNumberCheck)},
     Type(kStartNumberEdit, L"7"),
     L"001ab.txt",
     L"007ab.txt"},
    {"upper_to_lower", 1, L"AB.TXT", {}, ClickOn(kBtoSCheck), L"", L"ab.TXT"},
    {"upper_to_lower_extension",
     1,
     L"AB.TXT",
     {ClickOn(kBtoSCheck)},
     ClickOn(kBtoSExtCheck),
     L"ab.TXT",
     L"ab.txt"},
    {"lower_to_upper", 1, L"ab.txt", {}, ClickOn(kStoBCheck), L"", L"AB.txt"},
    {"lower_to_upper_extension",
     1,
     L"ab.txt",
     {ClickOn(kStoBCheck)},
     ClickOn(kStoBExtCheck),
     L"AB.txt",
     L"AB.TXT"},
    {"full_to_half", 1, L"ａｂ.ｔｘｔ", {}, ClickOn(kFtoHCheck), L"", L"ab.ｔｘｔ"},
    {"full_to_half_extension",
     1,
     L"ａｂ.ｔｘｔ",
     {ClickOn(kFtoHCheck)},
     ClickOn(kFtoHExtCheck),
     L"ab.ｔｘｔ",
     L"ab.txt"},
    {"half_to_full", 1, L"ab.txt", {}, ClickOn(kHtoFCheck), L"", L"ａｂ.txt"},
    {"half_to_full_extension",
     1,
     L"ab.txt",
     {ClickOn(kHtoFCheck)},
     ClickOn(kHtoFExtCheck),
     L"ａｂ.txt",
     L"ａｂ.ｔｘｔ"},
    // The regular-expression page.
    {"regex_pattern",
     2,
     L"a1b2.txt",
     {Type(kRegexReplacementEdit, L"#")},
     Type(kRegexPatternEdit, L"\\d"),
     L"",
     L"a#b#.txt"},
    {"regex_template",
     2,
     L"a1b2.txt",
     {Type(kRegexPatternEdit, L"(\\d)"), Type(kRegexReplacementEdit, L"<$1>")},
     Type(kRegexReplacementEdit, L"[$1]"),
     L"a<1>b<2>.txt",
     L"a[1]b[2].txt"},
    {"regex_case",
     2,
     L"Aa.txt",
     {Type(kRegexReplacementEdit, L"x"), Type(kRegexPatternEdit, L"a")},
     ClickOn(kRegexCaseCheck),
     L"xx.txt",
     L"Ax.txt"},
    {"regex_exclude_extension",
     2,
     L"t.txt",
     {Type(kRegexReplacementEdit, L"x"), Type(kRegexPatternEdit, L"t")},
     ClickOn(kRegexExcludeExtCheck),
     L"x.xxx",
     L"x.txt"},
    {"regex_every_match",
     2,
     L"aaa.txt",
     {Type(kRegexReplacementEdit, L"b"), Type(kRegexPatternEdit, L"a")},
     ClickOn(kRegexReplaceAllCheck),
     L"bbb.txt",
     L"baa.txt"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, InputChangeTest, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
