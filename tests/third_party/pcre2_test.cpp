// PCRE2 as the build links it: 16-bit code units on the core's UTF-16 text,
// Unicode classes and case folding, and the JIT compiler giving what the
// interpreter gives. The same table runs natively (Debian's library) and
// under Wine (the static library built from Debian's source).
#include <gtest/gtest.h>
#include <pcre2.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/text.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

// Units() and ErrorMessage() cast between the two character types, which only works while they
// have the same size; another code unit width stops the build here.
static_assert(sizeof(vchar) == sizeof(PCRE2_UCHAR), "the core's text is PCRE2's 16-bit code unit");

// PCRE2_UTF reads a surrogate pair as one character; PCRE2_UCP lets \w and \d use Unicode
// properties, without which \w would not match 写真.
constexpr uint32_t kUnicode = PCRE2_UTF | PCRE2_UCP;
constexpr std::size_t kErrorMessageUnits = 256;

struct Pcre2CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct Pcre2MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using Pcre2Code = std::unique_ptr<pcre2_code, Pcre2CodeFree>;
using Pcre2MatchData = std::unique_ptr<pcre2_match_data, Pcre2MatchDataFree>;

// Borrows the text's storage, so the string must outlive the call. Lengths are passed separately,
// in code units.
PCRE2_SPTR Units(const vstring& text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

std::string ErrorMessage(int error) {
    PCRE2_UCHAR buffer[kErrorMessageUnits];
    // A negative result means an unknown code or a buffer too small; otherwise the message ends in
    // a NUL, which the vstring constructor relies on.
    if (pcre2_get_error_message(error, buffer, kErrorMessageUnits) < 0) return "unknown error";
    return vexal_test::ToUtf8(vstring(reinterpret_cast<const vchar*>(buffer)));
}

Pcre2Code Compile(const vstring& pattern, uint32_t options, std::string& error) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    Pcre2Code compiled(
        pcre2_compile(Units(pattern), pattern.size(), options, &code, &offset, nullptr));
    // On failure the result is null and error is filled; on success error is left untouched. The
    // offset counts UTF-16 units, not characters or bytes.
    if (!compiled) error = ErrorMessage(code) + " at unit " + std::to_string(offset);
    return compiled;
}

enum class Matcher { kInterpreter, kJit };

// The whole match and every group, in UTF-8; empty when nothing matched.
std::vector<std::string> Captures(const pcre2_code* code, const vstring& subject, Matcher matcher) {
    // Sized from the pattern, so there is room for the whole match and all its groups.
    Pcre2MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    const int result =
        matcher == Matcher::kJit
            ? pcre2_jit_match(code, Units(subject), subject.size(), 0, 0, data.get(), nullptr)
            : pcre2_match(code, Units(subject), subject.size(), 0, 0, data.get(), nullptr);
    std::vector<std::string> captures;
    if (result <= 0) return captures;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    // result is the highest group that took part, plus one, so unset groups after it are not
    // listed. For 写真_0042.jpg the offset pairs are 0-7, 0-2 and 3-7.
    for (int group = 0; group < result; ++group) {
        const PCRE2_SIZE start = ovector[2 * group];
        const PCRE2_SIZE end = ovector[2 * group + 1];
        // PCRE2_UNSET is the largest offset value, and substr would throw on it, so it is tested
        // first.
        captures.push_back(start == PCRE2_UNSET
                               ? std::string("(unset)")
                               : vexal_test::ToUtf8(subject.substr(start, end - start)));
    }
    return captures;
}

struct MatchCase {
    const char* what;
    vstring pattern;
    uint32_t options;
    vstring subject;
    std::vector<std::string> captures;  // the whole match first; none: no match
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.what << ": " << vexal_test::Quoted(vexal_test::ToUtf8(c.pattern)) << " "
        << vexal_test::HexBits(c.options) << " on "
        << vexal_test::Quoted(vexal_test::ToUtf8(c.subject));
}

// The emoji is two code units, yet a single dot between anchors must take it. A lookbehind is not
// part of the match, and a named group is also numbered, so 2027 appears twice.
const MatchCase kMatchCases[] = {
    {"groups over kanji",
     VX_T("(\\w+)_(\\d+)"),
     kUnicode,
     VX_T("写真_0042.jpg"),
     {"写真_0042", "写真", "0042"}},
    {"caseless e acute", VX_T("caf(é)"), kUnicode | PCRE2_CASELESS, VX_T("CAFÉ"), {"CAFÉ", "É"}},
    {"caseless e acute is no e", VX_T("é"), kUnicode | PCRE2_CASELESS, VX_T("E"), {}},
    {"full-width digits", VX_T("第(\\d+)話"), kUnicode, VX_T("第１２話"), {"第１２話", "１２"}},
    {"surrogate pair is one character",
     VX_T("^(.)$"),
     PCRE2_UTF,
     VX_T("\U0001F600"),
     {"\U0001F600", "\U0001F600"}},
    {"lookbehind and a named group",
     VX_T("(?<=IMG_)(?<number>\\d+)"),
     kUnicode,
     VX_T("IMG_2027.JPG"),
     {"2027", "2027"}},
};

class Pcre2Table : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Pcre2Table, InterpreterGivesTheTabledCaptures) {
    const MatchCase& c = GetParam();
    std::string error;
    // Compiled afresh without the JIT step: pcre2_match would run JIT code if the pattern had any.
    const Pcre2Code code = Compile(c.pattern, c.options, error);
    ASSERT_TRUE(code) << error;
    EXPECT_EQ(c.captures, Captures(code.get(), c.subject, Matcher::kInterpreter));
}

TEST_P(Pcre2Table, JitGivesTheTabledCaptures) {
    const MatchCase& c = GetParam();
    std::string error;
    const Pcre2Code code = Compile(c.pattern, c.options, error);
    ASSERT_TRUE(code) << error;
    ASSERT_EQ(0, pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE));
    EXPECT_EQ(c.captures, Captures(code.get(), c.subject, Matcher::kJit));
}

INSTANTIATE_TEST_SUITE_P(Pcre2, Pcre2Table, ::testing::ValuesIn(kMatchCases));

uint32_t ConfigValue(uint32_t what) {
    // Fits only settings that PCRE2 writes as a uint32_t. The zero stays if the request is
    // refused, so the expectation of 1 fails.
    uint32_t value = 0;
    pcre2_config(what, &value);
    return value;
}

TEST(Pcre2BuildTest, HasUnicodeAndJit) {
    EXPECT_EQ(1u, ConfigValue(PCRE2_CONFIG_UNICODE));
    EXPECT_EQ(1u, ConfigValue(PCRE2_CONFIG_JIT));
}

// The pattern's own error names the place: a front end shows it to the user.
TEST(Pcre2BuildTest, RefusesAnUnclosedGroupAtItsEnd) {
    std::string error;
    const vstring pattern = VX_T("(写真");
    EXPECT_FALSE(Compile(pattern, kUnicode, error));
    // The parenthesis and two kanji are 3 UTF-16 units, so the offset is the pattern's end; in
    // UTF-8 it would be 7.
    EXPECT_EQ("missing closing parenthesis at unit 3", error);
}

}  // namespace
