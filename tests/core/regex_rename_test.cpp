// Tests of CRegexRename, the regex page's transform of one file name: a
// table of pattern, template, options and name, and the new name or what
// became of the row.
#include "core/regex_rename.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/fake_file_dates.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// Builds a CRegexRename from each table row's pattern, template and option word, and turns an
// input error, a refusal or the new name into one string. The tables thus share a single expected
// column and a single parameterised test. The separate tests at the end cover what a row cannot
// express: which files were asked for dates, absent dates, places within a folder, reuse by the
// cache, and a lone surrogate.
constexpr uint32_t kFirst = 0;
constexpr uint32_t kAll = RegexBit::kReplaceAll;
constexpr uint32_t kCase = RegexBit::kCaseSensitive;
constexpr uint32_t kExt = RegexBit::kExcludeExtension;

constexpr char kFolder[] = "/photos/2026 trip/";

// All text is UTF-8 and converted by Outcome. The pointers own nothing, so a row may point only at
// literals or at strings that live as long as its table.
struct RegexCase {
    const char* label;
    const char* pattern;
    const char* replacement;
    uint32_t word;
    const char* name;
    int32_t position;  // the row's place in the list
    // The new name, or in angle brackets what else became of the row.
    const char* expected;
};

void PrintTo(const RegexCase& c, std::ostream* os) {
    *os << c.label << " " << vexal_test::Quoted(c.pattern) << " -> "
        << vexal_test::Quoted(c.replacement) << " " << vexal_test::HexBits(c.word) << " on "
        << vexal_test::Quoted(c.name);
}

struct ResultText {
    RegexResult result;
    const char* text;
};

// kReplaced is not listed, because Outcome returns the new name before it looks here. A result
// without an entry comes out as <?>, which no case expects, so a case that meets one fails.
constexpr ResultText kResultTexts[] = {
    {RegexResult::kNoMatch, "<no match>"},
    {RegexResult::kTooLong, "<too long>"},
    {RegexResult::kNoModifiedDate, "<no modified date>"},
    {RegexResult::kNoCreatedDate, "<no created date>"},
    {RegexResult::kNoExifDate, "<no exif date>"},
    {RegexResult::kTooComplex, "<too complex>"},
};

const char* InputName(RegexInput input) {
    return input == RegexInput::kPattern ? "pattern" : "replacement";
}

// What the transform made of the case, in the table's terms.
std::string Outcome(const RegexCase& c, CFileDates* dates) {
    CRegexRename regex(FromUtf8(c.pattern), FromUtf8(c.replacement), c.word);
    // An input error is settled when the object is built, before there is a row. That is why a bad
    // template is an error even for a name the pattern would not match.
    if (regex.Error()) {
        const RegexInputError& error = *regex.Error();
        return std::string("<") + InputName(error.input) + " " + ToUtf8(RegexErrorMessage(error)) +
               ">";
    }
    const vstring name = FromUtf8(c.name);
    const vstring directory = FromUtf8(kFolder);
    vchar newName[kMaxPath] = {};
    // The second value is the row's place within its folder. The tables pass 0 throughout; {nd},
    // which reads it, has its own test below.
    const RegexResult result =
        regex.NewName(RegexRow{c.position, 0, name.c_str(), directory.c_str(), dates}, newName);
    if (result == RegexResult::kReplaced) return ToUtf8(newName);
    for (const ResultText& entry : kResultTexts) {
        if (entry.result == result) return entry.text;
    }
    return "<?>";
}

class RegexRenameTable : public ::testing::TestWithParam<RegexCase> {};

TEST_P(RegexRenameTable, MakesTheNewNameOrTellsWhyNot) {
    const RegexCase& c = GetParam();
    vexal_test::CFakeFileDates dates;
    EXPECT_EQ(c.expected, Outcome(c, &dates));
}

