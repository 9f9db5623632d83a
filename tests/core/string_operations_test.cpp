// The six string-operation transforms, one name at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/engine_fixture.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::Repeat;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;
using Step = CRenameEngine::StepResult;

enum class Op { kAdd, kNumber, kBtoS, kStoB, kFtoH, kHtoF };

const char* OpName(Op op) {
    static const char* const kNames[] = {"add", "number", "BtoS", "StoB", "FtoH", "HtoF"};
    return kNames[static_cast<int>(op)];
}

// The settings of one transform call: the operation bits (the enabling bits
// play no part here, only the ones the transform itself consults), the two
// texts and the two numbers.
struct Settings {
    uint32_t bits = 0;
    const char* addText = "";
    const char* separator = "";
    int32_t startNumber = 0;
    int32_t digitCount = 0;
};

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "bits " << vexal_test::HexBits(s.bits) << ", add " << vexal_test::Quoted(s.addText)
        << ", separator " << vexal_test::Quoted(s.separator) << ", start " << s.startNumber
        << ", digits " << s.digitCount;
}

class StringOperationsTest : public EngineFixture {
  protected:
    // Sets the controls, refreshes the engine as a run would, and applies one
    // transform to a kMaxPath buffer holding name.
    std::string Apply(Op op, const std::string& name, const Settings& s, int32_t index = 0) {
        SetText(TextId::kAddText, s.addText);
        SetText(TextId::kSeparator, s.separator);
        ui.SetOperationControls(s.bits);
        ui.SetStartNumberControl(s.startNumber);
        ui.SetDigitCountControl(s.digitCount);
        engine.RefreshOptions();
        vchar buffer[kMaxPath] = {};
        CopyText(buffer, kMaxPath, FromUtf8(name).c_str());
        switch (op) {
            case Op::kAdd:
                lastStep = engine.ApplyAdd(buffer);
                break;
            case Op::kNumber:
                lastStep = engine.ApplyNumber(buffer, index);
                break;
            case Op::kBtoS:
                engine.ApplyBtoS(buffer);
                break;
            case Op::kStoB:
                engine.ApplyStoB(buffer);
                break;
            case Op::kFtoH:
                engine.ApplyFtoH(buffer);
                break;
            case Op::kHtoF:
                engine.ApplyHtoF(buffer);
                break;
        }
        return ToUtf8(buffer);
    }

    // What the last add or numbering call reported.
    Step lastStep = Step::kApplied;
};

constexpr uint32_t kAddFront = OperationBit::kAddFront;
constexpr uint32_t kAddExt = OperationBit::kAddExt;
constexpr uint32_t kNumberFront = OperationBit::kNumberFront;

struct ExampleCase {
    const char* name;
    Op op;
    Settings settings;
    int32_t index;
    const char* expected;
};

void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << OpName(c.op) << " on " << vexal_test::Quoted(c.name) << ", ";
    PrintTo(c.settings, os);
    *os << ", index " << c.index << " -> " << vexal_test::Quoted(c.expected);
}

