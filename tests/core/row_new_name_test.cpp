// The new name of single rows against what a real pass over the same rows
// hands to RenameFile, for both pages and a table of settings.
#include "core/row_new_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/core/engine_fixture.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::Repeat;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;

// Compares the new names predicted for single rows with the renames a real run makes, one table
// entry at a time. Apply puts the settings into the ui controls, Predicted builds a CRowNewNames
// from them and collects "old>new" strings, and then the engine runs the matching page over the
// same rows. The prediction object keeps the texts it was built with, so the controls must be set
// before it is built. The remaining tests pin single outcomes and whether a pass runs at all.
constexpr int32_t kReplacePage = 0;
constexpr int32_t kOperationsPage = 1;

struct Settings {
    const char* label;
    int32_t page;
    uint32_t replaceWord;
    uint32_t operationWord;
    const char* find;
    const char* replacement;
    const char* addText;
    const char* separator;
    int32_t startNumber;
    int32_t digitCount;
};

// GoogleTest finds this overload through the argument's namespace and shows the label of a failing
// entry instead of its raw bytes.
void PrintTo(const Settings& c, std::ostream* os) { *os << c.label; }

// Both bits only choose where the text or number goes. Without kAdd or kNumber they enable no
// step, which the "none ticked" entry relies on.
constexpr uint32_t kFront = OperationBit::kAddFront | OperationBit::kNumberFront;

// "too long add" is sized for the longest row, which has 249 units: the add text alone gives 259
// and "-005" alone 253, both below the limit of 260, but together they need 263. That row is
// therefore made in part.
const Settings kSettings[] = {
    {"plain", kReplacePage, 0, 0, "img", "pic", "", "", 1, 3},
    {"case", kReplacePage, ReplaceBit::kCaseSensitive, 0, "img", "pic", "", "", 1, 3},
    {"wild ext", kReplacePage, ReplaceBit::kWildcards | ReplaceBit::kExcludeExtension, 0, "*_0?",
     "x", "", "", 1, 3},
    {"delete all", kReplacePage, 0, 0, "a.txt", "", "", "", 1, 3},
    {"empty find", kReplacePage, 0, 0, "", "x", "", "", 1, 3},
    {"refused", kReplacePage, 0, 0, "a?", "x", "", "", 1, 3},
    {"none ticked", kOperationsPage, 0, kFront, "", "", "_x", "-", 1, 3},
    {"number back", kOperationsPage, 0, OperationBit::kNumber, "", "", "", "-", 1, 3},
    {"number front start 0", kOperationsPage, 0, OperationBit::kNumber | kFront, "", "", "", "_", 0,
     0},
    {"add and upper", kOperationsPage, 0, OperationBit::kAdd | OperationBit::kStoB, "", "", "_v2",
     "", 1, 3},
    {"everything", kOperationsPage, 0,
     OperationBit::kAdd | OperationBit::kNumber | OperationBit::kBtoS | OperationBit::kHtoF |
         OperationBit::kBtoSExt,
     "", "", "x", "+", 7, 2},
    {"too long add", kOperationsPage, 0, OperationBit::kAdd | OperationBit::kNumber, "", "",
     "0123456789", "-", 1, 3},
};

class RowNewNameTest : public EngineFixture, public ::testing::WithParamInterface<Settings> {
  protected:
    void Apply(const Settings& s) {
        SetText(TextId::kFindText, s.find);
        SetText(TextId::kReplacement, s.replacement);
        SetText(TextId::kAddText, s.addText);
        SetText(TextId::kSeparator, s.separator);
        ui.SetReplaceControls(s.replaceWord);
        ui.SetOperationControls(s.operationWord);
        ui.SetStartNumberControl(s.startNumber);
        ui.SetDigitCountControl(s.digitCount);
    }
    // "old>new" for every row the object says the pass would hand over, in
    // full or made in part.
    Strings Predicted(int32_t page) {
        CRowNewNames names(ui, page);
        Strings predicted;
        for (int32_t i = 0; i < ui.GetItemCount(); ++i) {
            // Both buffers start zeroed for each row, so nothing of the previous row's name can
            // show up in this one.
            vchar name[kMaxPath] = {};
            ui.GetItemText(i, 0, name, kMaxPath);
            vchar newName[kMaxPath] = {};
            const CRowNewNames::Outcome outcome = names.NewName(i, name, newName);
            // A row made in part counts too, because the operations pass still hands it on with
            // the steps that fitted.
            if (outcome == CRowNewNames::Outcome::kHandedOn ||
                outcome == CRowNewNames::Outcome::kMadeInPart) {
                predicted.push_back(ToUtf8(name) + ">" + ToUtf8(newName));
            }
        }
        return predicted;
    }
};