// In front of a name of 20 units this makes 270, past the limit. The strings from here to the
// tables are constructed at run time in the order written, so they must stay above the tables that
// take their c_str().
const std::string kLongReplacement(250, 'x');
// Meant for (a+)+$. The final b rules out a match, but a backtracking matcher first tries the ways
// to split the run into groups, and 30 letters can be split in 2^29 ways from the first position
// alone.
const std::string kThirtyAsAndB = std::string(30, 'a') + "b";
const std::string kXThirtyAsAndB = "x" + kThirtyAsAndB;
const std::string kHalfLongReplacement(130, 'x');
// With the "b" of "ab" behind them: the longest new name, kMaxPath - 1
// units, and one unit more.
const std::string kLongestRun(kMaxPath - 2, 'x');
const std::string kLongestName = kLongestRun + "b";
// With the b behind it this comes to kMaxPath units, which leaves no place in the buffer for the
// terminating zero.
const std::string kOneUnitTooLong(kMaxPath - 1, 'x');

// a* on baac.txt without its extension matches empty before b, then aa, then empty before c and at
// the end, which gives -b--c-. An astral character is one place, so no dash lands between its
// surrogates. A group that took no part gives empty text, not an error. In named_groups the match
// takes 202407 and leaves 08 behind the new text. Replacing a with a still counts as replaced.
const RegexCase kCaptureCases[] = {
    {"numbered_groups", "(\\w+)-(\\d+)", "$2_$1", kAll, "photo-12.jpg", 0, "12_photo.jpg"},
    {"group_zero", "\\d+", "[$0]", kAll, "a1b22.txt", 0, "a[1]b[22].txt"},
    {"named_groups", "(?<y>\\d{4})(?<m>\\d\\d)", "${m}-${y}", kAll, "IMG20240708.jpg", 0,
     "IMG07-202408.jpg"},
    {"named_group_without_braces", "(?<num>\\d+)", "<$num>", kAll, "a12.txt", 0, "a<12>.txt"},
    {"lookbehind", "(?<=IMG_)\\d+", "#", kAll, "IMG_0042.jpg", 0, "IMG_#.jpg"},
    {"lookahead", "\\d+(?=\\.)", "N", kAll, "a1.b2.c", 0, "aN.bN.c"},
    {"unset_group_is_empty", "(x)?a", "[$1]", kAll, "ba.txt", 0, "b[].txt"},
    {"dollar_dollar_is_a_dollar", "a", "$$", kAll, "a.txt", 0, "$.txt"},
    {"empty_replacement_deletes", "\\s+", "", kAll, "a b  c.txt", 0, "abc.txt"},
    {"no_match_leaves_the_row", "z", "y", kAll, "banana", 0, "<no match>"},
    {"same_name_is_handed_on", "a", "a", kAll, "banana", 0, "banana"},
    {"unset_groups_of_alternatives", "(a)|(b)", "[$1|$2]", kAll | kExt, "ab.txt", 0,
     "[a|][|b].txt"},
    {"unset_group_by_name", "(?<x>x)?(?<y>a)", "<${x}${y}>", kAll, "ba.txt", 0, "b<a>.txt"},
    {"group_zero_in_braces", "\\d", "${0}${0}", kAll, "a1.txt", 0, "a11.txt"},
    {"astral_group", "(𠀋+)", "<$1>", kAll, "x𠀋𠀋.txt", 0, "x<𠀋𠀋>.txt"},
    {"empty_matches_every_place", "x*", "-", kAll | kExt, "ab.txt", 0, "-a-b-.txt"},
    {"empty_match_first_only", "x*", "-", kFirst, "ab.txt", 0, "-ab.txt"},
    {"empty_match_after_a_match", "a*", "-", kAll | kExt, "baac.txt", 0, "-b--c-.txt"},
    {"empty_matches_step_over_astral", "x?", "-", kAll | kExt, "𠀋a.txt", 0, "-𠀋-a-.txt"},
};