class WorkedExampleTest : public StringOperationsTest,
                          public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(WorkedExampleTest, GivesTheResult) {
    const ExampleCase& c = GetParam();
    SCOPED_TRACE(std::string(OpName(c.op)) + " on " + c.name);
    EXPECT_EQ(c.expected, Apply(c.op, c.name, c.settings, c.index));
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(
        ExampleCase{"Photo.JPG", Op::kAdd, {0, "_v2"}, 0, "Photo_v2.JPG"},
        ExampleCase{"Photo.JPG", Op::kAdd, {kAddExt, "_v2"}, 0, "Photo.JPG_v2"},
        ExampleCase{"Photo.JPG", Op::kAdd, {kAddFront, "_v2"}, 0, "_v2Photo.JPG"},
        // In front, the include-extension box plays no part.
        ExampleCase{"Photo.JPG", Op::kAdd, {kAddFront | kAddExt, "_v2"}, 0, "_v2Photo.JPG"},
        ExampleCase{"README", Op::kAdd, {0, "_v2"}, 0, "README_v2"},
        ExampleCase{".profile", Op::kAdd, {0, "_v2"}, 0, "_v2.profile"},
        ExampleCase{"a.tar.gz", Op::kAdd, {0, "_v2"}, 0, "a.tar_v2.gz"},
        ExampleCase{"abc.", Op::kAdd, {0, "_v2"}, 0, "abc_v2."},
        ExampleCase{"Photo.JPG", Op::kNumber, {kNumberFront, "", "-", 1, 3}, 0, "001-Photo.JPG"},
        ExampleCase{"Photo.JPG", Op::kNumber, {0, "", "-", 1, 3}, 11, "Photo-012.JPG"},
        ExampleCase{"a.tar.gz", Op::kNumber, {0, "", "", 1, 3}, 0, "a.tar001.gz"},
        ExampleCase{"Photo.JPG", Op::kNumber, {kNumberFront, "", "_", 1, 2}, 99, "100_Photo.JPG"},
        ExampleCase{"Photo.JPG", Op::kNumber, {kNumberFront, "", "_", 0, 0}, 4, "4_Photo.JPG"},
        ExampleCase{"My.File.txt", Op::kNumber, {0, "", "_", 1, 3}, 0, "My.File_001.txt"},
        ExampleCase{"README", Op::kNumber, {0, "", "-", 1, 3}, 0, "README-001"},
        ExampleCase{"abc.", Op::kNumber, {0, "", "-", 1, 3}, 0, "abc-001."},
        ExampleCase{"Photo.JPG", Op::kBtoS, {}, 0, "photo.JPG"},
        ExampleCase{"Äpfel.TXT", Op::kBtoS, {OperationBit::kBtoSExt}, 0, "Äpfel.txt"},
        ExampleCase{"My.Doc.txt", Op::kStoB, {}, 0, "MY.DOC.txt"},
        ExampleCase{"My.Doc.txt", Op::kStoB, {OperationBit::kStoBExt}, 0, "MY.DOC.TXT"},
        ExampleCase{".profile", Op::kStoB, {}, 0, ".profile"},
        ExampleCase{".profile", Op::kStoB, {OperationBit::kStoBExt}, 0, ".PROFILE"},
        ExampleCase{"README", Op::kBtoS, {}, 0, "readme"},
        // Only the 26 ASCII letters change case.
        ExampleCase{"ÄÖÜ ΑΒΓ ДЖ ＡＢＣ.TXT",
                    Op::kBtoS,
                    {OperationBit::kBtoSExt},
                    0,
                    "ÄÖÜ ΑΒΓ ДЖ ＡＢＣ.txt"},
        ExampleCase{"äöü αβγ дж ａｂｃ.txt",
                    Op::kStoB,
                    {OperationBit::kStoBExt},
                    0,
                    "äöü αβγ дж ａｂｃ.TXT"},
        // The width examples hold with their include-extension box ticked.
        ExampleCase{"ＡＢＣ１２３.txt", Op::kFtoH, {OperationBit::kFtoHExt}, 0, "ABC123.txt"},
        ExampleCase{"abc 12.txt", Op::kHtoF, {OperationBit::kHtoFExt}, 0, "ａｂｃ １２.ｔｘｔ"},
        ExampleCase{"a.txt", Op::kHtoF, {OperationBit::kHtoFExt}, 0, "ａ.ｔｘｔ"},
        ExampleCase{"ＡＢＣ", Op::kBtoS, {OperationBit::kBtoSExt}, 0, "ＡＢＣ"},
        ExampleCase{"ＡＢＣ", Op::kFtoH, {OperationBit::kFtoHExt}, 0, "ABC"},
        // Both spaces, punctuation, kana and kanji stay as they are.
        ExampleCase{"Ｚ　ｚ！日記 かな", Op::kFtoH, {OperationBit::kFtoHExt}, 0, "Z　z！日記 かな"},
        ExampleCase{"Z　z!日記 かな", Op::kHtoF, {OperationBit::kHtoFExt}, 0, "Ｚ　ｚ!日記 かな"},
        // The neighbours of the width sets are not converted.
        ExampleCase{"/:@[`{", Op::kHtoF, {OperationBit::kHtoFExt}, 0, "/:@[`{"},
        ExampleCase{"／：＠［｀｛", Op::kFtoH, {OperationBit::kFtoHExt}, 0, "／：＠［｀｛"},
        // A character beyond the 16-bit range is two units and stays whole.
        ExampleCase{"𝐀a.txt", Op::kHtoF, {OperationBit::kHtoFExt}, 0, "𝐀ａ.ｔｘｔ"}));

