// Sorting a list by the byte keys of its names (core/name_sort.h): the same
// order as a stable sort that compares the names as texts, for names whose
// keys decide and for names whose keys tie; and the byte keys themselves
// (core/natural_order.h), which must order names as the comparisons do.
#include "core/name_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/natural_order.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;

int SignOf(int value) { return (value > 0) - (value < 0); }

Strings SortedByKeys(const Strings& names, NameOrder order) {
    std::vector<vstring> texts;
    for (const std::string& name : names) texts.push_back(FromUtf8(name));
    const std::vector<int32_t> sorted = SortedNameOrder(
        static_cast<int32_t>(texts.size()),
        [&texts](int32_t index) { return vstring_view(texts[static_cast<std::size_t>(index)]); },
        order);
    Strings out;
    for (const int32_t index : sorted) out.push_back(names[static_cast<std::size_t>(index)]);
    return out;
}

struct SortCase {
    const char* title;
    NameOrder order;
    Strings names;
    Strings expected;
};

const std::string kLongRun(130, '9');  // its count of digits takes two key bytes

const SortCase kSortCases[] = {
    {"numbers by value, letters without case",
     NameOrder::kNatural,
     {"IMG_10.jpg", "img_3.jpg", "IMG_2.jpg", "IMG_1.jpg"},
     {"IMG_1.jpg", "IMG_2.jpg", "img_3.jpg", "IMG_10.jpg"}},
    {"names that differ only in case keep their order",
     NameOrder::kNatural,
     {"b", "B", "a", "x２", "X2", "x2"},
     {"a", "b", "B", "x２", "X2", "x2"}},
    {"equal keys are ordered by their leading zeros",
     NameOrder::kNatural,
     {"a001", "a1", "a01"},
     {"a1", "a01", "a001"}},
    {"camera names that differ beyond the key's bytes",
     NameOrder::kNatural,
     {"IMG_20240101_123456_0010.JPG", "IMG_20240101_123456_0002.JPG",
      "IMG_20240101_123456_0002.jpg"},
     {"IMG_20240101_123456_0002.JPG", "IMG_20240101_123456_0002.jpg",
      "IMG_20240101_123456_0010.JPG"}},
    {"digits of odd and even count share their bytes",
     NameOrder::kNatural,
     {"a124a", "a123b", "a12b", "a1234", "a12"},
     {"a12", "a12b", "a123b", "a124a", "a1234"}},
    {"a number whose count of digits takes two bytes",
     NameOrder::kNatural,
     {"x" + kLongRun, "x" + kLongRun.substr(1), "x9"},
     {"x9", "x" + kLongRun.substr(1), "x" + kLongRun}},
    {"letters of two, three and four UTF-8 bytes",
     NameOrder::kNatural,
     {"a\xF0\x9F\x98\x80", "a日", "aÉ", "ae"},
     {"ae", "aÉ", "a日", "a\xF0\x9F\x98\x80"}},
    {"code points: case counts, digits do not",
     NameOrder::kCodePoints,
     {"b", "B", "a10", "a9"},
     {"B", "a10", "a9", "b"}},
    {"code points: beyond the BMP after every BMP character",
     NameOrder::kCodePoints,
     {"a\xF0\x9F\x98\x80", "a\xEF\xBD\x9E", "a"},
     {"a", "a\xEF\xBD\x9E", "a\xF0\x9F\x98\x80"}},
    {"code points: equal names keep their order, beyond the key's bytes",
     NameOrder::kCodePoints,
     {"a_long_shared_start_2", "a_long_shared_start_1", "a_long_shared_start_2"},
     {"a_long_shared_start_1", "a_long_shared_start_2", "a_long_shared_start_2"}},
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.title; }

class NameSortCaseTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(NameSortCaseTest, SortsTheNames) {
    EXPECT_EQ(GetParam().expected, SortedByKeys(GetParam().names, GetParam().order));
}

