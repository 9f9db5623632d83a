// Tests of ApplyReplace, the find-and-replace transform of one file name.
#include "core/apply_replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "core/identifiers.h"
#include "core/text.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::ToUtf8;

constexpr uint32_t kNone = 0;
constexpr uint32_t kCase = ReplaceBit::kCaseSensitive;
constexpr uint32_t kExt = ReplaceBit::kExcludeExtension;
constexpr uint32_t kWild = ReplaceBit::kWildcards;

// Fills the output buffer before each call, so that a write shows.
constexpr vchar kSentinel = static_cast<vchar>(0xFFFE);
// Units kept behind the kMaxPath units of the output buffer to catch a write
// past its end.
constexpr std::size_t kGuardUnits = 16;

// ---------------------------------------------------------------------------
// Readable failure messages

std::string OptionsText(uint32_t options) {
    if (options == 0) return "none";
    std::string out;
    if (options & kCase) out += "case ";
    if (options & kExt) out += "ext ";
    if (options & kWild) out += "wild ";
    if (options & ReplaceBit::kRemoveFromList) out += "remove ";
    out.pop_back();
    return out;
}

// What one call gives: the new name, or nothing when the result is false.
struct NewName {
    std::optional<vstring> text;

    bool operator==(const NewName& other) const { return text == other.text; }
};

void PrintTo(const NewName& name, std::ostream* os) {
    if (!name.text) {
        *os << "unchanged";
        return;
    }
    *os << vexal_test::Quoted(ToUtf8(*name.text)) << " (" << name.text->size() << " units)";
}

const NewName kUnchanged{std::nullopt};

NewName Named(const vstring& text) { return NewName{text}; }

// ---------------------------------------------------------------------------
// Running the transform

bool AllSentinel(const vchar* begin, const vchar* end) {
    return std::all_of(begin, end, [](vchar c) { return c == kSentinel; });
}

// Runs ApplyReplace into a sentinel-filled buffer of kMaxPath units (plus a
// guard behind it) and checks what every call must keep: nothing written past
// kMaxPath units, nothing written at all on false, a terminator on true.
NewName ReplaceInto(const vstring& oldName, const vstring& findText, uint32_t options,
                    const vstring& replacement) {
    std::array<vchar, kMaxPath + kGuardUnits> buffer;
    buffer.fill(kSentinel);
    vchar* const begin = buffer.data();
    vchar* const limit = begin + kMaxPath;
    const bool replaced =
        ApplyReplace(begin, oldName.c_str(), findText.c_str(), options, replacement.c_str());
    EXPECT_TRUE(AllSentinel(limit, buffer.data() + buffer.size()))
        << "written behind the " << kMaxPath << "-unit buffer";
    if (!replaced) {
        EXPECT_TRUE(AllSentinel(begin, limit))
            << "output buffer touched although the result is false";
        return kUnchanged;
    }
    vchar* const terminator = std::find(begin, limit, vchar{0});
    EXPECT_NE(terminator, limit) << "no terminator within the buffer";
    return Named(vstring(begin, terminator));
}

// Text helpers for the tables.
vstring Repeat(vchar c, std::size_t count) { return vstring(count, c); }
vstring Unit(uint32_t u) { return vstring(1, static_cast<vchar>(u)); }

const vstring kGrin = VX_T("\U0001F600");  // a surrogate pair
const vstring kLoneHigh = Unit(0xD83D);
const vstring kLoneLow = Unit(0xDE00);

// ---------------------------------------------------------------------------
// One table shape for every row-wise behaviour

struct ReplaceCase {
    vstring oldName;
    vstring findText;
    uint32_t options;
    vstring replacement;
    NewName expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << "old " << vexal_test::Quoted(ToUtf8(c.oldName)) << " (" << c.oldName.size()
        << " units), find " << vexal_test::Quoted(ToUtf8(c.findText)) << ", "
        << OptionsText(c.options) << ", replacement " << vexal_test::Quoted(ToUtf8(c.replacement))
        << " -> ";
    PrintTo(c.expected, os);
}

class ApplyReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ApplyReplaceTable, GivesTheTabledName) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceInto(c.oldName, c.findText, c.options, c.replacement), c.expected);
}

