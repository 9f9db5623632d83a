// The length rule of names, directories and paths: a text fits a kMaxPath
// buffer only with room for its terminator.
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct LengthCase {
    std::size_t units;
    bool reaches;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.units << " units" << (c.reaches ? " -> reaches" : " -> fits");
}

class ReachesMaxPathTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ReachesMaxPathTest, ReachesFromTwoHundredSixtyUnits) {
    EXPECT_EQ(GetParam().reaches, ReachesMaxPath(GetParam().units));
}

INSTANTIATE_TEST_SUITE_P(Table, ReachesMaxPathTest,
                         ::testing::Values(LengthCase{0, false}, LengthCase{1, false},
                                           LengthCase{259, false}, LengthCase{260, true},
                                           LengthCase{261, true}, LengthCase{100000, true}));

// SameText tells equal texts from texts that differ anywhere: in a unit,
// in length, or past a NUL-terminated text's end.
struct SameTextCase {
    const char* what;
    vstring a;
    vstring b;
    bool same;
};

TEST(SameText, TellsEqualTextsFromOthersWhetherSizedOrNullTerminated) {
    const vstring path = VX_T("/home/user/写真/");
    const SameTextCase cases[] = {
        {"equal", path, path, true},
        {"both empty", VX_T(""), VX_T(""), true},
        {"the last unit differs", path, VX_T("/home/user/写真\\"), false},
        {"the first unit differs", path, VX_T("\\home/user/写真/"), false},
        {"a prefix", path, VX_T("/home/user/"), false},
        {"longer", path, path + VX_T("a"), false},
        {"one empty", path, VX_T(""), false},
        {"a surrogate differs", vstring{0xD83D, 0xDCF7}, vstring{0xD83D, 0xDCF8}, false},
    };
    for (const SameTextCase& c : cases) {
        EXPECT_EQ(c.same, SameText(c.a, c.b)) << c.what;
        EXPECT_EQ(c.same, SameText(c.b, c.a)) << c.what;
        EXPECT_EQ(c.same, SameText(c.a, c.b.c_str())) << c.what << " (null-terminated)";
        EXPECT_EQ(c.same, SameText(c.b, c.a.c_str())) << c.what << " (null-terminated)";
    }
}

}  // namespace
