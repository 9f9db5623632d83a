// The fold of ASCII that FoldCase does without the table gives what the
// table gives, for every ASCII character.
#include "core/case_fold.h"

#include <gtest/gtest.h>

namespace {

constexpr char32_t kFirstBeyondAscii = 0x80;

TEST(CaseFoldTest, AsciiFoldsAsTheTableFoldsIt) {
    for (char32_t c = 0; c < kFirstBeyondAscii; ++c) {
        EXPECT_EQ(FoldCaseByTable(c), FoldCase(c)) << static_cast<uint32_t>(c);
    }
}

TEST(CaseFoldTest, BeyondAsciiTheTableDecides) {
    for (const char32_t c : {U'\u00C0', U'\u00D7', U'\u0410', U'\uFF21', U'\u3042'}) {
        EXPECT_EQ(FoldCaseByTable(c), FoldCase(c)) << static_cast<uint32_t>(c);
    }
}

}  // namespace
