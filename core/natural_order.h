// The orders in which a list of names can be sorted: natural order, the one
// the Windows shell shows, and plain code-point order.
//
// Natural order reads a name as a run of pieces:
// - a run of digits is one number and compares by its value: IMG_2 < IMG_10.
//   Full-width digits (０ to ９) are digits of the same value as 0 to 9, and a
//   run may mix both. Leading zeros do not change the value; of two runs of
//   the same value the one with fewer leading zeros comes first, but only when
//   everything after them is equal too ("a01b" > "a1b", "a01a" < "a1b");
// - every other character compares by its code point once folded to a small
//   letter (core/case_fold.h): IMG_10 < img_11, and "_" before letters;
// - a number comes where its first digit would: after space and most
//   punctuation, before letters;
// - Japanese has no case and no digits of its own here: kana and kanji
//   compare by code point (hiragana before katakana before kanji), and kanji
//   numerals are letters, not numbers.
// Names that differ only in case compare equal, so a stable sort keeps them
// in the order they had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text.h"

// Negative when a comes before b, positive when after, 0 when equal.
int CompareNatural(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b);
// Code point by code point (a supplementary character after every BMP one).
int CompareCodePoints(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b);

// The sort key of a name in natural order, as far as `capacity` units; the
// rest of `units` is filled with 0. Two names whose keys differ compare as
// their keys do, unit by unit (the first unit that differs decides, and a key
// that ends first is smaller); when the keys are equal as far as they go,
// CompareNatural decides. Sorting a million names by keys held in the array
// that is sorted reads memory in order instead of chasing every name.
void NaturalKeyPrefix(std::basic_string_view<vchar> text, uint32_t* units, std::size_t capacity);

// The same key as bytes, for a sort that compares a few bytes held beside
// each row: each unit as UTF-8 writes a code point (which keeps the order of
// the units) and the digits of a run two to a byte; as far as `capacity`
// bytes, the rest filled with 0. Two names whose bytes differ compare as
// their bytes do, byte by byte; when the bytes are equal, CompareNatural
// decides.
void NaturalKeyBytes(std::basic_string_view<vchar> text, uint8_t* bytes, std::size_t capacity);
// The key of code-point order as bytes: the code points as UTF-8 (a lone
// surrogate as its own value). Names whose bytes differ compare as their
// bytes do; when they are equal, CompareCodePoints decides.
void CodePointKeyBytes(std::basic_string_view<vchar> text, uint8_t* bytes, std::size_t capacity);

inline bool NaturalLess(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b) {
    return CompareNatural(a, b) < 0;
}
inline bool CodePointLess(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b) {
    return CompareCodePoints(a, b) < 0;
}
