#include "core/natural_order.h"

#include <cstddef>

#include "core/case_fold.h"

namespace {

using View = std::basic_string_view<vchar>;

constexpr char32_t kAsciiZero = U'0';
constexpr char32_t kFullWidthZero = 0xFF10;
constexpr int kNoDigit = -1;
constexpr int kRadix = 10;

int DigitValue(char32_t c) {
    if (c >= kAsciiZero && c < kAsciiZero + kRadix) return static_cast<int>(c - kAsciiZero);
    if (c >= kFullWidthZero && c < kFullWidthZero + kRadix) {
        return static_cast<int>(c - kFullWidthZero);
    }
    return kNoDigit;
}

int Sign(long long difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

// Digits are single units, so a run is read unit by unit.
struct DigitRun {
    std::size_t leadingZeros = 0;
    std::size_t firstSignificant = 0;  // index of the first nonzero digit (or the end)
    std::size_t end = 0;               // one past the run
};

DigitRun ReadDigitRun(View text, std::size_t at) {
    DigitRun run;
    while (at < text.size() && DigitValue(static_cast<char16_t>(text[at])) == 0) {
        ++run.leadingZeros;
        ++at;
    }
    run.firstSignificant = at;
    while (at < text.size() && DigitValue(static_cast<char16_t>(text[at])) != kNoDigit) ++at;
    run.end = at;
    return run;
}

// Compares the values of two runs: more significant digits is larger, then
// digit by digit.
int CompareRunValues(View a, const DigitRun& ra, View b, const DigitRun& rb) {
    const std::size_t lengthA = ra.end - ra.firstSignificant;
    const std::size_t lengthB = rb.end - rb.firstSignificant;
    if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
    for (std::size_t k = 0; k < lengthA; ++k) {
        const int da = DigitValue(static_cast<char16_t>(a[ra.firstSignificant + k]));
        const int db = DigitValue(static_cast<char16_t>(b[rb.firstSignificant + k]));
        if (da != db) return da < db ? -1 : 1;
    }
    return 0;
}

// What a character weighs against one that is not a digit: a digit weighs
// as "0" to "9" do.
char32_t Weight(char32_t c) {
    const int digit = DigitValue(c);
    return digit != kNoDigit ? kAsciiZero + static_cast<char32_t>(digit) : FoldCase(c);
}

}  // namespace

int CompareNatural(View a, View b) {
    std::size_t i = 0;
    std::size_t j = 0;
    int tieBreak = 0;  // the first difference in leading zeros
    while (i < a.size() && j < b.size()) {
        std::size_t nextI = i;
        std::size_t nextJ = j;
        const char32_t ca = NextCodePoint(a, nextI);
        const char32_t cb = NextCodePoint(b, nextJ);
        if (DigitValue(ca) != kNoDigit && DigitValue(cb) != kNoDigit) {
            const DigitRun ra = ReadDigitRun(a, i);
            const DigitRun rb = ReadDigitRun(b, j);
            if (const int byValue = CompareRunValues(a, ra, b, rb); byValue != 0) return byValue;
            if (tieBreak == 0) {
                tieBreak = Sign(static_cast<long long>(ra.leadingZeros) -
                                static_cast<long long>(rb.leadingZeros));
            }
            i = ra.end;
            j = rb.end;
            continue;
        }
        const char32_t wa = Weight(ca);
        const char32_t wb = Weight(cb);
        if (wa != wb) return wa < wb ? -1 : 1;
        i = nextI;
        j = nextJ;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return tieBreak;
}

// The key: a character that is no digit is its weight; a run of digits is a
// marker that weighs as any digit does against a character that is no digit
// (no such character weighs as a digit), then the count of its significant
// digits and the digits, so that two runs compare by value and the units
// after equal runs stand side by side again. Every unit is at least 1, so the
// padding 0 makes a key that ends first the smaller one. Leading zeros are
// left to CompareNatural.
void NaturalKeyPrefix(View text, uint32_t* units, std::size_t capacity) {
    constexpr uint32_t kRunMarker = kAsciiZero;
    std::size_t out = 0;
    auto put = [&](uint32_t unit) {
        if (out < capacity) units[out++] = unit;
    };
    for (std::size_t at = 0; at < text.size() && out < capacity;) {
        std::size_t next = at;
        const char32_t c = NextCodePoint(text, next);
        if (DigitValue(c) == kNoDigit) {
            put(static_cast<uint32_t>(FoldCase(c)));
            at = next;
            continue;
        }
        const DigitRun run = ReadDigitRun(text, at);
        put(kRunMarker);
        put(static_cast<uint32_t>(run.end - run.firstSignificant) + 1);
        for (std::size_t k = run.firstSignificant; k < run.end; ++k) {
            put(static_cast<uint32_t>(DigitValue(static_cast<char16_t>(text[k]))) + 1);
        }
        at = run.end;
    }
    for (; out < capacity; ++out) units[out] = 0;
}

int CompareCodePoints(View a, View b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = NextCodePoint(a, i);
        const char32_t cb = NextCodePoint(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}
