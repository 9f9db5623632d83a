// The text of the box after a window pass with failed renames.
#include "core/failure_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/messages.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

TEST(FailureSummaryTest, NamesEachFileWithItsNewNameAndReason) {
    CFailureList failures;
    failures.Add(FromUtf8("a.txt").c_str(), FromUtf8("b.txt").c_str(), Message::kReasonExists);
    failures.Add(FromUtf8("c.txt").c_str(), FromUtf8("c?.txt").c_str(),
                 Message::kReasonInvalidName);
    EXPECT_EQ(2, failures.Count());
    EXPECT_EQ(
        "2 個のファイルは名前が変わりませんでした。\n"
        "\na.txt → b.txt : 同じ名前のファイルが既にあります"
        "\nc.txt → c?.txt : ファイル名に使えない文字が含まれています",
        ToUtf8(failures.SummaryText()));
}

// Only the first few get a line; the rest are counted, whatever their number.
struct OthersCase {
    int files;
    const char* lastLine;
};

void PrintTo(const OthersCase& c, std::ostream* os) {
    *os << c.files << " files -> " << vexal_test::Quoted(c.lastLine);
}

class FailureSummaryOthersTest : public ::testing::TestWithParam<OthersCase> {};

// The text is cut at its first and its last line feed, so the headline's count and the closing
// line are checked and the lines between are not. Files are named by their loop number, so a
// closing line that names 9 belongs to the tenth failure.
TEST_P(FailureSummaryOthersTest, CountsTheFilesBeyondTheNamedOnes) {
    CFailureList failures;
    for (int i = 0; i < GetParam().files; ++i) {
        failures.Add(FromUtf8(std::to_string(i)).c_str(), FromUtf8("x").c_str(),
                     Message::kReasonNotFound);
    }
    const std::string text = ToUtf8(failures.SummaryText());
    EXPECT_EQ(std::to_string(GetParam().files) + " 個のファイルは名前が変わりませんでした。",
              text.substr(0, text.find('\n')));
    EXPECT_EQ(GetParam().lastLine, text.substr(text.rfind('\n') + 1));
    // The explicit size_t gives both operands one type, since files is an int. For 11 files the
    // list keeps min(10, 11) = 10 entries while the headline still counts 11.
    EXPECT_EQ(std::min<std::size_t>(kNamedFailures, GetParam().files), failures.Named().size());
}

// The first two rows stand on both sides of the limit: with ten failures the last one still has
// its own line, with eleven one is left over. For 100000 the closing line counts 100000 - 10 =
// 99990.
INSTANTIATE_TEST_SUITE_P(Table, FailureSummaryOthersTest,
                         ::testing::Values(OthersCase{10, "9 → x : ファイルが見つかりません"},
                                           OthersCase{11, "ほか 1 個のファイル"},
                                           OthersCase{100000, "ほか 99990 個のファイル"}));

TEST(FailureSummaryTest, AFailureWithoutAReasonGetsTheGeneralOne) {
    CFailureList failures;
    // A null reason is valid input: the file is still counted and named, with a general text where
    // the reason would stand.
    failures.Add(FromUtf8("a").c_str(), FromUtf8("b").c_str(), nullptr);
    EXPECT_EQ("1 個のファイルは名前が変わりませんでした。\n\na → b : 名前を変更できませんでした",
              ToUtf8(failures.SummaryText()));
}

}  // namespace