// The remove-from-list bit belongs to the replace run, not to the transform.
TEST_P(ApplyReplaceTable, IgnoresTheRemoveFromListBit) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(
        ReplaceInto(c.oldName, c.findText, c.options | ReplaceBit::kRemoveFromList, c.replacement),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ApplyReplaceTable,
    ::testing::Values(
        ReplaceCase{VX_T("Hello World.TXT"), VX_T("o"), kNone, VX_T("0"),
                    Named(VX_T("Hell0 W0rld.TXT"))},
        ReplaceCase{VX_T("Readme.TXT"), VX_T("read"), kNone, VX_T("X"), Named(VX_T("Xme.TXT"))},
        ReplaceCase{VX_T("Readme.TXT"), VX_T("read"), kCase, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("photo.jpg.jpg"), VX_T("jpg"), kExt, VX_T("png"),
                    Named(VX_T("photo.png.jpg"))},
        ReplaceCase{VX_T("photo.jpg.jpg"), VX_T("jpg"), kNone, VX_T("png"),
                    Named(VX_T("photo.png.png"))},
        ReplaceCase{VX_T("archive.tar.gz"), VX_T("."), kExt, VX_T("+"),
                    Named(VX_T("archive+tar.gz"))},
        ReplaceCase{VX_T("aaaa"), VX_T("aa"), kCase, VX_T("b"), Named(VX_T("bb"))},
        ReplaceCase{VX_T(".profile"), VX_T("pro"), kExt, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b*e"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXf.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b?d"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("a*"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("a*"), kCase | kExt | kWild, VX_T("X"),
                    Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("*f"), kCase | kWild, VX_T("X"), Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("*.txt"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("t*"), kCase | kWild, VX_T("X"),
                    Named(VX_T("abcdef.X"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("*t"), kCase | kWild, VX_T("X"), Named(VX_T("XX"))},
        ReplaceCase{VX_T("abcabc"), VX_T("b*c"), kCase | kWild, VX_T("+"), Named(VX_T("a+a+"))},
        ReplaceCase{VX_T("abcabc"), VX_T("a?c"), kCase | kWild, VX_T("+"), Named(VX_T("++"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("?c"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXdef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("??c"), kCase | kWild, VX_T("X"),
                    Named(VX_T("Xdef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b??"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("*?c"), kCase | kWild, VX_T("X"),
                    Named(VX_T("Xdef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b*?"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXdef.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b?*"), kCase | kWild, VX_T("X"), Named(VX_T("aX"))},
        ReplaceCase{VX_T("abxbyc"), VX_T("b?c"), kCase | kWild, VX_T("+"), Named(VX_T("abx+"))},
        ReplaceCase{VX_T("bbxc"), VX_T("b?c"), kCase | kWild, VX_T("+"), kUnchanged},
        ReplaceCase{VX_T("abxaxb"), VX_T("a*?b"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("axb"), VX_T("a*?b"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("abc"), VX_T("ab*?c"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("aab"), VX_T("a*?"), kCase | kWild, VX_T("X"), Named(VX_T("Xb"))},
        ReplaceCase{VX_T("abbb"), VX_T("?b"), kCase | kWild, VX_T("X"), Named(VX_T("Xbb"))},
        ReplaceCase{VX_T("abcxbyd"), VX_T("*b?d"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("?"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("IMG_001.JPG"), VX_T("img_???"), kWild, VX_T("pic"),
                    Named(VX_T("pic.JPG"))},
        ReplaceCase{VX_T("IMG_001.JPG"), VX_T("img_???"), kCase | kWild, VX_T("pic"), kUnchanged},
        ReplaceCase{VX_T("a.b.c"), VX_T("*."), kWild, VX_T("X"), Named(VX_T("XXc"))},
        ReplaceCase{VX_T("a日記"), VX_T("a?記"), kCase | kWild, VX_T("X"), Named(VX_T("X"))}));

INSTANTIATE_TEST_SUITE_P(
    PlainMode, ApplyReplaceTable,
    ::testing::Values(
        // The whole name found: the new name is the replacement.
        ReplaceCase{VX_T("abcdef.txt"), VX_T("abcdef.txt"), kNone, VX_T("X"), Named(VX_T("X"))},
        // The whole stem found with the extension excluded: the extension stays.
        ReplaceCase{VX_T("abcdef.txt"), VX_T("abcdef"), kExt, VX_T(""), Named(VX_T(".txt"))},
        // An empty replacement deletes every match.
        ReplaceCase{VX_T("a-b-c.txt"), VX_T("-"), kNone, VX_T(""), Named(VX_T("abc.txt"))},
        // A match over the whole name with an empty replacement: an empty name.
        ReplaceCase{VX_T("abc"), VX_T("abc"), kNone, VX_T(""), Named(VX_T(""))},
        // A match whose replacement equals it still counts as a replacement.
        ReplaceCase{VX_T("abc"), VX_T("b"), kCase, VX_T("b"), Named(VX_T("abc"))},
        // Matches do not overlap: the search goes on behind each one.
        ReplaceCase{VX_T("aaa"), VX_T("aa"), kCase, VX_T("b"), Named(VX_T("ba"))},
        ReplaceCase{VX_T("abc"), VX_T("x"), kNone, VX_T("y"), kUnchanged},
        // Wildcard characters of the replacement are inserted as they are.
        ReplaceCase{VX_T("abc"), VX_T("b"), kNone, VX_T("*?"), Named(VX_T("a*?c"))},
        // With wildcards on, a find text without "*" or "?" is a plain substring.
        ReplaceCase{VX_T("aaaa"), VX_T("aa"), kCase | kWild, VX_T("b"), Named(VX_T("bb"))},
        ReplaceCase{VX_T("a.b.c"), VX_T("."), kWild | kExt, VX_T("X"), Named(VX_T("aXb.c"))},
        // The text between and behind matches comes from the old name, in its
        // own case, also when the search ignores case.
        ReplaceCase{VX_T("aBcAbC"), VX_T("b"), kNone, VX_T("x"), Named(VX_T("axcAxC"))},
        ReplaceCase{VX_T("Photo.JPG"), VX_T("PHOTO"), kExt, VX_T("x"), Named(VX_T("x.JPG"))},
        ReplaceCase{VX_T("x") + kGrin + VX_T("y"), kGrin, kNone, VX_T("-"), Named(VX_T("x-y"))}));

INSTANTIATE_TEST_SUITE_P(
    CaseFolding, ApplyReplaceTable,
    ::testing::Values(
        ReplaceCase{VX_T("Readme.txt"), VX_T("README"), kNone, VX_T("X"), Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("README.txt"), VX_T("readme"), kNone, VX_T("X"), Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("Readme.txt"), VX_T("readme"), kCase, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("AbC"), VX_T("a?c"), kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("AbC"), VX_T("a?c"), kCase | kWild, VX_T("X"), kUnchanged},
        // Full-width letters match only exactly.
        ReplaceCase{VX_T("ＡＢＣ.txt"), VX_T("ａｂｃ"), kNone, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("ａｂｃ.txt"), VX_T("ａｂｃ"), kNone, VX_T("X"), Named(VX_T("X.txt"))},
        // Accented letters are not folded.
        ReplaceCase{VX_T("É.txt"), VX_T("é"), kNone, VX_T("X"), kUnchanged},
        // Only a to z are folded, not their ASCII neighbours.
        ReplaceCase{VX_T("a{b"), VX_T("A[B"), kNone, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("x`"), VX_T("X@"), kNone, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("x@z"), VX_T("X`Z"), kNone, VX_T("X"), kUnchanged},
        // Letters outside the basic plane are not folded.
        ReplaceCase{VX_T("\U00010428"), VX_T("\U00010400"), kNone, VX_T("X"), kUnchanged}));

INSTANTIATE_TEST_SUITE_P(
    ExtensionExcluded, ApplyReplaceTable,
    ::testing::Values(
        // A match never reaches across the last dot into the extension.
        ReplaceCase{VX_T("photo.jpg.jpg"), VX_T("g.j"), kExt, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("photo.jpg.jpg"), VX_T("g.j"), kNone, VX_T("X"),
                    Named(VX_T("photo.jpXpg"))},
        ReplaceCase{VX_T("photo.jpg.jpg"), VX_T("g*j"), kCase | kExt | kWild, VX_T("X"),
                    kUnchanged},
        // A name without a dot is searched whole.
        ReplaceCase{VX_T("README"), VX_T("me"), kExt, VX_T("X"), Named(VX_T("READX"))},
        // A name whose only dot comes first is searched whole without the option.
        ReplaceCase{VX_T(".profile"), VX_T("pro"), kNone, VX_T("X"), Named(VX_T(".Xfile"))},
        // A dot at the end: the extension is the dot alone.
        ReplaceCase{VX_T("name."), VX_T("e*"), kCase | kExt | kWild, VX_T("X"),
                    Named(VX_T("namX."))},
        ReplaceCase{VX_T(".."), VX_T("."), kExt, VX_T("X"), Named(VX_T("X."))},
        // A trailing star stops in front of the last dot.
        ReplaceCase{VX_T("a.b.c"), VX_T("*."), kWild | kExt, VX_T("X"), Named(VX_T("Xb.c"))}));

INSTANTIATE_TEST_SUITE_P(
    Wildcards, ApplyReplaceTable,
    ::testing::Values(
        // Two stars in a row act as one.
        ReplaceCase{VX_T("abcdef.txt"), VX_T("b**e"), kCase | kWild, VX_T("X"),
                    Named(VX_T("aXf.txt"))},
        // A star stands for the shortest run up to the next literal.
        ReplaceCase{VX_T("xaybzb"), VX_T("a*b"), kCase | kWild, VX_T("X"), Named(VX_T("xXzb"))},
        ReplaceCase{VX_T("a1b2c3"), VX_T("a*b*c"), kCase | kWild, VX_T("X"), Named(VX_T("X3"))},
        // A direct "?" at the end of the name stops the search; earlier matches
        // are still replaced.
        ReplaceCase{VX_T("abcab"), VX_T("b?"), kCase | kWild, VX_T("X"), Named(VX_T("aXab"))},
        // A literal not found stops the search; earlier matches stay.
        ReplaceCase{VX_T("abcabd"), VX_T("a?c"), kCase | kWild, VX_T("+"), Named(VX_T("+abd"))},
        // Trailing question marks behind a star take the characters right
        // behind the last literal; with too few left there is no match.
        ReplaceCase{VX_T("xa"), VX_T("a*?"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abc"), VX_T("a*??"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ab"), VX_T("a*??"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("ab.txt"), VX_T("a*?"), kCase | kExt | kWild, VX_T("X"),
                    Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("a.txt"), VX_T("a*?"), kCase | kExt | kWild, VX_T("X"), kUnchanged},
        // Question marks between a star and a literal go in front of the literal
        // and must lie behind what the attempt has placed.
        ReplaceCase{VX_T("abc"), VX_T("a*?c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ac"), VX_T("a*?c"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abcd"), VX_T("a*??d"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        // Leading question marks in front of a literal must lie behind the
        // previous match.
        ReplaceCase{VX_T("b"), VX_T("?b"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abab"), VX_T("?b"), kCase | kWild, VX_T("X"), Named(VX_T("XX"))},
        // A literal directly behind a "?" must follow it at once.
        ReplaceCase{VX_T("abxc"), VX_T("a?c"), kCase | kWild, VX_T("X"), kUnchanged}));

INSTANTIATE_TEST_SUITE_P(
    SurrogatePairs, ApplyReplaceTable,
    ::testing::Values(
        // A directly taken "?" takes a pair whole.
        ReplaceCase{VX_T("a") + kGrin + VX_T("b"), VX_T("a?b"), kCase | kWild, VX_T("X"),
                    Named(VX_T("X"))},
        ReplaceCase{VX_T("a") + kGrin, VX_T("a?"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        // Leading question marks step back over a pair as one character.
        ReplaceCase{kGrin + VX_T("b"), VX_T("?b"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("x") + kGrin + VX_T("b"), VX_T("??b"), kCase | kWild, VX_T("X"),
                    Named(VX_T("X"))},
        // Trailing deferred question marks take a pair whole.
        ReplaceCase{VX_T("a") + kGrin + VX_T("b"), VX_T("a*?"), kCase | kWild, VX_T("X"),
                    Named(VX_T("Xb"))},
        ReplaceCase{VX_T("a") + kGrin, VX_T("a*?"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("a") + kGrin + kGrin + VX_T("b"), VX_T("a*??"), kCase | kWild, VX_T("X"),
                    Named(VX_T("Xb"))},
        ReplaceCase{VX_T("a") + kGrin, VX_T("a*??"), kCase | kWild, VX_T("X"), kUnchanged},
        // Leading question marks in front of a star take a pair whole.
        ReplaceCase{kGrin + VX_T("b"), VX_T("?*b"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{kGrin + VX_T("c"), VX_T("??*c"), kCase | kWild, VX_T("X"), kUnchanged},
        // Letters are folded next to pairs, and pairs themselves are left alone.
        ReplaceCase{kGrin + VX_T("a"), kGrin + VX_T("A"), kNone, VX_T("X"), Named(VX_T("X"))},
        // A lone surrogate is one character, and so is each unit of a low
        // surrogate followed by a high one.
        ReplaceCase{VX_T("a") + kLoneHigh + VX_T("b"), VX_T("a?b"), kCase | kWild, VX_T("X"),
                    Named(VX_T("X"))},
        ReplaceCase{VX_T("a") + kLoneHigh + VX_T("xb"), VX_T("a??b"), kCase | kWild, VX_T("X"),
                    Named(VX_T("X"))},
        ReplaceCase{VX_T("a") + kLoneLow + kLoneHigh + VX_T("b"), VX_T("a??b"), kCase | kWild,
                    VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("a") + kLoneLow + kLoneHigh + VX_T("b"), VX_T("a?b"), kCase | kWild,
                    VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("x") + kLoneLow + VX_T("b"), VX_T("?b"), kCase | kWild, VX_T("X"),
                    Named(VX_T("xX"))},
        // A pair cut by the end of the name is two lone units.
        ReplaceCase{VX_T("a") + kLoneHigh, VX_T("a*?"), kCase | kWild, VX_T("X"),
                    Named(VX_T("X"))}));

// A final star that comes while another star is pending is the trailing star:
// it runs to the end, and deferred question marks in front of it take their
// characters right behind what has been placed.
INSTANTIATE_TEST_SUITE_P(
    FinalStarWhilePending, ApplyReplaceTable,
    ::testing::Values(
        ReplaceCase{VX_T("abcdef.txt"), VX_T("a**"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("a**"), kCase | kExt | kWild, VX_T("X"),
                    Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("abcdef.txt"), VX_T("c***"), kCase | kWild, VX_T("X"), Named(VX_T("abX"))},
        ReplaceCase{VX_T("ab"), VX_T("a*?*"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("xab.txt"), VX_T("a*?*"), kCase | kWild, VX_T("X"), Named(VX_T("xX"))},
        ReplaceCase{VX_T("a"), VX_T("a*?*"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("ab.txt"), VX_T("a*?*"), kCase | kExt | kWild, VX_T("X"),
                    Named(VX_T("X.txt"))},
        ReplaceCase{VX_T("a.txt"), VX_T("a*?*"), kCase | kExt | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abc"), VX_T("a*??*"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ab"), VX_T("a*??*"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("abcab"), VX_T("b?**"), kCase | kWild, VX_T("X"), Named(VX_T("aX"))}));

// Question marks that open the find text in front of a star take the first
// characters from the end of the previous match; the star starts behind them.
INSTANTIATE_TEST_SUITE_P(
    LeadingQuestionsBeforeStar, ApplyReplaceTable,
    ::testing::Values(
        ReplaceCase{VX_T("abc"), VX_T("?*c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        // The character taken by the question mark is not searched again.
        ReplaceCase{VX_T("c"), VX_T("?*c"), kCase | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("cc"), VX_T("?*c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("xcyc"), VX_T("?*c"), kCase | kWild, VX_T("X"), Named(VX_T("XX"))},
        ReplaceCase{VX_T("abcabc"), VX_T("?*c"), kCase | kWild, VX_T("X"), Named(VX_T("XX"))},
        ReplaceCase{VX_T("abc"), VX_T("??*c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ac"), VX_T("??*c"), kCase | kWild, VX_T("X"), kUnchanged},
        // The name ends before every question mark has a character.
        ReplaceCase{VX_T("a"), VX_T("??*c"), kCase | kWild, VX_T("X"), kUnchanged},
        // Question marks between the star and the literal must lie behind the
        // leading ones.
        ReplaceCase{VX_T("abcd"), VX_T("?*?d"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ad"), VX_T("?*?d"), kCase | kWild, VX_T("X"), kUnchanged},
        // An earlier attempt that ended without a match left P behind the
        // leading characters: the literal is searched from P, not again from
        // behind the question mark.
        ReplaceCase{VX_T("abcxcye"), VX_T("?*c?e"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        // With the extension excluded the question marks cannot take the dot.
        ReplaceCase{VX_T("a.c"), VX_T("??*c"), kCase | kExt | kWild, VX_T("X"), kUnchanged},
        ReplaceCase{VX_T("a.c"), VX_T("??*c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))},
        ReplaceCase{VX_T("ab.c"), VX_T("?*c"), kCase | kWild, VX_T("X"), Named(VX_T("X"))}));

// A find text of stars and question marks only matches nothing.
INSTANTIATE_TEST_SUITE_P(
    NoLiteralSegment, ApplyReplaceTable,
    ::testing::Values(ReplaceCase{VX_T("abc"), VX_T("**"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("?*"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("*?"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("??"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("*?*"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("?**?"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("*"), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T(""), VX_T("?"), kWild, VX_T("X"), kUnchanged}));

// New names of 259 units succeed; 260 or more give false.
INSTANTIATE_TEST_SUITE_P(
    LengthLimit, ApplyReplaceTable,
    ::testing::Values(
        ReplaceCase{Repeat('x', 258) + VX_T("a"), VX_T("a"), kNone, VX_T("b"),
                    Named(Repeat('x', 258) + VX_T("b"))},
        ReplaceCase{Repeat('x', 258) + VX_T("a"), VX_T("a"), kNone, VX_T("bc"), kUnchanged},
        // The limit is reached by many short matches.
        ReplaceCase{Repeat('a', 129) + VX_T("c"), VX_T("a"), kCase, VX_T("bb"),
                    Named(Repeat('b', 258) + VX_T("c"))},
        ReplaceCase{Repeat('a', 130), VX_T("a"), kCase, VX_T("bb"), kUnchanged},
        ReplaceCase{Repeat('a', 200), VX_T("a"), kCase, VX_T("bcd"), kUnchanged},
        // The limit is reached by one long replacement.
        ReplaceCase{VX_T("a"), VX_T("a"), kNone, Repeat('r', 259), Named(Repeat('r', 259))},
        ReplaceCase{VX_T("ab"), VX_T("a"), kNone, Repeat('r', 259), kUnchanged},
        // The limit is reached by the text behind the last match.
        ReplaceCase{VX_T("a") + Repeat('x', 258), VX_T("a"), kNone, VX_T("bc"), kUnchanged},
        ReplaceCase{VX_T("a") + Repeat('x', 258), VX_T("a*"), kCase | kWild, Repeat('r', 259),
                    Named(Repeat('r', 259))},
        ReplaceCase{Repeat('x', 259), VX_T("x"), kCase, VX_T(""), Named(VX_T(""))}));

// Texts that break the callers' promises are refused instead of being read
// past their buffers or searched forever.
INSTANTIATE_TEST_SUITE_P(
    OutOfRangeInputs, ApplyReplaceTable,
    ::testing::Values(ReplaceCase{VX_T("abc"), VX_T(""), kNone, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T(""), kWild, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T(""), kNone, VX_T(""), kUnchanged},
                      ReplaceCase{Repeat('a', 260), VX_T("b"), kNone, VX_T("X"), kUnchanged},
                      ReplaceCase{Repeat('a', 300), VX_T("a"), kNone, VX_T(""), kUnchanged},
                      ReplaceCase{VX_T("abc"), Repeat('a', 260), kNone, VX_T("X"), kUnchanged},
                      ReplaceCase{VX_T("abc"), VX_T("b"), kNone, Repeat('r', 260), kUnchanged}));

// ---------------------------------------------------------------------------
// Null pointers

struct NullCase {
    const char* label;
    bool newNameNull;
    bool oldNameNull;
    bool findNull;
    bool replacementNull;
};

void PrintTo(const NullCase& c, std::ostream* os) { *os << c.label; }

class ApplyReplaceNullPointer : public ::testing::TestWithParam<NullCase> {};

TEST_P(ApplyReplaceNullPointer, ReturnsFalseAndWritesNothing) {
    const NullCase& c = GetParam();
    const vstring oldName = VX_T("abc");
    const vstring find = VX_T("b");
    const vstring replacement = VX_T("X");
    std::array<vchar, kMaxPath> buffer;
    buffer.fill(kSentinel);
    const bool replaced =
        ApplyReplace(c.newNameNull ? nullptr : buffer.data(),
                     c.oldNameNull ? nullptr : oldName.c_str(), c.findNull ? nullptr : find.c_str(),
                     kNone, c.replacementNull ? nullptr : replacement.c_str());
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(AllSentinel(buffer.data(), buffer.data() + buffer.size()));
}

INSTANTIATE_TEST_SUITE_P(EachPointer, ApplyReplaceNullPointer,
                         ::testing::Values(NullCase{"newName", true, false, false, false},
                                           NullCase{"oldName", false, true, false, false},
                                           NullCase{"findText", false, false, true, false},
                                           NullCase{"replacement", false, false, false, true}),
                         [](const ::testing::TestParamInfo<NullCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