// The width boxes spare the extension when unticked, like the case boxes.
INSTANTIATE_TEST_SUITE_P(
    WidthExtensionBox, WorkedExampleTest,
    ::testing::Values(ExampleCase{"ａ.ｔｘｔ", Op::kFtoH, {}, 0, "a.ｔｘｔ"},
                      ExampleCase{"ａ.ｔｘｔ", Op::kFtoH, {OperationBit::kFtoHExt}, 0, "a.txt"},
                      ExampleCase{"ＡＢＣ", Op::kFtoH, {}, 0, "ABC"},
                      ExampleCase{"a.b.txt", Op::kHtoF, {}, 0, "ａ.ｂ.txt"},
                      ExampleCase{"abc", Op::kHtoF, {}, 0, "ａｂｃ"},
                      ExampleCase{".txt", Op::kHtoF, {}, 0, ".txt"},
                      // The other boxes do not stand in for a width box.
                      ExampleCase{"a.txt", Op::kHtoF, {OperationBit::kFtoHExt}, 0, "ａ.txt"},
                      ExampleCase{
                          "ａ.ｔｘｔ", Op::kFtoH, {OperationBit::kHtoFExt}, 0, "a.ｔｘｔ"}));

// A case box spares only its own transform's extension.
INSTANTIATE_TEST_SUITE_P(
    CaseExtensionBox, WorkedExampleTest,
    ::testing::Values(ExampleCase{"A.TXT", Op::kBtoS, {OperationBit::kStoBExt}, 0, "a.TXT"},
                      ExampleCase{"a.txt", Op::kStoB, {OperationBit::kBtoSExt}, 0, "A.txt"}));

struct NumberCase {
    int32_t startNumber;
    int32_t index;
    int32_t digitCount;
    const char* expectedFront;  // number text, separator "_" and "x"
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "start " << c.startNumber << ", index " << c.index << ", digits " << c.digitCount
        << " -> " << vexal_test::Quoted(c.expectedFront);
}

class NumberTextTest : public StringOperationsTest,
                       public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTextTest, PadsToTheDigitCount) {
    const NumberCase& c = GetParam();
    SCOPED_TRACE("start " + std::to_string(c.startNumber) + ", index " + std::to_string(c.index) +
                 ", digit count " + std::to_string(c.digitCount));
    EXPECT_EQ(
        c.expectedFront,
        Apply(Op::kNumber, "x", {kNumberFront, "", "_", c.startNumber, c.digitCount}, c.index));
    EXPECT_TRUE(Messages().empty());
}

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextTest,
    ::testing::Values(
        NumberCase{1, 0, 3, "001_x"}, NumberCase{12, 0, 3, "012_x"}, NumberCase{123, 0, 3, "123_x"},
        // More digits than the digit count: written whole.
        NumberCase{1234, 0, 3, "1234_x"}, NumberCase{7, 0, 0, "7_x"}, NumberCase{7, 0, 1, "7_x"},
        NumberCase{7, 0, -3, "7_x"}, NumberCase{0, 0, 3, "000_x"}, NumberCase{0, 0, 0, "0_x"},
        // The number follows the row position.
        NumberCase{0, 5, 2, "05_x"}, NumberCase{1, 4, 3, "005_x"},
        // The powers of ten are the edges of the digit counting.
        NumberCase{9, 0, 2, "09_x"}, NumberCase{10, 0, 2, "10_x"}, NumberCase{10, 0, 3, "010_x"},
        NumberCase{999999999, 0, 10, "0999999999_x"}, NumberCase{999999999, 1, 10, "1000000000_x"},
        NumberCase{999999999, 1, 11, "01000000000_x"},
        NumberCase{2000000000, 0, 12, "002000000000_x"},
        // The sum is taken in 64 bits: no wrap past the 32-bit range.
        NumberCase{kMax32, 1, 0, "2147483648_x"}, NumberCase{kMax32, kMax32, 0, "4294967294_x"},
        NumberCase{kMax32, kMax32, 11, "04294967294_x"},
        // Negative values: the sign first, then the zeros.
        NumberCase{-5, 0, 3, "-005_x"}, NumberCase{-5, 0, 0, "-5_x"}, NumberCase{-5, 0, 1, "-5_x"},
        NumberCase{-1234, 0, 3, "-1234_x"}, NumberCase{-5, 5, 3, "000_x"},
        NumberCase{-5, 2, 2, "-03_x"}, NumberCase{kMin32, 0, 0, "-2147483648_x"},
        NumberCase{kMin32, 0, 12, "-002147483648_x"}));

