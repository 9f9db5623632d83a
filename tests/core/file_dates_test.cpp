/*
 * Checks how FormatDate turns a date and a format into text, with two tables of cases. The first
 * table keeps one sample date and varies the format, to show which letter runs are fields and
 * which stay literal. The second varies the date as well, to show how the numbers are padded or
 * shortened. Formats pass through FromUtf8 and results through ToUtf8, so both tables can be
 * written as plain UTF-8 literals, and PrintTo names a failing case by its text.
 */
#include "core/file_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// 2024-03-05 07:08:09: every field differs from the others and has a zero
// to lose when it is written with too few digits.
const LocalDateTime kSample{2024, 3, 5, 7, 8, 9};

struct FormatCase {
    const char* format;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << vexal_test::Quoted(c.format); }

class FormatDateTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTest, WritesEachFieldAndKeepsTheRest) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.expected, ToUtf8(FormatDate(kSample, FromUtf8(c.format))));
}

// A run is consumed from the left: YYY gives 24 for its first two letters, and the single Y left
// over is no field and stays. MMM likewise becomes 03 and a literal M.
INSTANTIATE_TEST_SUITE_P(
    Fields, FormatDateTest,
    ::testing::Values(FormatCase{"", "20240305"}, FormatCase{"YYYY", "2024"},
                      FormatCase{"YY", "24"}, FormatCase{"MM", "03"}, FormatCase{"DD", "05"},
                      FormatCase{"hh", "07"}, FormatCase{"mm", "08"}, FormatCase{"ss", "09"},
                      FormatCase{"YYYY-MM-DD_hh.mm.ss", "2024-03-05_07.08.09"},
                      FormatCase{"YYMMDD", "240305"},
                      // A longer run of letters: the longest field first, the rest literal.
                      FormatCase{"YYYYY", "2024Y"}, FormatCase{"YYY", "24Y"},
                      FormatCase{"MMM", "03M"},
                      // The fields are case-sensitive: MM is the month, mm the minute.
                      FormatCase{"Mm", "Mm"}, FormatCase{"yyyy", "yyyy"}, FormatCase{"HH", "HH"},
                      FormatCase{"M", "M"}, FormatCase{"Y", "Y"},
                      FormatCase{"撮影YYYY年MM月DD日", "撮影2024年03月05日"},
                      FormatCase{"😀DD", "😀05"}, FormatCase{"x", "x"}));

struct DateCase {
    LocalDateTime date;
    const char* format;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << vexal_test::Quoted(c.expected); }

class FormatDateValueTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateValueTest, PadsEachFieldToItsDigits) {
    const DateCase& c = GetParam();
    EXPECT_EQ(c.expected, ToUtf8(FormatDate(c.date, FromUtf8(c.format))));
}

// Four digits are a minimum for YYYY, not a limit: 999 is padded to 0999, but 10000 keeps its
// five. YY is the year modulo 100 in two digits, so 2000 gives 00 and the year 5 gives 05.
INSTANTIATE_TEST_SUITE_P(Values, FormatDateValueTest,
                         ::testing::Values(DateCase{{999, 1, 1, 0, 0, 0}, "YYYY", "0999"},
                                           DateCase{{5, 1, 1, 0, 0, 0}, "YYYY YY", "0005 05"},
                                           DateCase{{2000, 1, 1, 0, 0, 0}, "YY", "00"},
                                           DateCase{{1999, 12, 31, 23, 59, 59},
                                                    "YY MM DD hh mm ss",
                                                    "99 12 31 23 59 59"},
                                           DateCase{{10000, 1, 1, 0, 0, 0}, "YYYY", "10000"},
                                           DateCase{{2024, 1, 1, 0, 0, 0}, "hhmmss", "000000"}));

}  // namespace