INSTANTIATE_TEST_SUITE_P(Cases, NameSortCaseTest, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Names made of pieces that the keys treat apart: digits of both widths,
// leading zeros, long and odd runs, letters of both cases and of two to four
// UTF-8 bytes, punctuation around the digits, and a long shared start, so
// that many keys tie and the texts decide.
std::string RandomName(std::mt19937& random) {
    static const Strings kPieces = {"0",
                                    "00",
                                    "1",
                                    "7",
                                    "10",
                                    "123",
                                    "99999",
                                    "０",
                                    "１",
                                    "a",
                                    "A",
                                    "b",
                                    "É",
                                    "é",
                                    " ",
                                    "_",
                                    ".",
                                    "~",
                                    "日",
                                    "\xF0\x9F\x98\x80",
                                    "IMG_20240101_"};
    std::uniform_int_distribution<std::size_t> length(0, 7);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::string name;
    for (std::size_t n = length(random); n > 0; --n) name += kPieces[piece(random)];
    return name;
}

struct OrderRule {
    const char* title;
    NameOrder order;
    int (*compare)(vstring_view a, vstring_view b);
    void (*keyBytes)(vstring_view text, uint8_t* bytes, std::size_t capacity);
};

const OrderRule kOrderRules[] = {
    {"natural", NameOrder::kNatural, CompareNatural, NaturalKeyBytes},
    {"code_points", NameOrder::kCodePoints, CompareCodePoints, CodePointKeyBytes},
};

void PrintTo(const OrderRule& rule, std::ostream* os) { *os << rule.title; }

class NameSortRuleTest : public ::testing::TestWithParam<OrderRule> {};

TEST_P(NameSortRuleTest, SortsAsAStableSortComparingTextsDoes) {
    std::mt19937 random(20240101);
    Strings names;
    for (int k = 0; k < 3000; ++k) names.push_back(RandomName(random));
    Strings expected = names;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::string& a, const std::string& b) {
                         return GetParam().compare(FromUtf8(a), FromUtf8(b)) < 0;
                     });
    EXPECT_EQ(expected, SortedByKeys(names, GetParam().order));
}

std::vector<uint8_t> KeyOf(const OrderRule& rule, const std::string& name, std::size_t capacity) {
    std::vector<uint8_t> bytes(capacity, 0xAA);
    rule.keyBytes(FromUtf8(name), bytes.data(), capacity);
    return bytes;
}

TEST_P(NameSortRuleTest, KeyBytesThatDifferOrderAsTheComparisonDoes) {
    std::mt19937 random(20261225);
    for (const std::size_t capacity : {std::size_t{5}, std::size_t{16}, std::size_t{200}}) {
        for (int trial = 0; trial < 20000; ++trial) {
            const std::string a = RandomName(random);
            const std::string b = RandomName(random);
            const std::vector<uint8_t> keyA = KeyOf(GetParam(), a, capacity);
            const std::vector<uint8_t> keyB = KeyOf(GetParam(), b, capacity);
            if (keyA == keyB) continue;
            const int byBytes = keyA < keyB ? -1 : 1;
            ASSERT_EQ(SignOf(GetParam().compare(FromUtf8(a), FromUtf8(b))), byBytes)
                << a << " | " << b << " in " << capacity << " bytes";
        }
    }
}

TEST_P(NameSortRuleTest, AShortKeyIsTheStartOfALongOneAndEndsWithZeros) {
    const std::string name = "IMG_20240101_123456_É.jpg";
    const std::vector<uint8_t> whole = KeyOf(GetParam(), name, 64);
    const std::vector<uint8_t> start = KeyOf(GetParam(), name, 9);
    EXPECT_EQ(std::vector<uint8_t>(whole.begin(), whole.begin() + 9), start);
    EXPECT_EQ(0, whole.back());
    EXPECT_EQ(std::vector<uint8_t>(4, 0), KeyOf(GetParam(), "", 4));
}

INSTANTIATE_TEST_SUITE_P(Orders, NameSortRuleTest, ::testing::ValuesIn(kOrderRules),
                         [](const ::testing::TestParamInfo<OrderRule>& info) {
                             return std::string(info.param.title);
                         });

TEST(NameSortTest, NoRowsGiveNoOrder) {
    EXPECT_EQ(Strings{}, SortedByKeys({}, NameOrder::kNatural));
}

}  // namespace
