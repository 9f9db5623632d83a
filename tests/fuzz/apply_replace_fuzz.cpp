// libFuzzer target for ApplyReplace.
//
// The input bytes give the replace bits and three texts (old name, find text,
// replacement) within the callers' promises. Every call is checked for:
// - no write past the kMaxPath-unit output buffer (an exact heap block, so
//   AddressSanitizer sees any overrun) and no write at all on false;
// - a terminated result shorter than kMaxPath units;
// - the same result with the remove-from-list bit toggled;
// - agreement between the fuzzed replacement and a one-unit marker
//   replacement: the matches do not depend on the replacement;
// - case folding: ignoring case gives the matches that a case-sensitive
//   search of the upper-cased texts gives;
// - well-formed UTF-16 out when every input is well-formed (a match never
//   splits a surrogate pair);
// - plain mode against a straightforward reference search;
// - wildcard mode: the matches lie in order, without overlap, inside the
//   searched part, and each one fits the find text as a pattern in which "?"
//   is one character and "*" any run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "core/apply_replace.h"
#include "core/identifiers.h"
#include "core/text.h"

namespace {

using OptionalName = std::optional<vstring>;

constexpr vchar kSentinel = static_cast<vchar>(0xFFFE);
// Stands for every replacement in the structural checks; never part of an
// old name.
constexpr vchar kMarker = static_cast<vchar>(0x0001);
constexpr std::size_t kMaxUnits = kMaxPath - 1;
// The pattern check tries every split of the old name; keep it to short names.
constexpr std::size_t kPatternCheckLimit = 40;

constexpr uint8_t kEndOfText = 0xFF;
constexpr uint8_t kRawUnit = 0xFE;
constexpr uint8_t kRepeat = 0xFD;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "apply_replace_fuzz: %s\n", what);
    __builtin_trap();
}