TEST_F(StringOperationsTest, NumberAtTheBackGoesBeforeTheLastDot) {
    EXPECT_EQ("a.tar_007.gz", Apply(Op::kNumber, "a.tar.gz", {0, "", "_", 7, 3}));
    EXPECT_EQ("0.profile", Apply(Op::kNumber, ".profile", {0, "", "", 0, 0}));
}

TEST_F(StringOperationsTest, EmptySeparatorPutsNumberAgainstName) {
    EXPECT_EQ("01Photo.JPG", Apply(Op::kNumber, "Photo.JPG", {kNumberFront, "", "", 1, 2}));
}

TEST_F(StringOperationsTest, EmptyAddTextLeavesName) {
    EXPECT_EQ("Photo.JPG", Apply(Op::kAdd, "Photo.JPG", {0, ""}));
    EXPECT_TRUE(Messages().empty());
}

// A refused add text or separator changes nothing and shows nothing.
class RefusedOperationTextTest : public StringOperationsTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedOperationTextTest, AddLeavesName) {
    for (uint32_t bits : {0u, kAddFront, kAddExt}) {
        SCOPED_TRACE(bits);
        EXPECT_EQ("Photo.JPG", Apply(Op::kAdd, "Photo.JPG", {bits, GetParam()}));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_P(RefusedOperationTextTest, NumberLeavesName) {
    for (uint32_t bits : {0u, kNumberFront}) {
        SCOPED_TRACE(bits);
        EXPECT_EQ("Photo.JPG", Apply(Op::kNumber, "Photo.JPG", {bits, "", GetParam(), 1, 3}));
    }
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedOperationTextTest,
                         ::testing::Values("*", "*.*", "a:b", "a\\b", "a\"b", "a/b", "<", ">", "|",
                                           "?", "a*"));

// Lengths: a result of kMaxPath units or more is refused and reported to the
// caller; the transform itself opens no box.
struct LengthCase {
    Op op;
    std::string name;
    Settings settings;
    bool accepted;
};

// The names are long: their length is shown, not their text.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << OpName(c.op) << " on a name of " << c.name.size() << " units, ";
    PrintTo(c.settings, os);
    *os << (c.accepted ? " -> accepted" : " -> too long");
}

class LengthLimitTest : public StringOperationsTest,
                        public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthLimitTest, RefusesResultOfMaxPath) {
    const LengthCase& c = GetParam();
    const std::string result = Apply(c.op, c.name, c.settings);
    if (c.accepted) {
        EXPECT_EQ(259u, result.size());
        EXPECT_EQ(Step::kApplied, lastStep);
    } else {
        EXPECT_EQ(c.name, result);
        EXPECT_EQ(Step::kTooLong, lastStep);
    }
    EXPECT_TRUE(Messages().empty());
}

