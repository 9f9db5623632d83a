// The regex transform's own reading of the replacement against the
// library's pcre2_substitute, which it stands in for: over a generated set
// of patterns, replacements and names (letters whose case maps in one or two
// directions, astral characters, lone surrogates, empty matches), first
// match and every match, the new name must be the library's to the unit.
#include <gtest/gtest.h>
#include <pcre2.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/name_extension.h"
#include "core/regex_rename.h"
#include "core/utf8.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

constexpr uint32_t kAll = RegexBit::kReplaceAll;
constexpr uint32_t kFirst = 0;
constexpr uint32_t kCase = RegexBit::kCaseSensitive;

PCRE2_SPTR Units(const vchar* text) { return reinterpret_cast<PCRE2_SPTR>(text); }

// The library's own substitution of one pattern, compiled once for all the
// names it is compared on.
class CLibrarySubstitution {
  public:
    CLibrarySubstitution(const vstring& pattern, const vstring& replacement, uint32_t word)
        : replacement_(replacement), word_(word) {
        uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
        if ((word & RegexBit::kCaseSensitive) == 0) options |= PCRE2_CASELESS;
        int code = 0;
        PCRE2_SIZE offset = 0;
        compiled_ =
            pcre2_compile(Units(pattern.c_str()), pattern.size(), options, &code, &offset, nullptr);
        // With the JIT as the transform has it: around a lone surrogate the
        // JIT and the interpreter may find an empty match at different places.
        if (compiled_ != nullptr) pcre2_jit_compile(compiled_, PCRE2_JIT_COMPLETE);
    }
    ~CLibrarySubstitution() { pcre2_code_free(compiled_); }
    CLibrarySubstitution(const CLibrarySubstitution&) = delete;
    CLibrarySubstitution& operator=(const CLibrarySubstitution&) = delete;

    // What the library makes of the name: the substituted text, or nothing
    // when the pattern does not match or the library fails.
    std::optional<vstring> NewName(const vstring& name) const {
        if (compiled_ == nullptr) return std::nullopt;
        uint32_t substitute = PCRE2_SUBSTITUTE_EXTENDED | PCRE2_SUBSTITUTE_UNSET_EMPTY |
                              PCRE2_SUBSTITUTE_UNKNOWN_UNSET;
        if ((word_ & RegexBit::kReplaceAll) != 0) substitute |= PCRE2_SUBSTITUTE_GLOBAL;
        // Without its extension, the name is searched up to it, and the
        // extension kept behind the substituted text.
        const std::size_t searched =
            (word_ & RegexBit::kExcludeExtension) != 0 ? ExtensionStart(name) : name.size();
        vchar out[kMaxPath] = {};
        PCRE2_SIZE outLength = kMaxPath;
        const int rc =
            pcre2_substitute(compiled_, Units(name.c_str()), searched, 0, substitute, nullptr,
                             nullptr, Units(replacement_.c_str()), replacement_.size(),
                             reinterpret_cast<PCRE2_UCHAR*>(out), &outLength);
        if (rc <= 0) return std::nullopt;
        return vstring(out, outLength) + name.substr(searched);
    }

  private:
    pcre2_code* compiled_ = nullptr;
    vstring replacement_;
    uint32_t word_;
};

// What the transform makes of it, in the same terms; nullopt also for a
// pattern or replacement it refuses.
std::optional<vstring> TransformNewName(CRegexRename& regex, const vstring& name) {
    if (!regex.Runs()) return std::nullopt;
    vchar newName[kMaxPath] = {};
    if (regex.NewName(RegexRow{0, 0, name.c_str()}, newName) != RegexResult::kReplaced) {
        return std::nullopt;
    }
    return vstring(newName);
}

std::string Shown(const std::optional<vstring>& text) {
    return text ? ToUtf8(*text) : std::string("<none>");
}

// Text pieces that names are made of: ASCII, letters whose upper and lower
// case differ in length of code units or have no simple pair (ß, ŉ, ǅ, ΐ,
// İ, ı), final sigma, full-width letters, kanji, an astral letter with a
// case (Deseret), one without, CR LF, and the lone surrogates a Windows name
// may hold.
const char* const kNamePieces[] = {
    "a", "B", "x", "1",  "_",  ".",  " ", "é", "É",  "ß",  "ẞ",  "ŉ", "ǅ",  "ΐ", "İ",
    "ı", "Σ", "ς", "ｘ", "Ａ", "写", "𐐀", "𐐨", "𠀋", "\r", "\n", "$", "\\", "{", "}",
};

vstring LoneHigh() { return vstring(1, static_cast<vchar>(0xD800)); }
vstring LoneLow() { return vstring(1, static_cast<vchar>(0xDC00)); }

// Deterministic names of up to seven pieces.
std::vector<vstring> GeneratedNames() {
    std::vector<vstring> pieces;
    for (const char* piece : kNamePieces) pieces.push_back(FromUtf8(piece));
    pieces.push_back(LoneHigh());
    pieces.push_back(LoneLow());
    std::vector<vstring> names = {vstring()};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    constexpr int kNames = 160;
    constexpr uint32_t kLongest = 7;
    for (int i = 0; i < kNames; ++i) {
        vstring name;
        const uint32_t length = 1 + next() % kLongest;
        for (uint32_t j = 0; j < length; ++j) name += pieces[next() % pieces.size()];
        names.push_back(name);
    }
    // A lone high surrogate at the end of a group, of the name, and in front
    // of the extension.
    names.push_back(FromUtf8("xa") + LoneHigh() + FromUtf8("a"));
    names.push_back(FromUtf8("ab") + LoneHigh());
    names.push_back(FromUtf8("a") + LoneHigh() + FromUtf8(".b"));
    // A CR LF, never parted by an empty match where it is a newline.
    names.push_back(FromUtf8("a\r\nb"));
    return names;
}