// Caseless matching affects only what is found: é finds É, yet the e is inserted as written,
// giving CAFe. \w and \d also take kanji and full-width digits. さくらんぼ stays, because \b finds no
// boundary inside an unbroken run of kana.
const RegexCase kUnicodeCases[] = {
    {"caseless_accented", "é", "e", kAll, "CAFÉ.txt", 0, "CAFe.txt"},
    {"case_sensitive_accented", "é", "e", kAll | kCase, "CAFÉ.txt", 0, "<no match>"},
    {"caseless_ascii", "IMG", "pic", kAll, "img_1.jpg", 0, "pic_1.jpg"},
    {"case_sensitive_ascii", "IMG", "pic", kAll | kCase, "img_1.jpg", 0, "<no match>"},
    {"word_of_kanji", "^\\w+", "X", kAll, "写真.jpg", 0, "X.jpg"},
    {"full_width_digits", "\\d+", "#", kAll, "写真１２.jpg", 0, "写真#.jpg"},
    {"word_boundary_around_kana", "\\bさくら\\b", "桜", kAll, "さくら さくらんぼ.txt", 0,
     "桜 さくらんぼ.txt"},
    {"surrogate_pair_is_one_character", "^.", "_", kAll, "𠀋x.txt", 0, "_x.txt"},
};

const RegexCase kOptionCases[] = {
    {"first_match_only", "a", "b", kFirst, "banana", 0, "bbnana"},
    {"every_match", "a", "b", kAll, "banana", 0, "bbnbnb"},
    {"extension_searched", "\\.", "_", kAll, "a.b.c", 0, "a_b_c"},
    {"extension_left_out_and_kept", "\\.", "_", kAll | kExt, "a.b.c", 0, "a_b.c"},
    {"end_anchor_before_the_extension", "$", "_x", kAll | kExt, "a.txt", 0, "a_x.txt"},
    {"extension_not_matched", "txt", "doc", kAll | kExt, "a.txt", 0, "<no match>"},
    {"name_without_dot_all_searched", "b$", "c", kAll | kExt, "ab", 0, "ac"},
    {"upper_case_group", "^(\\w+)", "\\U$1", kAll, "photo.jpg", 0, "PHOTO.jpg"},
    {"first_letter_upper", "^(\\w+)", "\\u$1", kAll, "photo.jpg", 0, "Photo.jpg"},
    {"lower_until_end_of_case", "(\\w+)_(\\w+)", "\\L$1\\E_$2", kAll | kExt, "AB_CD.TXT", 0,
     "ab_CD.TXT"},
    {"upper_accented", "^(\\w+)", "\\U$1", kAll | kExt, "café.txt", 0, "CAFÉ.txt"},
    {"upper_sharp_s", "^(\\w+)", "\\U$1", kAll | kExt, "straße.txt", 0, "STRAẞE.txt"},
    {"lower_accented_and_greek", "^(\\w+)", "\\L$1", kAll | kExt, "ÉΣ.txt", 0, "éσ.txt"},
    {"upper_spans_group_and_literal", "(\\w+)_(\\w+)", "\\U$1-x-$2", kAll | kExt, "ab_cd.txt", 0,
     "AB-X-CD.txt"},
    {"lower_first_of_upper_run", "^(\\w+)", "\\U\\l$1", kAll | kExt, "ABC.txt", 0, "aBC.txt"},
    {"upper_first_then_lower", "^(\\w+)", "\\u\\L$1", kAll | kExt, "aBC.txt", 0, "abc.txt"},
    {"case_runs_on_to_the_next_match", ".", "$0\\U", kAll | kExt, "ab.txt", 0, "aB.txt"},
    {"case_ends_at_e", "(\\w)(\\w)", "\\U$1\\E$2", kAll | kExt, "ab.txt", 0, "Ab.txt"},
    {"upper_first_of_an_empty_group", "(x?)(\\w)", "\\u$1$2", kAll | kExt, "ab.txt", 0, "AB.txt"},
    {"escaped_punctuation_is_literal", "a", "\\$\\\\\\.", kAll, "a.txt", 0, "$\\..txt"},
    {"library_hex_escape", "a", "\\x{{42}}", kAll, "a.txt", 0, "B.txt"},
    {"library_quoted_text", "(a)", "\\Q$1\\E", kAll, "a.txt", 0, "$1.txt"},
    {"library_conditional_group", "(x)?a", "${1:+set:unset}", kAll, "a.txt", 0, "unset.txt"},
    {"too_long", "^", kLongReplacement.c_str(), kAll, "twenty-units-name.tx", 0, "<too long>"},
    {"longest_name_fits", "a", kLongestRun.c_str(), kAll, "ab", 0, kLongestName.c_str()},
    {"one_unit_too_long", "a", kOneUnitTooLong.c_str(), kAll, "ab", 0, "<too long>"},
    {"too_long_at_a_later_match", "a", kHalfLongReplacement.c_str(), kAll, "aa", 0, "<too long>"},
};

