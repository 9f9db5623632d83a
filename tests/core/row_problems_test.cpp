// The names of the rows the regex page leaves alone, one table for the
// window's summary and 状態, --check and the predicted rows.
#include "core/row_problems.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/core/test_text.h"

namespace {

using vexal_test::ToUtf8;

// Checks that each row problem has the expected reason, state text and check word, and that the
// matching outcome maps back to it. One table drives the parameterized test, and a separate test
// covers the value that stands for no problem.
struct ProblemCase {
    const char* label;
    RowProblem problem;
    CRowNewNames::Outcome outcome;
    const char* reason;
    const char* state;
    const char* checkWord;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.label; }

// The three missing dates share a state and a check word and differ only in their reason.
const ProblemCase kProblemCases[] = {
    {"no_write_time", RowProblem::kNoModifiedDate, CRowNewNames::Outcome::kNoModifiedDate,
     "更新日時がありません", "情報なし", "no-date"},
    {"no_birth_time", RowProblem::kNoCreatedDate, CRowNewNames::Outcome::kNoCreatedDate,
     "作成日時がありません", "情報なし", "no-date"},
    {"no_exif", RowProblem::kNoExifDate, CRowNewNames::Outcome::kNoExifDate, "撮影日時がありません",
     "情報なし", "no-date"},
    {"too_complex", RowProblem::kMatchTooComplex, CRowNewNames::Outcome::kTooComplex,
     "照合が複雑すぎます", "照合が複雑すぎます", "too-complex"},
};

// Turns a null text into a visible word, since a missing name is a valid answer for kNone.
std::string Said(const vchar* text) { return text == nullptr ? "(none)" : ToUtf8(text); }

class RowProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(RowProblemTest, IsNamedAlikeEverywhere) {
    const ProblemCase& c = GetParam();
    EXPECT_EQ(c.reason, Said(RowProblemReason(c.problem)));
    EXPECT_EQ(c.state, Said(RowProblemState(c.problem)));
    // Building a std::string makes this a comparison of text rather than of pointers.
    EXPECT_EQ(std::string(c.checkWord), RenameConflictWord(RowProblemConflict(c.problem)));
    EXPECT_EQ(static_cast<int>(c.problem), static_cast<int>(RowProblemOf(c.outcome)));
}

INSTANTIATE_TEST_SUITE_P(Problems, RowProblemTest, ::testing::ValuesIn(kProblemCases),
                         [](const ::testing::TestParamInfo<ProblemCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so the labels must keep to that.
                             return std::string(info.param.label);
                         });

TEST(RowProblem, NoProblemHasNoNames) {
    EXPECT_EQ("(none)", Said(RowProblemReason(RowProblem::kNone)));
    EXPECT_EQ("(none)", Said(RowProblemState(RowProblem::kNone)));
    EXPECT_EQ(static_cast<int>(RenameConflict::kNone),
              static_cast<int>(RowProblemConflict(RowProblem::kNone)));
    // A result that is too long is an outcome of its own but no row problem, so it maps to kNone.
    EXPECT_EQ(static_cast<int>(RowProblem::kNone),
              static_cast<int>(RowProblemOf(CRowNewNames::Outcome::kTooLong)));
}

}  // namespace
