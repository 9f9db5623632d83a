// The text checks: CheckNameText, and the checks built on it for a single
// user text and for the pair of find and replacement texts.
#include <gtest/gtest.h>

#include <string>

#include "core/rename_engine.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;

struct CheckNameTextCase {
    const char* text;
    uint8_t wildcardsAllowed;
    int32_t expected;
};

void PrintTo(const CheckNameTextCase& c, std::ostream* os) {
    *os << vexal_test::Quoted(c.text) << ", wildcards " << int{c.wildcardsAllowed} << " -> "
        << c.expected;
}

class CheckNameTextTest : public ::testing::TestWithParam<CheckNameTextCase> {};

TEST_P(CheckNameTextTest, ClassifiesText) {
    const CheckNameTextCase& c = GetParam();
    EXPECT_EQ(c.expected,
              CRenameEngine::CheckNameText(FromUtf8(c.text).c_str(), c.wildcardsAllowed));
}

INSTANTIATE_TEST_SUITE_P(Table, CheckNameTextTest,
                         ::testing::Values(
                             // Plain texts pass, the empty text included.
                             CheckNameTextCase{"", 0, 0}, CheckNameTextCase{"", 1, 0},
                             CheckNameTextCase{"photo_01.jpg", 0, 0},
                             CheckNameTextCase{"日記 ２０２４", 0, 0},
                             // Full-width forms of forbidden characters are ordinary characters.
                             CheckNameTextCase{"a：b｜c＊", 0, 0},
                             // "*.*" is its own verdict, with or without wildcards.
                             CheckNameTextCase{"*.*", 0, 1}, CheckNameTextCase{"*.*", 1, 1},
                             // Only the exact text: anything around it is judged by character.
                             CheckNameTextCase{"*.*x", 0, 2}, CheckNameTextCase{"*.*x", 1, 0},
                             CheckNameTextCase{"*.*.*", 1, 0},
                             // The seven characters forbidden in every case.
                             CheckNameTextCase{"a\\b", 0, 2}, CheckNameTextCase{"a\\b", 1, 2},
                             CheckNameTextCase{"a/b", 0, 2}, CheckNameTextCase{"a/b", 1, 2},
                             CheckNameTextCase{"a:b", 0, 2}, CheckNameTextCase{"a:b", 1, 2},
                             CheckNameTextCase{"a\"b", 0, 2}, CheckNameTextCase{"a\"b", 1, 2},
                             CheckNameTextCase{"a<b", 0, 2}, CheckNameTextCase{"a<b", 1, 2},
                             CheckNameTextCase{"a>b", 0, 2}, CheckNameTextCase{"a>b", 1, 2},
                             CheckNameTextCase{"a|b", 0, 2}, CheckNameTextCase{"a|b", 1, 2},
                             // A forbidden character at the very end is still found.
                             CheckNameTextCase{"abc|", 1, 2},
                             // The wildcards pass only when they are allowed.
                             CheckNameTextCase{"a*b", 0, 2}, CheckNameTextCase{"a*b", 1, 0},
                             CheckNameTextCase{"a?b", 0, 2}, CheckNameTextCase{"a?b", 1, 0},
                             CheckNameTextCase{"*", 0, 2}, CheckNameTextCase{"*", 1, 0},
                             // Wildcards count as allowed only for the byte 1.
                             CheckNameTextCase{"a?b", 2, 2}, CheckNameTextCase{"a*b", 255, 2}));

TEST(CheckNameTextNull, NullTextIsRefused) {
    EXPECT_EQ(2, CRenameEngine::CheckNameText(nullptr, 1));
    EXPECT_TRUE(CRenameEngine::IsRefusedText(nullptr, 1));
}

struct RefusedTextCase {
    const char* text;
    uint8_t wildcardsAllowed;
    bool refused;
};

void PrintTo(const RefusedTextCase& c, std::ostream* os) {
    *os << vexal_test::Quoted(c.text) << ", wildcards " << int{c.wildcardsAllowed}
        << (c.refused ? " -> refused" : " -> accepted");
}

class RefusedTextTest : public ::testing::TestWithParam<RefusedTextCase> {};

TEST_P(RefusedTextTest, RefusesLoneStarAndFaultyTexts) {
    const RefusedTextCase& c = GetParam();
    EXPECT_EQ(c.refused,
              CRenameEngine::IsRefusedText(FromUtf8(c.text).c_str(), c.wildcardsAllowed));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTextTest,
    ::testing::Values(RefusedTextCase{"", 0, false}, RefusedTextCase{"_v2", 0, false},
                      // The lone star even where stars are wildcards.
                      RefusedTextCase{"*", 0, true}, RefusedTextCase{"*", 1, true},
                      RefusedTextCase{"**", 1, false}, RefusedTextCase{"*.*", 1, true},
                      RefusedTextCase{"a:b", 1, true}, RefusedTextCase{"x?", 0, true},
                      RefusedTextCase{"x?", 1, false}));

struct ReplaceInputCase {
    const char* findText;
    const char* replacement;
    uint8_t wildcards;
    bool refused;
};

void PrintTo(const ReplaceInputCase& c, std::ostream* os) {
    *os << "find " << vexal_test::Quoted(c.findText) << ", replacement "
        << vexal_test::Quoted(c.replacement) << ", wildcards " << int{c.wildcards}
        << (c.refused ? " -> refused" : " -> accepted");
}

class ReplaceInputTest : public ::testing::TestWithParam<ReplaceInputCase> {};

TEST_P(ReplaceInputTest, ChecksBothTexts) {
    const ReplaceInputCase& c = GetParam();
    SCOPED_TRACE(std::string("find '") + c.findText + "', replacement '" + c.replacement + "'");
    EXPECT_EQ(c.refused,
              CRenameEngine::IsRefusedReplaceInput(FromUtf8(c.findText).c_str(),
                                                   FromUtf8(c.replacement).c_str(), c.wildcards));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceInputTest,
    ::testing::Values(ReplaceInputCase{"b", "x", 0, false},
                      // An empty replacement is valid: it deletes what is found.
                      ReplaceInputCase{"b", "", 0, false},
                      // A lone star is refused on either side, wildcards or not.
                      ReplaceInputCase{"*", "x", 0, true}, ReplaceInputCase{"*", "x", 1, true},
                      ReplaceInputCase{"b", "*", 0, true}, ReplaceInputCase{"b", "*", 1, true},
                      ReplaceInputCase{"*.*", "x", 1, true}, ReplaceInputCase{"b", "*.*", 1, true},
                      ReplaceInputCase{"a:b", "x", 1, true}, ReplaceInputCase{"a|b", "x", 0, true},
                      ReplaceInputCase{"b", "a/b", 1, true}, ReplaceInputCase{"b", "a<b>", 0, true},
                      // Stars and question marks: refused without wildcards, accepted with
                      // them, in the find text and in the replacement alike.
                      ReplaceInputCase{"a*b", "x", 0, true}, ReplaceInputCase{"a*b", "x", 1, false},
                      ReplaceInputCase{"a?b", "x", 0, true}, ReplaceInputCase{"a?b", "x", 1, false},
                      ReplaceInputCase{"b", "x?", 0, true}, ReplaceInputCase{"b", "x?", 1, false},
                      ReplaceInputCase{"b", "x*", 0, true}, ReplaceInputCase{"b", "x*", 1, false},
                      ReplaceInputCase{"*b", "x", 1, false}));

}  // namespace