// A counter is start + place * step, both 1 by default: {n:2:10:5} at place 2 gives 10 + 2 * 5 =
// 20. The width counts digits without the sign, so -8 at width 3 is -008, and a longer number is
// not cut. Several matches in one name get the same number. $1{n}2 is group 1, the counter and a
// literal 2, not group 12. Text that a token inserts is not read again, so pay$1 keeps its dollar.
const RegexCase kTokenCases[] = {
    {"counter_plain", "^", "{n}_", kAll, "a.jpg", 0, "1_a.jpg"},
    {"counter_width", "^", "{n:3}_", kAll, "a.jpg", 4, "005_a.jpg"},
    {"counter_start", "^", "{n:2:10}_", kAll, "a.jpg", 2, "12_a.jpg"},
    {"counter_step", "^", "{n:2:10:5}_", kAll, "a.jpg", 2, "20_a.jpg"},
    {"counter_negative_sign_first", "^", "{n:3:-10:1}_", kAll, "a.jpg", 2, "-008_a.jpg"},
    {"counter_negative_step", "^", "{n:0:0:-1}_", kAll, "a.jpg", 3, "-3_a.jpg"},
    {"counter_wider_than_width", "^", "{n:1}_", kAll, "a.jpg", 99, "100_a.jpg"},
    {"name_ext_folder", "^.*$", "{folder}-{name}.{ext}", kAll, "photo.jpg", 0,
     "2026 trip-photo.jpg"},
    {"ext_of_name_without_dot", "^.*$", "[{ext}]", kAll, "README", 0, "[]"},
    {"name_text_is_literal", "^", "{name}_", kAll, "pay$1.txt", 0, "pay$1_pay$1.txt"},
    {"backslash_of_name_is_literal", "^", "{name}-", kAll, "a\\U.txt", 0, "a\\U-a\\U.txt"},
    {"case_escape_applies_to_token", "^", "\\U{name}\\E-", kAll, "ab.txt", 0, "AB-ab.txt"},
    {"braces", "^", "{{x}}", kAll, "a.jpg", 0, "{x}a.jpg"},
    {"dollar_brace_is_the_librarys", "(?<n>a)", "${n}{n}", kAll, "a.jpg", 0, "a1.jpg"},
    {"token_beside_group", "(\\d+)", "{n:2}-$1", kAll, "x7.jpg", 1, "x02-7.jpg"},
    {"group_number_ends_before_a_token", "(\\d+)", "$1{n:2}", kAll, "x7.jpg", 1, "x702.jpg"},
    {"group_and_digit_behind_a_token", "(a)", "$1{n}2", kAll, "a.txt", 0, "a12.txt"},
    {"group_name_ends_before_a_token", "(?<num>\\d+)", "$num{ext}", kAll | kExt, "a7.jpg", 0,
     "a7jpg.jpg"},
    {"dollar_beside_a_token", "^", "$${n}_", kAll, "a.jpg", 0, "$1_a.jpg"},
    {"upper_first_letter_of_a_token", "^", "\\u{name}-", kAll, "ab.txt", 0, "Ab-ab.txt"},
    {"token_of_every_match", "\\d", "{n:2}", kAll | kExt, "a1b2.txt", 3, "a04b04.txt"},
    {"rare_escape_beside_a_token", "^", "\\x{{41}}{n}_", kAll, "a.jpg", 0, "A1_a.jpg"},
    {"rare_escape_and_group_before_a_token", "(\\d+)", "\\x{{2D}}$1{n:2}", kAll, "x7.jpg", 1,
     "x-702.jpg"},
    {"rare_escape_and_group_and_digit_behind_a_token", "(a)", "\\x{{2D}}$1{n}2", kAll, "a.txt", 0,
     "-a12.txt"},
    {"quoted_reference_beside_a_token_stays_literal", "(a)", "\\Q$1{n}\\E", kAll, "a.txt", 0,
     "$11.txt"},
};