TEST_P(RowNewNameTest, AgreesWithThePass) {
    const Settings& s = GetParam();
    AddRows({"IMG_001.JPG", "img_002.jpg", "a.txt", "ＡＢＣ.txt", Repeat('n', 245) + ".txt"});
    Apply(s);
    // Taken before the run, so the prediction works from the same names the pass starts with.
    const Strings predicted = Predicted(s.page);
    const std::size_t messagesBefore = ui.Messages().size();
    if (s.page == kReplacePage) {
        engine.RunReplace();
    } else {
        engine.RunOperations();
    }
    // The lists are compared whole, so a missing row, an extra one or a different order fails as
    // well as a wrong name.
    EXPECT_EQ(Renames(), predicted) << s.label;
    // Predicting shows nothing; only the pass has messages of its own.
    EXPECT_EQ(0u, messagesBefore) << s.label;
}

INSTANTIATE_TEST_SUITE_P(Settings, RowNewNameTest, ::testing::ValuesIn(kSettings));

TEST_F(EngineFixture, RowNewNamesTellWhetherThePassRuns) {
    AddRows({"a.txt"});
    SetText(TextId::kFindText, "");
    EXPECT_FALSE(CRowNewNames(ui, kReplacePage).PassRuns());
    SetText(TextId::kFindText, "a");
    EXPECT_TRUE(CRowNewNames(ui, kReplacePage).PassRuns());
    SetText(TextId::kFindText, "*");
    ui.SetReplaceControls(ReplaceBit::kWildcards);
    // Here the find text is a lone "*" with wildcards on, and the replace page has no pass to run.
    EXPECT_FALSE(CRowNewNames(ui, kReplacePage).PassRuns());
    ui.SetOperationControls(kFront);
    EXPECT_FALSE(CRowNewNames(ui, kOperationsPage).PassRuns());
    ui.SetOperationControls(OperationBit::kBtoS);
    EXPECT_TRUE(CRowNewNames(ui, kOperationsPage).PassRuns());
}

TEST_F(EngineFixture, RowNewNamesKeepTheInputsOfTheirTime) {
    AddRows({"a.txt"});
    SetText(TextId::kFindText, "a");
    SetText(TextId::kReplacement, "b");
    CRowNewNames names(ui, kReplacePage);
    // Changed after construction on purpose: the result must still use "b".
    SetText(TextId::kReplacement, "c");
    vchar newName[kMaxPath] = {};
    ASSERT_EQ(CRowNewNames::Outcome::kHandedOn,
              names.NewName(0, FromUtf8("a.txt").c_str(), newName));
    EXPECT_EQ("b.txt", ToUtf8(newName));
}

TEST_F(EngineFixture, RowNewNamesTellATooLongReplacementFromNoMatch) {
    SetText(TextId::kFindText, "a");
    SetText(TextId::kReplacement, Repeat('x', 200));
    CRowNewNames names(ui, kReplacePage);
    vchar newName[kMaxPath] = {};
    // Replacing the one "a" by 200 units makes 300, past the limit, while "a.txt" becomes 204 and
    // fits.
    const vstring longName = FromUtf8("a" + Repeat('n', 100));
    EXPECT_EQ(CRowNewNames::Outcome::kTooLong, names.NewName(0, longName.c_str(), newName));
    EXPECT_EQ(CRowNewNames::Outcome::kLeftAlone,
              names.NewName(0, FromUtf8("b.txt").c_str(), newName));
    EXPECT_EQ(CRowNewNames::Outcome::kHandedOn,
              names.NewName(0, FromUtf8("a.txt").c_str(), newName));
}

// The operations pass leaves out a step whose result would be too long and
// hands the row on with the others.
TEST_F(EngineFixture, RowNewNamesTellANameMadeInPart) {
    SetText(TextId::kAddText, "_v2");
    ui.SetOperationControls(OperationBit::kAdd | OperationBit::kStoB);
    CRowNewNames names(ui, kOperationsPage);
    vchar newName[kMaxPath] = {};
    // 257 units and "_v2" make 260, one more than fits, so the add is left out and only the
    // upper-casing shows.
    EXPECT_EQ(CRowNewNames::Outcome::kMadeInPart,
              names.NewName(0, FromUtf8(Repeat('n', 257)).c_str(), newName));
    EXPECT_EQ(Repeat('N', 257), ToUtf8(newName));
    EXPECT_EQ(CRowNewNames::Outcome::kHandedOn,
              names.NewName(0, FromUtf8("a.txt").c_str(), newName));
    // The added text comes out in capitals too, so the add runs before the case step. The
    // extension keeps its case because kStoBExt is not set.
    EXPECT_EQ("A_V2.txt", ToUtf8(newName));
}

}  // namespace