const char* const kPatterns[] = {
    "a",       "(a)(b)?",     "x*",     "(?<w>\\w)", "\\b",       "(?=a)",
    "$",       "^",           "(.)",    "(é|ß|ẞ)",   "(\\p{L}+)", "(?<n>\\d+)|(?<m>[a-z]+)",
    "a|",      "(𠀋|𐐀)",      "(?<=a)", ".?",        "(\\R)",     "(?<w>.)(.)?",
    "(?i)(σ)", "([^.]*)\\.?", "\\X",    "(.)\\1",    "(*CRLF)x*", "(*ANY)(?m)^",
};

const char* const kReplacements[] = {
    "",         "-",          "$0",           "[$1]",     "${1}x",      "$$",
    "\\U$0",    "\\L$0",      "\\u$0",        "\\l$0",    "\\U$0\\E$0", "\\u\\L$0",
    "\\L\\u$0", "\\U-\\l$0",  "\\Uab$1\\Ecd", "\\$\\\\",  "\\é",        "x\\U",
    "é\\U$0ß",  "\\u",        "\\U𠀋$0",      "$1$0$1",   "${w}${2}",   "$m<$n>",
    "\\l\\U$0", "\\u$1\\L$0", "\\Uß$0ŉ",      "\\{\\}$0",
};

struct Word {
    const char* label;
    uint32_t bits;
};

constexpr Word kWords[] = {{"first", kFirst},
                           {"all", kAll},
                           {"all case-sensitive", kAll | kCase},
                           {"all without the extension", kAll | RegexBit::kExcludeExtension}};

// Compares the transform with the library's substitution on every name, for
// one pattern, replacement and word; counts the names compared. A
// replacement the transform refuses (a group the pattern lacks) is skipped.
void ExpectAgreementOnNames(const char* patternText, const std::string& replacementText,
                            const Word& word, const std::vector<vstring>& names, int& compared) {
    const vstring pattern = FromUtf8(patternText);
    const vstring replacement = FromUtf8(replacementText);
    CRegexRename regex(pattern, replacement, word.bits);
    if (!regex.Runs()) return;
    const CLibrarySubstitution library(pattern, replacement, word.bits);
    for (const vstring& name : names) {
        ++compared;
        EXPECT_EQ(Shown(library.NewName(name)), Shown(TransformNewName(regex, name)))
            << patternText << " -> " << replacementText << " (" << word.label << ") on "
            << ToUtf8(name);
    }
}

TEST(RegexReplacement, AgreesWithTheLibraryOverGeneratedCases) {
    const std::vector<vstring> names = GeneratedNames();
    int compared = 0;
    for (const char* patternText : kPatterns) {
        for (const char* replacementText : kReplacements) {
            for (const Word& word : kWords) {
                ExpectAgreementOnNames(patternText, replacementText, word, names, compared);
            }
        }
    }
    EXPECT_GT(compared, 0);
}

const std::string kLongRun(78, 'x');

// The pieces that random replacements are strung from: references, case
// escapes, escaped punctuation, letters whose case is no simple pair, and
// long runs that overflow the name.
const char* const kReplacementPieces[] = {
    "$0",
    "$1",
    "$2",
    "${1}",
    "${w}",
    "$w",
    "$$",
    "\\U",
    "\\L",
    "\\u",
    "\\l",
    "\\E",
    "a",
    "B",
    "é",
    "ß",
    "𠀋",
    "\\$",
    "\\\\",
    "\\.",
    "x",
    "1",
    "\\é",
    "$n",
    "$m",
    "ǅ",
    "ΐ",
    "İ",
    kLongRun.c_str(),
    "\\U$0$0$0$0$0",
};

TEST(RegexReplacement, AgreesWithTheLibraryOverRandomReplacements) {
    const std::vector<vstring> names = GeneratedNames();
    uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    constexpr int kReplacements = 3000;
    constexpr uint32_t kMostPieces = 9;
    int compared = 0;
    for (int r = 0; r < kReplacements; ++r) {
        std::string replacementText;
        const uint32_t pieces = next() % kMostPieces;
        for (uint32_t j = 0; j < pieces; ++j) {
            replacementText += kReplacementPieces[next() % std::size(kReplacementPieces)];
        }
        const char* patternText = kPatterns[next() % std::size(kPatterns)];
        const Word& word = kWords[next() % std::size(kWords)];
        ExpectAgreementOnNames(patternText, replacementText, word, names, compared);
    }
    EXPECT_GT(compared, 0);
}

// \U and \L over every code point of the Basic Multilingual Plane and of the
// first astral plane, in names of a hundred characters, each mapped as the
// library maps it.
TEST(RegexReplacement, CasesEveryCharacterAsTheLibraryDoes) {
    constexpr char32_t kLast = 0x1FFFF;
    constexpr std::size_t kPerName = 100;
    for (const char* replacementText : {"\\U$0", "\\L$0", "\\u$0", "\\l$0"}) {
        const vstring pattern = FromUtf8("(?s).");
        const vstring replacement = FromUtf8(replacementText);
        CRegexRename regex(pattern, replacement, kAll | kCase);
        const CLibrarySubstitution library(pattern, replacement, kAll | kCase);
        vstring name;
        std::size_t inName = 0;
        for (char32_t c = 1; c <= kLast; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            AppendUtf16(name, c);
            if (++inName < kPerName && c != kLast) continue;
            EXPECT_EQ(Shown(library.NewName(name)), Shown(TransformNewName(regex, name)))
                << replacementText << " up to U+" << std::hex << static_cast<uint32_t>(c);
            name.clear();
            inName = 0;
        }
    }
}

}  // namespace