// No format, or an empty one, means YYYYMMDD, and MM is the month where mm is the minutes. A
// missing date matters only once the pattern matches: under zzz the file without an Exif date is a
// plain no match. {now} works for a file without a created date.
const RegexCase kDateCases[] = {
    {"modified_default_format", "^", "{mtime}_", kAll, vexal_test::kAllDates, 0,
     "20261224_photo.jpg"},
    {"modified_empty_format", "^", "{mtime:}_", kAll, vexal_test::kAllDates, 0,
     "20261224_photo.jpg"},
    {"created_with_time", "^", "{ctime:YYYY-MM-DD hh.mm.ss}_", kAll, vexal_test::kAllDates, 0,
     "2025-03-04 05.06.07_photo.jpg"},
    {"exif_two_digit_year", "^", "{exif:YYMMDD}_", kAll, vexal_test::kAllDates, 0,
     "240708_photo.jpg"},
    {"pass_start", "^", "{now:hhmmss}_", kAll, vexal_test::kNoBirthTime, 0, "203005_nobirth.txt"},
    {"no_exif", "^", "{exif}_", kAll, vexal_test::kNoExif, 0, "<no exif date>"},
    {"no_birth_time", "^", "{ctime}_", kAll, vexal_test::kNoBirthTime, 0, "<no created date>"},
    {"no_modified_date", "^", "{mtime}_", kAll, "gone.txt", 0, "<no modified date>"},
    {"missing_date_of_unmatched_row", "zzz", "{exif}", kAll, vexal_test::kNoExif, 0, "<no match>"},
    {"date_of_extension_kept", "^", "{exif}_", kAll | kExt, vexal_test::kAllDates, 0,
     "20240708_photo.jpg"},
};

