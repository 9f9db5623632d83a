// The UTF-8 <-> UTF-16 boundary of vexal-cli: names must come back as the
// very bytes they were, and anything that is not UTF-8 must be refused rather
// than turned into some other name.
#include "cli/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text in both encodings. The two conversion tests read the same rows in opposite directions,
// so each row must be a one-to-one pair, with the UTF-8 side in its shortest form.
struct ValidCase {
    std::string utf8;
    std::u16string utf16;
};

// The rows sit on both sides of the points where the sequence length changes. For the surrogate
// pair, F0 9F 98 80 is U+1F600; less 0x10000 that leaves 0xF600, whose upper ten bits give 0xD800
// + 0x3D = 0xD83D and lower ten 0xDC00 + 0x200 = 0xDE00.
const ValidCase kValidCases[] = {
    {"", u""},
    {"Photo.JPG", u"Photo.JPG"},
    {"\xC3\x84pfel.TXT", u"\u00C4pfel.TXT"},                // two-byte sequence
    {"\xE6\x97\xA5\xE8\xA8\x98", u"\u65E5\u8A18"},          // three-byte sequences
    {"\xEF\xBC\xA1\xEF\xBC\x91", u"\uFF21\uFF11"},          // full-width letters and digits
    {"\xF0\x9F\x98\x80.png", u"\U0001F600.png"},            // four bytes: a surrogate pair
    {"\xC2\x80", u"\u0080"},                                // smallest two-byte value
    {"\xE0\xA0\x80", u"\u0800"},                            // smallest three-byte value
    {"\xED\x9F\xBF", u"\uD7FF"},                            // just below the surrogates
    {"\xEE\x80\x80", u"\uE000"},                            // just above them
    {"\xF0\x90\x80\x80", u"\U00010000"},                    // smallest four-byte value
    {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                    // the last code point
    {"\x7F", u"\u007F"},                                    // the last one-byte value
    {"file_000001.txt\xC3\xA9", u"file_000001.txt\u00E9"},  // ASCII, then not
    {"a_name_longer_than_what_the_string_held.txt", u"a_name_longer_than_what_the_string_held.txt"},
};

TEST(Utf8ToUtf16, ConvertsValidUtf8) {
    for (const ValidCase& c : kValidCases) {
        SCOPED_TRACE(c.utf8);
        // Old content in the output shows that a conversion replaces it instead of appending; for
        // the empty row, success must still clear it.
        vstring converted = u"left over";
        EXPECT_TRUE(Utf8ToUtf16(c.utf8, converted));
        EXPECT_EQ(c.utf16, converted);
    }
}

TEST(Utf16ToUtf8, GivesBackTheOriginalBytes) {
    for (const ValidCase& c : kValidCases) {
        SCOPED_TRACE(c.utf8);
        std::string converted = "left over";
        EXPECT_TRUE(Utf16ToUtf8(c.utf16, converted));
        EXPECT_EQ(c.utf8, converted);
    }
}

struct InvalidCase {
    // Labels the row in failure messages, because the bytes themselves are not printable text.
    const char* what;
    std::string bytes;
};

// Overlong forms decode to a value that a shorter form already has: C0 AF gives 0x2F, the slash.
// The split literal keeps "b" from being read as another hex digit of \xFF.
const InvalidCase kInvalidCases[] = {
    {"a lone 0xff", "\xFF.txt"},
    {"0xff inside a name",
     "a\xFF"
     "b"},
    {"a stray continuation byte", "\x80"},
    {"overlong slash (C0 AF)", "\xC0\xAF"},
    {"overlong two-byte (C1 BF)", "\xC1\xBF"},
    {"overlong three-byte slash", "\xE0\x80\xAF"},
    {"overlong four-byte slash", "\xF0\x80\x80\xAF"},
    {"encoded high surrogate", "\xED\xA0\x80"},
    {"encoded low surrogate", "\xED\xBF\xBF"},
    {"above U+10FFFF (F4 90)", "\xF4\x90\x80\x80"},
    {"lead byte F5", "\xF5\x80\x80\x80"},
    {"truncated two-byte", "\xC3"},
    {"truncated three-byte", "\xE6\x97"},
    {"truncated four-byte", "\xF0\x9F\x98"},
    {"continuation replaced by ASCII", "\xC3\x28"},
    {"third byte not a continuation", "\xE6\x97\x41"},
};

TEST(Utf8ToUtf16, RefusesInvalidUtf8AndLeavesNothing) {
    for (const InvalidCase& c : kInvalidCases) {
        SCOPED_TRACE(c.what);
        vstring converted = u"left over";
        EXPECT_FALSE(Utf8ToUtf16(c.bytes, converted));
        // A refusal must also drop what was converted before the bad byte, such as the "a" in
        // front of the inner 0xff.
        EXPECT_EQ(u"", converted);
    }
}

struct LoneSurrogateCase {
    const char* what;
    std::u16string text;
    // What the display conversion gives, with EF BF BD (U+FFFD) for each unpaired unit; the
    // refusal test does not read it.
    std::string shown;
};

// In the last row the first 0xD83D is unpaired, but the second pairs with 0xDE00. Decoding must
// therefore resume at the very next unit, or the emoji would be lost.
const LoneSurrogateCase kLoneSurrogateCases[] = {
    {"high surrogate at the end", std::u16string{u'a', char16_t(0xD83D)}, "a\xEF\xBF\xBD"},
    {"low surrogate alone", std::u16string{char16_t(0xDE00), u'b'},
     "\xEF\xBF\xBD"
     "b"},
    {"two high surrogates", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
     "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
};

TEST(Utf16ToUtf8, RefusesAnUnpairedSurrogate) {
    for (const LoneSurrogateCase& c : kLoneSurrogateCases) {
        SCOPED_TRACE(c.what);
        std::string converted = "left over";
        EXPECT_FALSE(Utf16ToUtf8(c.text, converted));
        EXPECT_EQ("", converted);
    }
}

TEST(Utf16ToDisplayUtf8, ShowsAnUnpairedSurrogateAsReplacementCharacter) {
    for (const LoneSurrogateCase& c : kLoneSurrogateCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, Utf16ToDisplayUtf8(c.text));
    }
}

struct EscapeCase {
    std::string bytes;
    std::string shown;
};

// Only the offending byte is escaped: after C3 the "(" is no continuation byte, so it stays as
// text. Doubling the backslash keeps a name that spells out \xff distinct from one holding the
// byte 0xFF.
const EscapeCase kEscapeCases[] = {
    {"plain.txt", "plain.txt"},
    {"\xE6\x97\xA5\xE8\xA8\x98.txt", "\xE6\x97\xA5\xE8\xA8\x98.txt"},
    {"\xFF.txt", "\\xff.txt"},
    {"a\xC3(b", "a\\xc3(b"},
    {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
    {"new\nline", "new\\x0aline"},
    {"tab\there", "tab\\x09here"},
    {"del\x7F", "del\\x7f"},
    {"back\\slash", "back\\\\slash"},
};

TEST(EscapeForMessage, KeepsUtf8AndEscapesEverythingElse) {
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.shown, EscapeForMessage(c.bytes));
    }
}

}  // namespace
