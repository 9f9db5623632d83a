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

namespace {

// The key: a character that is no digit is its weight; a run of digits is a
// marker that weighs as any digit does against a character that is no digit
// (no such character weighs as a digit), then the count of its significant
// digits and the digits, so that two runs compare by value and the units
// after equal runs stand side by side again. A weight, a marker and a digit
// are each at least 1, so the padding 0 makes a key that ends first the
// smaller one. A count (0 for a run of zeros) follows a marker, so it only
// ever meets the count of another run. Leading zeros are left to
// CompareNatural.
constexpr uint32_t kRunMarker = kAsciiZero;

uint32_t CountUnit(const DigitRun& run) {
    return static_cast<uint32_t>(run.end - run.firstSignificant);
}

uint32_t DigitUnit(View text, std::size_t at) {
    return static_cast<uint32_t>(DigitValue(static_cast<char16_t>(text[at]))) + 1;
}

// Walks the key of a name piece by piece: `character(weight)` for each
// character that is no digit, `run(digits)` for each run of digits; stops
// as soon as either returns false (the key is full).
template <typename Character, typename Run>
void WalkNaturalKey(View text, Character character, Run run) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at;
        const char32_t c = NextCodePoint(text, next);
        if (DigitValue(c) == kNoDigit) {
            if (!character(static_cast<uint32_t>(FoldCase(c)))) return;
            at = next;
            continue;
        }
        const DigitRun digits = ReadDigitRun(text, at);
        if (!run(digits)) return;
        at = digits.end;
    }
}

// Bytes of a key, as far as their capacity goes.
// A unit is written as UTF-8 writes a code point: a smaller value takes no
// more bytes than a larger one, and of two forms of different length the
// longer starts with the larger byte, so that the bytes of two keys order
// as their units do; a unit that can meet the padding is never 0, so the
// padding still ends a key first.
class COrderedBytes {
  public:
    COrderedBytes(uint8_t* bytes, std::size_t capacity) : bytes_(bytes), capacity_(capacity) {}

    // Ends the key: the bytes not written become 0.
    void FillTheRest() {
        for (; used_ < capacity_; ++used_) bytes_[used_] = 0;
    }

    // False once the bytes are full; a unit that does not fit whole is cut
    // (keys equal as far as they go are compared as texts anyway).
    bool Put(uint32_t unit) {
        constexpr uint32_t kOneByte = 0x80;
        constexpr uint32_t kTwoBytes = 0x800;
        constexpr uint32_t kThreeBytes = 0x10000;
        if (unit < kOneByte) return PutByte(unit);
        if (unit < kTwoBytes) return PutByte(0xC0 | (unit >> 6)) && PutFollowing(unit, 0);
        if (unit < kThreeBytes) {
            return PutByte(0xE0 | (unit >> 12)) && PutFollowing(unit, 6) && PutFollowing(unit, 0);
        }
        return PutByte(0xF0 | (unit >> 18)) && PutFollowing(unit, 12) && PutFollowing(unit, 6) &&
               PutFollowing(unit, 0);
    }

    bool PutByte(uint32_t byte) {
        if (used_ == capacity_) return false;
        bytes_[used_++] = static_cast<uint8_t>(byte);
        return true;
    }

  private:
    // A following byte of the UTF-8 form: 10xxxxxx, six bits from `shift` on.
    bool PutFollowing(uint32_t unit, int shift) {
        constexpr uint32_t kFollowing = 0x80;
        constexpr uint32_t kSixBits = 0x3F;
        return PutByte(kFollowing | ((unit >> shift) & kSixBits));
    }

    uint8_t* bytes_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

constexpr uint32_t kNibbleBits = 4;

}  // namespace

void NaturalKeyPrefix(View text, uint32_t* units, std::size_t capacity) {
    std::size_t out = 0;
    auto put = [&](uint32_t unit) {
        if (out == capacity) return false;
        units[out++] = unit;
        return true;
    };
    WalkNaturalKey(text, put, [&](const DigitRun& run) {
        if (!put(kRunMarker) || !put(CountUnit(run))) return false;
        for (std::size_t k = run.firstSignificant; k < run.end; ++k) {
            if (!put(DigitUnit(text, k))) return false;
        }
        return true;
    });
    for (; out < capacity; ++out) units[out] = 0;
}

// The digits of a run go two to a byte (each digit unit, 1 to 10, fits four
// bits; an odd last digit leaves the low four bits 0): two runs whose digits
// are compared have the same count, which comes first, so their bytes line
// up digit for digit.
void NaturalKeyBytes(View text, uint8_t* bytes, std::size_t capacity) {
    COrderedBytes key(bytes, capacity);
    WalkNaturalKey(
        text, [&](uint32_t weight) { return key.Put(weight); },
        [&](const DigitRun& run) {
            if (!key.Put(kRunMarker) || !key.Put(CountUnit(run))) return false;
            for (std::size_t k = run.firstSignificant; k < run.end; k += 2) {
                const uint32_t low = k + 1 < run.end ? DigitUnit(text, k + 1) : 0;
                if (!key.PutByte(DigitUnit(text, k) << kNibbleBits | low)) return false;
            }
            return true;
        });
    key.FillTheRest();
}

void CodePointKeyBytes(View text, uint8_t* bytes, std::size_t capacity) {
    COrderedBytes key(bytes, capacity);
    for (std::size_t at = 0; at < text.size();) {
        if (!key.Put(static_cast<uint32_t>(NextCodePoint(text, at)))) break;
    }
    key.FillTheRest();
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