// Places count from 1, in characters of the input as typed: 写真( fails behind its third character,
// so at 4, and in \x{{41}}$2 the escape takes eight characters, so the reference is at 9. The
// English messages are the library's own, so these rows depend on its wording.
const RegexCase kErrorCases[] = {
    {"unclosed_group", "(ab", "x", kAll, "ab", 0,
     "<pattern 正規表現の誤り（4 文字目）: missing closing parenthesis>"},
    {"quantifier_out_of_order", "a{2,1}", "x", kAll, "a", 0,
     "<pattern 正規表現の誤り（6 文字目）: numbers out of order in {} quantifier>"},
    {"offset_in_characters", "写真(", "x", kAll, "a", 0,
     "<pattern 正規表現の誤り（4 文字目）: missing closing parenthesis>"},
    {"unknown_token", "a", "b{foo}", kAll, "a", 0,
     "<replacement 正規表現の誤り（2 文字目）: 不明な記号 {…} です>"},
    {"token_with_parameters_it_has_none_of", "a", "{name:3}", kAll, "a", 0,
     "<replacement 正規表現の誤り（1 文字目）: 不明な記号 {…} です>"},
    {"unclosed_token", "a", "ab{n", kAll, "a", 0,
     "<replacement 正規表現の誤り（3 文字目）: { が閉じていません>"},
    {"lone_closing_brace", "a", "a}b", kAll, "a", 0,
     "<replacement 正規表現の誤り（2 文字目）: } の前に { がありません（} は }} と書きます）>"},
    {"counter_width_not_a_number", "a", "{n:x}", kAll, "a", 0,
     "<replacement 正規表現の誤り（1 文字目）: 番号の書き方が誤っています（{n:桁数:開始:増分}）>"},
    {"counter_with_four_numbers", "a", "{n:1:2:3:4}", kAll, "a", 0,
     "<replacement 正規表現の誤り（1 文字目）: 番号の書き方が誤っています（{n:桁数:開始:増分}）>"},
    {"group_number_unknown", "(a)", "$2", kAll, "a", 0,
     "<replacement 正規表現の誤り（1 文字目）: unknown substring>"},
    {"group_name_unknown", "(?<y>a)", "x${nope}", kAll, "a", 0,
     "<replacement 正規表現の誤り（2 文字目）: unknown substring>"},
    {"group_error_behind_a_token", "(a)", "{n}$9", kAll, "a", 0,
     "<replacement 正規表現の誤り（4 文字目）: unknown substring>"},
    {"group_name_error_behind_a_token", "(?<y>a)", "{n}-${nope}", kAll, "a", 0,
     "<replacement 正規表現の誤り（5 文字目）: unknown substring>"},
    {"group_error_beside_a_rare_escape", "(a)", "\\x{{41}}$2", kAll, "a", 0,
     "<replacement 正規表現の誤り（9 文字目）: unknown substring>"},
    {"lone_backslash", "a", "x\\", kAll, "a", 0,
     "<replacement 正規表現の誤り（3 文字目）: bad escape sequence in replacement string>"},
    {"library_syntax_error", "a", "x$", kAll, "a", 0,
     "<replacement 正規表現の誤り（3 文字目）: invalid replacement string>"},
    {"unmatched_row_of_a_bad_template_is_no_help", "zzz", "{bad}", kAll, "a", 0,
     "<replacement 正規表現の誤り（1 文字目）: 不明な記号 {…} です>"},
};

// The limit is on matching effort, not on length: (a|b)+ takes the same 31 characters in one
// match. When the search runs away after a first match, the whole row is refused instead of
// keeping the replacement of x alone.
const RegexCase kLimitCases[] = {
    {"catastrophic_backtracking", "(a+)+$", "x", kAll, kThirtyAsAndB.c_str(), 0, "<too complex>"},
    {"long_honest_match", "(a|b)+", "x", kAll, kThirtyAsAndB.c_str(), 0, "x"},
    {"runaway_after_a_first_match", "^x|(a+)+$", "y", kAll, kXThirtyAsAndB.c_str(), 0,
     "<too complex>"},
};

