// Natural order and code-point order of names: digits, leading zeros, case,
// Japanese, full-width digits, and a stable sort with both.
#include "core/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/case_fold.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;

struct OrderCase {
    const char* title;
    const char* first;
    const char* second;
    int natural;    // sign of CompareNatural(first, second)
    int codePoint;  // sign of CompareCodePoints(first, second)
};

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

TEST_P(OrderTest, ComparesBothWays) {
    const OrderCase& c = GetParam();
    const vstring first = FromUtf8(c.first);
    const vstring second = FromUtf8(c.second);
    EXPECT_EQ(c.natural, SignOf(CompareNatural(first, second)));
    EXPECT_EQ(-c.natural, SignOf(CompareNatural(second, first)));
    EXPECT_EQ(c.codePoint, SignOf(CompareCodePoints(first, second)));
    EXPECT_EQ(-c.codePoint, SignOf(CompareCodePoints(second, first)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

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

TEST(NaturalOrderTest, StableSortKeepsTheOrderOfEqualNames) {
    // Each pair is equal in natural order; the sort must keep the given order
    // of each pair, whichever came first.
    EXPECT_EQ((std::vector<std::string>{"b", "B", "x２", "x2", "X2", "z"}),
              SortedNaturally({"z", "b", "x２", "B", "x2", "X2"}));
    EXPECT_EQ((std::vector<std::string>{"B", "b", "X2", "x2", "x２", "z"}),
              SortedNaturally({"z", "B", "X2", "b", "x2", "x２"}));
}

TEST(CaseFoldTest, EqualityAndHashAgree) {
    const vstring upper = FromUtf8("ＡBÇΔЖ.TXT");
    const vstring lower = FromUtf8("ａbçδж.txt");
    EXPECT_TRUE(EqualIgnoringCase(upper, lower));
    EXPECT_EQ(HashIgnoringCase(upper), HashIgnoringCase(lower));
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("a.txt"), FromUtf8("a.txt2")));
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("×"), FromUtf8("÷")));
    EXPECT_FALSE(EqualIgnoringCase(FromUtf8("ア"), FromUtf8("あ")));
}

}  // namespace
