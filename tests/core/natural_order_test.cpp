// Natural order and code-point order of names: digits, leading zeros, case,
// Japanese, full-width digits, and a stable sort with both.
#include "core/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/case_fold.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;

// Names are kept as UTF-8 literals and converted in the test body. Each pair is listed in one
// order only, since the test derives the signs for the swapped order by negation.
struct OrderCase {
    const char* title;
    const char* first;
    const char* second;
    int natural;    // sign of CompareNatural(first, second)
    int codePoint;  // sign of CompareCodePoints(first, second)
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.title; }

// Comparison functions promise only a sign, so results are reduced before they are matched with
// the table: 5 gives 1 - 0 = 1, -3 gives 0 - 1 = -1.
int SignOf(int value) { return (value > 0) - (value < 0); }

const OrderCase kOrderCases[] = {
    {"a number compares by value", "IMG_2", "IMG_10", -1, 1},
    {"case does not count", "IMG_10", "img_11", -1, -1},
    {"names differing only in case are equal", "Photo.JPG", "photo.jpg", 0, -1},
    {"a longer number is larger", "a999", "a1000", -1, 1},
    {"numbers longer than any integer", "x123456789012345678901", "x123456789012345678902", -1, -1},
    {"leading zeros do not change the value", "a007", "a8", -1, -1},
    {"fewer leading zeros first when all else is equal", "a1", "a01", -1, 1},
    {"the rest decides before leading zeros", "a01a", "a1b", -1, -1},
    {"leading zeros break a tie only at the end", "a01b", "a1b", 1, -1},
    {"the first difference in leading zeros decides", "01a1", "1a01", 1, -1},
    {"a shorter name that is a prefix first", "IMG_2", "IMG_2a", -1, -1},
    {"numbers before letters", "9", "a", -1, -1},
    {"underscore before letters", "a_b", "aab", -1, -1},
    {"full-width digits are digits", "写真２", "写真１０", -1, 1},
    {"full-width and half-width digits of one value are equal", "a１２", "a12", 0, 1},
    {"a run may mix both widths", "a1２", "a13", -1, 1},
    {"full-width letters without regard to case", "ＡＢＣ", "ａｂｄ", -1, -1},
    {"hiragana before katakana", "あ", "ア", -1, -1},
    {"katakana before kanji", "ア", "亜", -1, -1},
    {"kanji numerals are letters", "第二", "第十", -1, -1},
    {"Japanese with numbers", "第2章", "第10章", -1, 1},
    {"Latin-1 capitals fold", "École", "école", 0, -1},
    {"Cyrillic capitals fold", "Файл", "файл", 0, -1},
    {"a character beyond the BMP after every BMP one", "a\xF0\x9F\x98\x80", "a\xEF\xBD\x9E", 1, 1},
    {"the empty name first", "", "a", -1, -1},
    {"equal names", "same.txt", "same.txt", 0, 0},
};

class OrderTest : public ::testing::TestWithParam<OrderCase> {};

// Swapping the arguments must flip the sign and leave 0 at 0; std::stable_sort depends on that
// consistency.
TEST_P(OrderTest, ComparesBothWays) {
    const OrderCase& c = GetParam();
    const vstring first = FromUtf8(c.first);
    const vstring second = FromUtf8(c.second);
    EXPECT_EQ(c.natural, SignOf(CompareNatural(first, second)));
    EXPECT_EQ(-c.natural, SignOf(CompareNatural(second, first)));
    EXPECT_EQ(c.codePoint, SignOf(CompareCodePoints(first, second)));
    EXPECT_EQ(-c.codePoint, SignOf(CompareCodePoints(second, first)));
}

// Titles serve as test names, so two titles must still differ once their spaces and punctuation
// have become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 // GoogleTest accepts only letters, digits and underscores here.
                                 // The cast matters because std::isalnum is undefined for negative
                                 // char values other than EOF.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Sorts its own copy and converts to vstring only inside the comparison, so the result can be
// matched directly with UTF-8 literals.
std::vector<std::string> SortedNaturally(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return NaturalLess(FromUtf8(a), FromUtf8(b));
    });
    return names;
}

TEST(NaturalOrderTest, SortsAsAFileManagerShows) {
    EXPECT_EQ((std::vector<std::string>{"IMG_1.jpg", "IMG_2.jpg", "img_3.jpg", "IMG_10.jpg",
                                        "img_11.jpg", "IMG_100.jpg"}),
              SortedNaturally({"IMG_100.jpg", "img_11.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_1.jpg",
                               "img_3.jpg"}));
}

// Width and case do not count, so b and B tie, and so do the three spellings of x2.
TEST(NaturalOrderTest, StableSortKeepsTheOrderOfEqualNames) {
    // Each pair is equal in natural order; the sort must keep the given order
    // of each pair, whichever came first.
    EXPECT_EQ((std::vector<std::string>{"b", "B", "x２", "x2", "X2", "z"}),
              SortedNaturally({"z", "b", "x２", "B", "x2", "X2"}));
    // Same names with the order inside each tied group reversed. A hidden tie-break on case or
    // width could satisfy at most one of the two checks.
    EXPECT_EQ((std::vector<std::string>{"B", "b", "X2", "x2", "x２", "z"}),
              SortedNaturally({"z", "B", "X2", "b", "x2", "x２"}));
}