// The label ends the test's name, as in
// Captures/RegexRenameTable.MakesTheNewNameOrTellsWhyNot/group_zero. GoogleTest accepts only
// letters, digits and underscores there, and each label only once within a table.
std::string CaseName(const ::testing::TestParamInfo<RegexCase>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(Captures, RegexRenameTable, ::testing::ValuesIn(kCaptureCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Unicode, RegexRenameTable, ::testing::ValuesIn(kUnicodeCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Options, RegexRenameTable, ::testing::ValuesIn(kOptionCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Tokens, RegexRenameTable, ::testing::ValuesIn(kTokenCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Dates, RegexRenameTable, ::testing::ValuesIn(kDateCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Errors, RegexRenameTable, ::testing::ValuesIn(kErrorCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Limits, RegexRenameTable, ::testing::ValuesIn(kLimitCases), CaseName);

// Runs is false although there is no error, so a caller has to ask Runs; an absent error does not
// mean there is something to do.
TEST(RegexRename, EmptyPatternDoesNothingAndIsNoError) {
    CRegexRename regex(vstring(), FromUtf8("x"), kAll);
    EXPECT_FALSE(regex.Runs());
    EXPECT_FALSE(regex.Error().has_value());
}

TEST(RegexRename, DatesAreAskedOnlyForMatchedRows) {
    vexal_test::CFakeFileDates dates;
    CRegexRename regex(FromUtf8("^IMG"), FromUtf8("{exif}"), kAll);
    const vstring directory = FromUtf8(kFolder);
    vchar newName[kMaxPath] = {};
    for (const char* name : {"IMG_1.jpg", "other.jpg"}) {
        const vstring row = FromUtf8(name);
        regex.NewName(RegexRow{0, 0, row.c_str(), directory.c_str(), &dates}, newName);
    }
    // The whole list is compared, so a second question for the same file would fail the test too.
    EXPECT_EQ(std::vector<std::string>{std::string(kFolder) + "IMG_1.jpg"}, dates.asked);
}

TEST(RegexRename, NoDatesAtAllLeaveADateRowAlone) {
    CRegexRename regex(FromUtf8("^"), FromUtf8("{now}"), kAll);
    const vstring name = FromUtf8("a.jpg");
    vchar newName[kMaxPath] = {};
    // Even {now}, which is no date of the file, needs the dates object; without one the row is
    // answered with kNoModifiedDate.
    EXPECT_EQ(RegexResult::kNoModifiedDate,
              regex.NewName(RegexRow{0, 0, name.c_str(), nullptr, nullptr}, newName));
}

// The row is at place 7 in the list and 2 in its folder. {nd:2} takes the latter and counts from
// 1, giving 03; the list place would give 08.
TEST(RegexRename, CounterWithinTheFolderCountsFromItsStart) {
    CRegexRename regex(FromUtf8("^"), FromUtf8("{nd:2}-"), kAll);
    const vstring name = FromUtf8("a.jpg");
    const vstring directory = FromUtf8(kFolder);
    vchar newName[kMaxPath] = {};
    ASSERT_EQ(RegexResult::kReplaced,
              regex.NewName(RegexRow{7, 2, name.c_str(), directory.c_str(), nullptr}, newName));
    EXPECT_EQ("03-a.jpg", ToUtf8(newName));
}

TEST(RegexRename, FolderPositionsCountEachFolderInListOrder) {
    CFolderPositions folders;
    std::vector<int32_t> positions;
    for (const char* directory : {"/a/", "/b/", "/a/", "/a/", "/b/"}) {
        // Each call advances the count of its folder, so Next is to be called once per row, in
        // list order.
        positions.push_back(folders.Next(FromUtf8(directory)));
    }
    EXPECT_EQ((std::vector<int32_t>{0, 0, 1, 2, 1}), positions);
}

TEST(RegexRename, CacheCompilesAgainOnlyWhenAnInputChanges) {
    CRegexRenameCache cache;
    CRegexRename* first = &cache.For(FromUtf8("a"), FromUtf8("b"), kAll);
    EXPECT_EQ(first, &cache.For(FromUtf8("a"), FromUtf8("b"), kAll));
    // Only the option word differs from the calls before, so a cache that compared just the two
    // texts would hand back the wrong regex.
    CRegexRename& other = cache.For(FromUtf8("a"), FromUtf8("b"), kFirst);
    const vstring name = FromUtf8("aa");
    vchar newName[kMaxPath] = {};
    ASSERT_EQ(RegexResult::kReplaced, other.NewName(RegexRow{0, 0, name.c_str()}, newName));
    EXPECT_EQ("ba", ToUtf8(newName)) << "the new regex word replaces the first match only";
}

// A name that no valid UTF-16 holds (a lone surrogate, which a Windows file
// name may have) is matched around its bad unit, never refused.
TEST(RegexRename, NameWithALoneSurrogateIsMatchedAroundIt) {
    CRegexRename regex(FromUtf8("a"), FromUtf8("b"), kAll);
    vstring name = FromUtf8("xa");
    name += static_cast<vchar>(0xD800);
    name += FromUtf8("a.txt");
    vchar newName[kMaxPath] = {};
    ASSERT_EQ(RegexResult::kReplaced, regex.NewName(RegexRow{0, 0, name.c_str()}, newName));
    vstring expected = FromUtf8("xb");
    expected += static_cast<vchar>(0xD800);
    expected += FromUtf8("b.txt");
    EXPECT_EQ(ToUtf8(expected), ToUtf8(newName));
}

}  // namespace