void Require(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// ---------------------------------------------------------------------------
// Input decoding

const vstring kTokens[] = {
    VX_T("a"),  VX_T("b"),  VX_T("c"),          VX_T("A"),          VX_T("B"),
    VX_T("x"),  VX_T("."),  VX_T("*"),          VX_T("?"),          VX_T("\U0001F600"),
    VX_T("z"),  VX_T("Z"),  vstring(1, 0xD83D), vstring(1, 0xDE00), VX_T("あ"),
    VX_T("ａ"), VX_T("Ａ"), VX_T("é"),          VX_T("_"),          VX_T("1"),
};
constexpr std::size_t kTokenCount = sizeof(kTokens) / sizeof(kTokens[0]);

class ByteReader {
  public:
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    uint8_t Next() { return AtEnd() ? 0 : data_[pos_++]; }

    // Reads tokens up to an end-of-text byte or the end of the input.
    vstring ReadText() {
        vstring text;
        while (!AtEnd()) {
            const uint8_t b = Next();
            if (b == kEndOfText) break;
            if (b == kRawUnit) {
                text += RawUnit();
            } else if (b == kRepeat) {
                const uint8_t count = Next();
                const vstring& token = kTokens[Next() % kTokenCount];
                for (uint8_t i = 0; i < count; ++i) text += token;
            } else {
                text += kTokens[b % kTokenCount];
            }
            if (text.size() > 2 * kMaxPath) break;
        }
        return text;
    }

  private:
    // Any unit but the terminator and the marker.
    vchar RawUnit() {
        const uint16_t lo = Next();
        const uint16_t hi = Next();
        const vchar unit = static_cast<vchar>(lo | (hi << 8));
        return (unit == 0 || unit == kMarker) ? static_cast<vchar>(0x20) : unit;
    }

    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool IsWildcard(vchar c) { return c == VX_T('*') || c == VX_T('?'); }

bool HasWildcard(const vstring& text) {
    for (vchar c : text) {
        if (IsWildcard(c)) return true;
    }
    return false;
}

void Truncate(vstring& text) {
    if (text.size() > kMaxUnits) text.resize(kMaxUnits);
}

// ---------------------------------------------------------------------------
// Text facts

bool IsWellFormed(const vstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i])) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return false;
            ++i;
        } else if (IsLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

vchar UpperAscii(vchar c) {
    return (c >= VX_T('a') && c <= VX_T('z')) ? static_cast<vchar>(c - VX_T('a') + VX_T('A')) : c;
}

vstring Folded(vstring text) {
    for (vchar& c : text) c = UpperAscii(c);
    return text;
}

// The length of the part searched: the whole name, or the part before its
// last dot when the extension is excluded.
std::size_t SearchedLength(const vstring& oldName, uint32_t options) {
    if ((options & ReplaceBit::kExcludeExtension) == 0) return oldName.size();
    const std::size_t dot = oldName.rfind(VX_T('.'));
    return dot == vstring::npos ? oldName.size() : dot;
}

vstring ReplaceMarkers(const vstring& withMarkers, const vstring& replacement) {
    vstring out;
    for (vchar c : withMarkers) {
        if (c == kMarker) {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Running the transform

OptionalName Apply(const vstring& oldName, const vstring& findText, uint32_t options,
                   const vstring& replacement) {
    std::vector<vchar> buffer(kMaxPath, kSentinel);
    const bool replaced = ApplyReplace(buffer.data(), oldName.c_str(), findText.c_str(), options,
                                       replacement.c_str());
    if (!replaced) {
        for (vchar c : buffer) Require(c == kSentinel, "output touched on false");
        return std::nullopt;
    }
    std::size_t length = 0;
    while (length < buffer.size() && buffer[length] != 0) ++length;
    Require(length < kMaxPath, "result not terminated within the buffer");
    return vstring(buffer.data(), length);
}

// ---------------------------------------------------------------------------
// Reference for plain mode

OptionalName ReferencePlain(const vstring& oldName, const vstring& findText, uint32_t options,
                            const vstring& replacement) {
    const bool fold = (options & ReplaceBit::kCaseSensitive) == 0;
    const vstring search =
        (fold ? Folded(oldName) : oldName).substr(0, SearchedLength(oldName, options));
    const vstring find = fold ? Folded(findText) : findText;
    vstring out;
    std::size_t pos = 0;
    bool found = false;
    for (std::size_t p = search.find(find); p != vstring::npos;
         p = search.find(find, p + find.size())) {
        out += oldName.substr(pos, p - pos);
        out += replacement;
        pos = p + find.size();
        found = true;
    }
    if (!found) return std::nullopt;
    out += oldName.substr(pos);
    if (out.size() >= static_cast<std::size_t>(kMaxPath)) return std::nullopt;
    return out;
}

// ---------------------------------------------------------------------------
// Pattern check for wildcard mode

bool IsPairAt(const vstring& text, std::size_t i) {
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

// fits[s][e]: text[s, e) matches the pattern ("?" one character, "*" any
// run of units, everything else itself).
std::vector<std::vector<bool>> PatternFits(const vstring& text, const vstring& pattern) {
    const std::size_t n = text.size();
    const std::size_t m = pattern.size();
    std::vector<std::vector<bool>> fits(n + 1, std::vector<bool>(n + 1, false));
    // reach[i * (m + 1) + j]: after text[s, i) the pattern can stand at j.
    std::vector<char> reach((n + 1) * (m + 1));
    for (std::size_t s = 0; s <= n; ++s) {
        std::fill(reach.begin(), reach.end(), 0);
        auto at = [&reach, m](std::size_t i, std::size_t j) -> char& {
            return reach[i * (m + 1) + j];
        };
        at(s, 0) = 1;
        for (std::size_t i = s; i <= n; ++i) {
            for (std::size_t j = 0; j <= m; ++j) {
                if (!at(i, j)) continue;
                if (j == m) {
                    fits[s][i] = true;
                    continue;
                }
                const vchar p = pattern[j];
                if (p == VX_T('*')) {
                    at(i, j + 1) = 1;  // an empty run
                    if (i < n) at(i + 1, j) = 1;
                } else if (i < n && p == VX_T('?')) {
                    at(i + (IsPairAt(text, i) ? 2 : 1), j + 1) = 1;
                } else if (i < n && p == text[i]) {
                    at(i + 1, j + 1) = 1;
                }
            }
        }
    }
    return fits;
}

// True when oldName = pieces[0] m0 pieces[1] m1 ... pieces[k], every m
// non-empty, inside [0, searched) and fitting the pattern.
class MatchSplit {
  public:
    MatchSplit(const vstring& oldName, const vstring& searchText, std::size_t searched,
               const vstring& pattern, std::vector<vstring> pieces)
        : name_(oldName),
          searched_(searched),
          fits_(PatternFits(searchText, pattern)),
          pieces_(std::move(pieces)),
          memo_(pieces_.size(), std::vector<int8_t>(oldName.size() + 1, -1)) {}

    bool Exists() { return From(0, 0); }

  private:
    bool From(std::size_t piece, std::size_t pos) {
        const vstring& text = pieces_[piece];
        if (name_.compare(pos, text.size(), text) != 0) return false;
        const std::size_t matchStart = pos + text.size();
        if (piece + 1 == pieces_.size()) return matchStart == name_.size();
        int8_t& memo = memo_[piece][pos];
        if (memo >= 0) return memo == 1;
        bool found = false;
        for (std::size_t e = matchStart + 1; e <= searched_ && !found; ++e) {
            found = fits_[matchStart][e] && From(piece + 1, e);
        }
        memo = found ? 1 : 0;
        return found;
    }

    const vstring& name_;
    std::size_t searched_;
    std::vector<std::vector<bool>> fits_;
    std::vector<vstring> pieces_;
    std::vector<std::vector<int8_t>> memo_;
};

std::vector<vstring> SplitAtMarkers(const vstring& text) {
    std::vector<vstring> pieces(1);
    for (vchar c : text) {
        if (c == kMarker) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

void CheckWildcardMatches(const vstring& oldName, const vstring& findText, uint32_t options,
                          const vstring& marked) {
    const bool fold = (options & ReplaceBit::kCaseSensitive) == 0;
    const vstring searchText = fold ? Folded(oldName) : oldName;
    const vstring pattern = fold ? Folded(findText) : findText;
    MatchSplit split(oldName, searchText, SearchedLength(oldName, options), pattern,
                     SplitAtMarkers(marked));
    Require(split.Exists(), "a wildcard match does not fit the find text");
}

// ---------------------------------------------------------------------------

void CheckOne(const vstring& oldName, const vstring& findText, uint32_t options,
              const vstring& replacement) {
    const OptionalName result = Apply(oldName, findText, options, replacement);
    const OptionalName toggled =
        Apply(oldName, findText, options ^ ReplaceBit::kRemoveFromList, replacement);
    Require(result == toggled, "the remove-from-list bit changed the result");

    // With a one-unit marker the result always fits: every match covers at
    // least one unit.
    const vstring marker(1, kMarker);
    const OptionalName marked = Apply(oldName, findText, options, marker);
    if (!marked) {
        Require(!result, "a match with the fuzzed replacement but none with the marker");
        return;
    }
    const vstring expected = ReplaceMarkers(*marked, replacement);
    if (expected.size() < static_cast<std::size_t>(kMaxPath)) {
        Require(result && *result == expected, "the matches depend on the replacement");
    } else {
        Require(!result, "a result of kMaxPath units or more was accepted");
    }

    if ((options & ReplaceBit::kCaseSensitive) == 0) {
        const OptionalName exact =
            Apply(Folded(oldName), Folded(findText), options | ReplaceBit::kCaseSensitive, marker);
        Require(exact && *exact == Folded(*marked), "case folding changed the matches");
    }

    const bool wellFormed =
        IsWellFormed(oldName) && IsWellFormed(findText) && IsWellFormed(replacement);
    if (wellFormed) {
        Require(IsWellFormed(*marked), "a match split a surrogate pair");
        if (result) Require(IsWellFormed(*result), "a well-formed input gave a broken name");
    }

    const bool wildcardMode = (options & ReplaceBit::kWildcards) != 0 && HasWildcard(findText);
    if (!wildcardMode) {
        Require(ReferencePlain(oldName, findText, options, marker) == marked,
                "plain mode differs from the reference search");
    } else if (wellFormed && oldName.size() <= kPatternCheckLimit) {
        CheckWildcardMatches(oldName, findText, options, *marked);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ByteReader reader(data, size);
    const uint32_t options = reader.Next() & 0x0F;
    vstring oldName = reader.ReadText();
    vstring findText = reader.ReadText();
    vstring replacement = reader.ReadText();

    // The callers' promises: a find text of 1 to 259 units, not the lone
    // star, and without wildcard characters when wildcards are off. The old
    // name never holds the marker (no token or raw unit produces it).
    if ((options & ReplaceBit::kWildcards) == 0) {
        vstring plain;
        for (vchar c : findText) {
            if (!IsWildcard(c)) plain += c;
        }
        findText = plain;
    }
    Truncate(oldName);
    Truncate(findText);
    Truncate(replacement);
    if (findText.empty() || findText == VX_T("*")) return 0;

    CheckOne(oldName, findText, options, replacement);
    return 0;
}
