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

}  // namespace