const std::string kName250 = Repeat('n', 246) + ".txt";
const std::string kName256 = Repeat('n', 252) + ".txt";
const std::string kTen = "0123456789";
const std::string kNine = "012345678";

INSTANTIATE_TEST_SUITE_P(
    Table, LengthLimitTest,
    ::testing::Values(LengthCase{Op::kAdd, kName250, {0, kTen.c_str()}, false},
                      LengthCase{Op::kAdd, kName250, {kAddFront, kTen.c_str()}, false},
                      LengthCase{Op::kAdd, kName250, {kAddExt, kTen.c_str()}, false},
                      LengthCase{Op::kAdd, kName250, {0, kNine.c_str()}, true},
                      LengthCase{Op::kAdd, kName250, {kAddFront, kNine.c_str()}, true},
                      LengthCase{Op::kAdd, kName250, {kAddExt, kNine.c_str()}, true},
                      // 256 + "001" = 259; one unit of separator more reaches 260.
                      LengthCase{Op::kNumber, kName256, {0, "", "", 1, 3}, true},
                      LengthCase{Op::kNumber, kName256, {kNumberFront, "", "", 1, 3}, true},
                      LengthCase{Op::kNumber, kName256, {0, "", "-", 1, 3}, false},
                      LengthCase{Op::kNumber, kName256, {kNumberFront, "", "-", 1, 3}, false},
                      LengthCase{Op::kNumber, kName256, {0, "", "", 1000, 3}, false},
                      // The digit count alone can fill the name: "a" and 258 digits fit.
                      LengthCase{Op::kNumber, "a", {kNumberFront, "", "", 1, 258}, true},
                      LengthCase{Op::kNumber, "a", {kNumberFront, "", "", 1, 259}, false},
                      LengthCase{Op::kNumber, "a", {kNumberFront, "", "", -1, 257}, true},
                      LengthCase{Op::kNumber, "a", {kNumberFront, "", "", -1, 258}, false},
                      // Digit counts whose zeros could never fit.
                      LengthCase{Op::kNumber, "a", {0, "", "", 1, 100000}, false},
                      LengthCase{Op::kNumber, "a", {0, "", "", 1, kMax32}, false}));

TEST_F(StringOperationsTest, RefusedTextReportsASkippedStep) {
    for (const Op op : {Op::kAdd, Op::kNumber}) {
        SCOPED_TRACE(OpName(op));
        EXPECT_EQ("a.txt", Apply(op, "a.txt", {0, "x:y", "x:y", 1, 3}));
        EXPECT_EQ(Step::kSkipped, lastStep);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StringOperationsTest, TransformsReadTheFrontEndOptionValues) {
    // The add transform reads its bits through TestOptionFlag: a change that
    // ReadOptionControls took over counts even without an engine refresh.
    Apply(Op::kAdd, "a.txt", {0, "_v2"});
    ui.SetOperationControls(kAddFront);
    ui.ReadOptionControls();
    vchar buffer[kMaxPath] = {};
    CopyText(buffer, kMaxPath, VX_T("a.txt"));
    engine.ApplyAdd(buffer);
    EXPECT_EQ("_v2a.txt", ToUtf8(buffer));
}

TEST_F(StringOperationsTest, NumberingUsesTheEngineCopies) {
    // Start number and digit count are those of the engine's last refresh.
    Apply(Op::kNumber, "x", {kNumberFront, "", "", 1, 3});
    ui.SetStartNumberControl(50);
    ui.SetDigitCountControl(5);
    ui.ReadOptionControls();
    vchar buffer[kMaxPath] = {};
    CopyText(buffer, kMaxPath, VX_T("x"));
    engine.ApplyNumber(buffer, 1);
    EXPECT_EQ("002x", ToUtf8(buffer));
}

TEST_F(StringOperationsTest, NullNameIsIgnored) {
    engine.ApplyAdd(nullptr);
    engine.ApplyNumber(nullptr, 0);
    engine.ApplyBtoS(nullptr);
    engine.ApplyStoB(nullptr);
    engine.ApplyFtoH(nullptr);
    engine.ApplyHtoF(nullptr);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