// A hash container needs names that compare equal to hash alike, so both functions must fold the
// same letters: full-width, Latin, Greek and Cyrillic.
TEST(CaseFoldTest, EqualityAndHashAgree) {
    const vstring upper = FromUtf8("ＡBÇΔЖ.TXT");
    const vstring lower = FromUtf8("ａbçδж.txt");
    EXPECT_TRUE(EqualIgnoringCase(upper, lower));
    EXPECT_EQ(HashIgnoringCase(upper), HashIgnoringCase(lower));
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("a.txt"), FromUtf8("a.txt2")));
    // U+00D7 and U+00F7 lie 0x20 apart, just like Latin-1 letter pairs, but are not a case pair. A
    // fold that adds 0x20 to the whole range would wrongly join them.
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("×"), FromUtf8("÷")));
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("ア"), FromUtf8("あ")));
}

}  // namespace

namespace {

// Must stay large enough for the test names: a cut key could make two different names look equal,
// and the random test would skip that pair.
constexpr std::size_t kWholeKey = 64;

// -1, 0 or 1 as the two keys compare unit by unit.
int CompareKeys(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Equality is settled first because lexicographical_compare tells only "less" from "not less".
    if (a == b) return 0;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()) ? -1 : 1;
}

// The vector starts out zeroed and always has capacity elements, so keys should be compared only
// when made with the same capacity.
std::vector<uint32_t> KeyOf(const vstring& text, std::size_t capacity = kWholeKey) {
    std::vector<uint32_t> key(capacity);
    NaturalKeyPrefix(text, key.data(), capacity);
    return key;
}

// Names made of the pieces natural order treats apart: digits of both
// widths, leading zeros, letters of both cases, a letter that folds,
// punctuation below and above the digits, a kanji, a surrogate pair.
vstring RandomName(std::mt19937& random) {
    static const std::vector<vstring> kPieces = {
        VX_T("0"),  VX_T("00"), VX_T("1"), VX_T("9"), VX_T("10"), VX_T("０"),
        VX_T("１"), VX_T("a"),  VX_T("A"), VX_T("b"), VX_T("É"),  VX_T("é"),
        VX_T(" "),  VX_T("_"),  VX_T("."), VX_T("~"), VX_T("日"), VX_T("\U0001F600")};
    // Both bounds are inclusive: a name has 0 to 6 pieces, so empty names occur too, and the piece
    // index needs size() - 1 as its upper bound.
    std::uniform_int_distribution<std::size_t> length(0, 6);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    vstring name;
    for (std::size_t n = length(random); n > 0; --n) name += kPieces[piece(random)];
    return name;
}

}  // namespace

// The fixed seed repeats the same names on each run with the same library, so a failing pair can
// be reproduced.
TEST(NaturalKeyTest, KeysOrderNamesAsCompareNaturalDoes) {
    std::mt19937 random(20261225);
    for (int trial = 0; trial < 20000; ++trial) {
        const vstring a = RandomName(random);
        const vstring b = RandomName(random);
        const int byKeys = CompareKeys(KeyOf(a), KeyOf(b));
        // Equal keys leave only the leading zeros, which CompareNatural weighs.
        if (byKeys != 0) {
            EXPECT_EQ(SignOf(CompareNatural(a, b)), byKeys)
                << vexal_test::ToUtf8(a) << " | " << vexal_test::ToUtf8(b);
        }
    }
}

// Because a short key is a prefix of the whole one, two short keys that differ already decide the
// order; only equal ones need a closer look.
TEST(NaturalKeyTest, AShortKeyIsTheStartOfTheWholeOne) {
    const vstring name = VX_T("IMG_0012.jpg");
    const std::vector<uint32_t> whole = KeyOf(name);
    const std::vector<uint32_t> start = KeyOf(name, 4);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), whole.begin()));
    // Padding follows the key's end.
    EXPECT_EQ(0u, KeyOf(VX_T("ab"), 4)[2]);
    EXPECT_EQ(0u, KeyOf(VX_T("ab"), 4)[3]);
}

TEST(NaturalKeyTest, RunsCompareByValueAndAgainstLettersAsDigits) {
    struct KeyCase {
        const vchar* a;
        const vchar* b;
        int expected;
    };
    const KeyCase cases[] = {
        {VX_T("IMG_2"), VX_T("IMG_10"), -1},
        {VX_T("a9"), VX_T("a10"), -1},
        {VX_T("a 1"), VX_T("a1"), -1},
        {VX_T("a1"), VX_T("aa"), -1},
        {VX_T("a_"), VX_T("a1"), 1},
        {VX_T("x１２"), VX_T("x11"), 1},
        {VX_T("abc"), VX_T("ABD"), -1},
        {VX_T("a"), VX_T("a0"), -1},
        // A run of zeros has no significant digit: its count meets only
        // the count of another run, whatever follows either key.
        {VX_T("a0"), VX_T("a01"), -1},
        {VX_T("a00b"), VX_T("a0"), 1},
        {VX_T("a0b"), VX_T("a1"), -1},
        {VX_T("a0 "), VX_T("a0"), 1},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.expected, CompareKeys(KeyOf(c.a), KeyOf(c.b)))
            << vexal_test::ToUtf8(c.a) << " | " << vexal_test::ToUtf8(c.b);
    }
}
