// The regex page's pass and preview through CRenameEngine, and the new names
// CRowNewNames predicts for it (the list's 変換後 and 状態, vexal-cli's
// --check) against what the pass hands to RenameFile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/messages.h"
#include "core/pass_observer.h"
#include "core/row_new_name.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/fake_file_dates.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;

// Sets up a list and the regex page's controls, runs the pass or the preview through the engine,
// and checks the recorded renames, the list, the messages and the two preview fields. Rows and
// controls have to be in place before the call, because the engine and CRowNewNames take them from
// the shared ui. The last part asks CRowNewNames about the same rows and holds its answers against
// the pass; it asks first, since a pass changes the list.
constexpr int32_t kRegexPage = 2;
constexpr uint32_t kAll = RegexBit::kReplaceAll;

// Each row the pass visits, as "name:problem" for a row with a problem.
class CProblemRecorder final : public CPassObserver {
  public:
    // Rows that were renamed or simply did not match report kNone and leave no entry, so an empty
    // list means that nothing went wrong.
    void RowDone(const PassRow& row) override {
        if (row.problem != RowProblem::kNone) {
            problems.push_back(ToUtf8(row.name) + ":" +
                               std::to_string(static_cast<int>(row.problem)));
        }
    }
    Strings problems;
};

class RegexRunTest : public EngineFixture {
  protected:
    void SetUp() override { ui.SetFileDates(&dates); }
    // Sets all three inputs at once, so a second call leaves nothing of the first. Nothing is
    // renamed or previewed until the engine is called.
    void Use(const std::string& pattern, const std::string& replacement, uint32_t word) {
        SetText(TextId::kRegexPattern, pattern);
        SetText(TextId::kRegexReplacement, replacement);
        ui.SetRegexControls(word);
    }
    vexal_test::CFakeFileDates dates;
};

TEST_F(RegexRunTest, RenamesTheMatchedRowsAndAppendsThem) {
    AddRows({"IMG_1.jpg", "notes.txt", "IMG_2.jpg"});
    Use("^IMG_(\\d)", "pic$1", kAll);
    engine.RunRegex();
    EXPECT_EQ((Strings{"IMG_1.jpg>pic1.jpg", "IMG_2.jpg>pic2.jpg"}), Renames());
    // A renamed row leaves its place and joins the end of the list under its new name, so the
    // unmatched notes.txt moves up to the front.
    EXPECT_EQ((Strings{"notes.txt", "pic1.jpg", "pic2.jpg"}), Names());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RegexRunTest, RemoveFromListTakesTheRenamedRowsOut) {
    AddRows({"IMG_1.jpg", "notes.txt"});
    Use("IMG", "pic", kAll | RegexBit::kRemoveFromList);
    engine.RunRegex();
    EXPECT_EQ((Strings{"notes.txt"}), Names());
}

// An empty pattern is silent, while a faulty pattern or template is answered with a message;
// neither renames anything.
TEST_F(RegexRunTest, EmptyPatternDoesNothing) {
    AddRows({"a.txt"});
    Use("", "x", kAll);
    engine.RunRegex();
    EXPECT_TRUE(Renames().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RegexRunTest, PatternInErrorIsShownAndRenamesNothing) {
    AddRows({"a.txt"});
    Use("(a", "x", kAll);
    engine.RunRegex();
    EXPECT_TRUE(Renames().empty());
    // The parenthesis is found missing behind the two characters of (a, hence place 3.
    EXPECT_EQ((Strings{"Error|正規表現の誤り（3 文字目）: missing closing parenthesis"}),
              Messages());
}

TEST_F(RegexRunTest, TemplateInErrorIsShownAndRenamesNothing) {
    AddRows({"a.txt"});
    Use("a", "{what}", kAll);
    engine.RunRegex();
    EXPECT_TRUE(Renames().empty());
    EXPECT_EQ((Strings{"Error|正規表現の誤り（1 文字目）: 不明な記号 {…} です"}), Messages());
}

TEST_F(RegexRunTest, RowsWithoutTheirDateAreLeftAloneAndTold) {
    AddRows({vexal_test::kAllDates, vexal_test::kNoExif, vexal_test::kNoBirthTime});
    Use("^", "{exif}_", kAll);
    CProblemRecorder recorder;
    engine.SetPassObserver(&recorder);
    engine.RunRegex();
    EXPECT_EQ((Strings{"photo.jpg>20240708_photo.jpg"}), Renames());
    const std::string noExif = std::to_string(static_cast<int>(RowProblem::kNoExifDate));
    // The template asks for the Exif date alone, so nobirth.txt is reported for that too, not for
    // its missing created date.
    EXPECT_EQ((Strings{"noexif.png:" + noExif, "nobirth.txt:" + noExif}), recorder.problems);
}

TEST_F(RegexRunTest, RunawayMatchIsLeftAloneAsTooComplex) {
    AddRows({std::string(30, 'a') + "b", "ab"});
    Use("(a+)+$", "x", kAll);
    CProblemRecorder recorder;
    engine.SetPassObserver(&recorder);
    engine.RunRegex();
    EXPECT_TRUE(Renames().empty());
    const std::string tooComplex = std::to_string(static_cast<int>(RowProblem::kMatchTooComplex));
    // The short name ab does not match either, since b stands at its end, but the matcher finds
    // that out quickly. It is an ordinary unmatched row and must not be listed as a problem.
    EXPECT_EQ((Strings{std::string(30, 'a') + "b:" + tooComplex}), recorder.problems);
}

TEST_F(RegexRunTest, CounterWithinTheFolderFollowsListOrder) {
    AddRow("a.jpg", "/one/");
    AddRow("b.jpg", "/two/");
    AddRow("c.jpg", "/one/");
    // The two counters part at the third row: c.jpg is second in /one/ but third in the list, so
    // it gets 02 and 3.
    Use("^", "{nd:2}_{n}_", kAll);
    engine.RunRegex();
    EXPECT_EQ((Strings{"a.jpg>01_1_a.jpg", "b.jpg>01_2_b.jpg", "c.jpg>02_3_c.jpg"}), Renames());
}

TEST_F(RegexRunTest, NoFileDatesGiveNoDate) {
    ui.SetFileDates(nullptr);
    AddRows({vexal_test::kAllDates});
    Use("^", "{mtime}", kAll);
    engine.RunRegex();
    EXPECT_TRUE(Renames().empty());
}

// --- Preview -----------------------------------------------------------------

struct PreviewCase {
    const char* label;
    const char* pattern;
    const char* replacement;
    const char* name;
    // The new name, or the message that takes its place. A row that does not match, or an empty
    // pattern, shows the old name unchanged.
    const char* after;
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.label; }

const std::string kLongText(255, 'x');

const PreviewCase kPreviewCases[] = {
    {"new_name", "(\\d+)", "<$1>", "a12.txt", "a<12>.txt"},
    {"no_match_shows_the_name", "z", "y", "a12.txt", "a12.txt"},
    {"empty_pattern_shows_the_name", "", "y", "a12.txt", "a12.txt"},
    {"pattern_error", "a)", "y", "a12.txt",
     "正規表現の誤り（2 文字目）: unmatched closing parenthesis"},
    {"missing_exif", "^", "{exif}", vexal_test::kNoExif, "撮影日時がありません"},
    {"missing_birth_time", "^", "{ctime}", vexal_test::kNoBirthTime, "作成日時がありません"},
    {"missing_write_time", "^", "{mtime}", "gone.txt", "更新日時がありません"},
    {"too_complex", "(a+)+$", "x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "照合が複雑すぎます"},
    {"too_long", "^", kLongText.c_str(), "a12.txt", "ファイル名が長すぎます"},
};

// The fixture already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RegexPreviewTest : public RegexRunTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(RegexPreviewTest, ShowsTheNewNameOrWhy) {
    const PreviewCase& c = GetParam();
    // The case's name goes in the second row and index 1 is previewed, so a preview that ignored
    // its index would show first.txt.
    AddRows({"first.txt", c.name});
    Use(c.pattern, c.replacement, kAll);
    engine.PreviewRegex(1);
    EXPECT_EQ(c.name, Before());
    EXPECT_EQ(c.after, After());
}

INSTANTIATE_TEST_SUITE_P(Rows, RegexPreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(RegexRunTest, PreviewOfNoRowEmptiesBothFields) {
    AddRows({"a.txt"});
    Use("a", "b", kAll);
    // Fills both fields first. Without this call they could be empty from the start, and the one
    // for the missing row 1 would prove nothing.
    engine.PreviewRegex(0);
    engine.PreviewRegex(1);
    EXPECT_EQ("", Before());
    EXPECT_EQ("", After());
}

TEST_F(RegexRunTest, PreviewFollowsAChangedPattern) {
    AddRows({"abc.txt"});
    Use("a", "x", kAll);
    engine.PreviewRegex(0);
    EXPECT_EQ("xbc.txt", After());
    Use("b", "x", kAll);
    // The same engine previews the same row again, so a regex kept from the first preview would
    // still show xbc.txt.
    engine.PreviewRegex(0);
    EXPECT_EQ("axc.txt", After());
}

TEST_F(RegexRunTest, PreviewCountsWithinTheRowsFolder) {
    AddRow("a.jpg", "/one/");
    AddRow("b.jpg", "/two/");
    AddRow("c.jpg", "/one/");
    Use("^", "{nd}_", kAll);
    // A single row is previewed, yet its number depends on the rows above it: a.jpg is the first
    // of /one/, so c.jpg gets 2.
    engine.PreviewRegex(2);
    EXPECT_EQ("2_c.jpg", After());
}

// --- The rows' new names against the pass ---------------------------------------

struct RegexSettings {
    const char* label;
    const char* pattern;
    const char* replacement;
    uint32_t word;
};

void PrintTo(const RegexSettings& c, std::ostream* os) { *os << c.label; }

// Each entry runs over the same five rows. {nd:3}_{folder}_ makes 001_a_IMG_001.jpg of the first
// and 002_a_noexif.png of the third, the second row in /a/. For the faulty and the empty pattern
// no pass runs, so both sides have to come out empty.
const RegexSettings kRegexSettings[] = {
    {"groups", "^(\\w+?)_?(\\d+)", "$2-$1", kAll},
    {"first_only", "[aeiou]", "_", 0},
    {"exclude_ext_upper", "^(.*)$", "\\U$1", kAll | RegexBit::kExcludeExtension},
    {"per_folder_counter", "^", "{nd:3}_{folder}_", kAll},
    {"dates", "^", "{exif:YYYY}{ctime:MM}_", kAll},
    {"too_complex", "(a+)+$", "x", kAll},
    {"too_long", "^", "{name}{name}{name}{name}{name}{name}{name}{name}{name}{name}{name}", kAll},
    {"pattern_error", "(", "x", kAll},
    {"empty_pattern", "", "x", kAll},
};

class RegexRowNewNameTest : public RegexRunTest,
                            public ::testing::WithParamInterface<RegexSettings> {
  protected:
    // "old>new" for every row handed on, "old:outcome" for every other row
    // the object says counts as failed.
    Strings Predicted() {
        // Built only now, after Use has set the controls it is to read from the ui.
        CRowNewNames names(ui, kRegexPage);
        Strings predicted;
        for (int32_t i = 0; i < ui.GetItemCount(); ++i) {
            vchar name[kMaxPath] = {};
            ui.GetItemText(i, 0, name, kMaxPath);
            vchar newName[kMaxPath] = {};
            const CRowNewNames::Outcome outcome = names.NewName(i, name, newName);
            // Rows with another outcome add nothing, to match Renames, which holds only what the
            // pass handed to RenameFile. The order is that of the list.
            if (outcome == CRowNewNames::Outcome::kHandedOn) {
                predicted.push_back(ToUtf8(name) + ">" + ToUtf8(newName));
            }
        }
        return predicted;
    }
};

TEST_P(RegexRowNewNameTest, AgreesWithThePass) {
    const RegexSettings& s = GetParam();
    AddRow("IMG_001.jpg", "/a/");
    AddRow(vexal_test::kAllDates, "/b/");
    AddRow(vexal_test::kNoExif, "/a/");
    AddRow(std::string(30, 'a') + "b", "/a/");
    AddRow("name_that_is_long_enough_to_overflow_twenty_five_units.txt", "/b/");
    Use(s.pattern, s.replacement, s.word);
    // Has to come before RunRegex: the pass moves renamed rows to the end under their new names,
    // and a prediction made then would start from those.
    const Strings predicted = Predicted();
    engine.RunRegex();
    EXPECT_EQ(Renames(), predicted);
}

INSTANTIATE_TEST_SUITE_P(Settings, RegexRowNewNameTest, ::testing::ValuesIn(kRegexSettings),
                         [](const ::testing::TestParamInfo<RegexSettings>& info) {
                             return std::string(info.param.label);
                         });

struct OutcomeCase {
    const char* label;
    const char* replacement;
    const char* name;
    CRowNewNames::Outcome outcome;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.label; }

// In too_long, {name} is the name without its extension, 54 units here. Eleven of them make 594,
// and the old name of 58 units still follows, as ^ replaces nothing.
const OutcomeCase kOutcomeCases[] = {
    {"handed_on", "{exif}", vexal_test::kAllDates, CRowNewNames::Outcome::kHandedOn},
    {"no_exif", "{exif}", vexal_test::kNoExif, CRowNewNames::Outcome::kNoExifDate},
    {"no_birth_time", "{ctime}", vexal_test::kNoBirthTime, CRowNewNames::Outcome::kNoCreatedDate},
    {"no_write_time", "{mtime}", "gone.txt", CRowNewNames::Outcome::kNoModifiedDate},
    {"too_long", "{name}{name}{name}{name}{name}{name}{name}{name}{name}{name}{name}",
     "name_that_is_long_enough_to_overflow_twenty_five_units.txt", CRowNewNames::Outcome::kTooLong},
};

class RegexRowOutcomeTest : public RegexRunTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RegexRowOutcomeTest, TellsWhyARowIsLeftAlone) {
    const OutcomeCase& c = GetParam();
    AddRows({c.name});
    Use("^", c.replacement, kAll);
    CRowNewNames names(ui, kRegexPage);
    vchar newName[kMaxPath] = {};
    EXPECT_EQ(static_cast<int>(c.outcome),
              static_cast<int>(names.NewName(0, FromUtf8(c.name).c_str(), newName)));
}

INSTANTIATE_TEST_SUITE_P(Rows, RegexRowOutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             return std::string(info.param.label);
                         });

// PassRuns is false for an empty pattern, an unknown token and a broken pattern alike, so it does
// not tell which. Each check builds a new object after Use has changed the controls.
TEST_F(RegexRunTest, RowNewNamesTellWhetherThePassRuns) {
    AddRows({"a.txt"});
    Use("", "x", kAll);
    EXPECT_FALSE(CRowNewNames(ui, kRegexPage).PassRuns());
    Use("a", "x", kAll);
    EXPECT_TRUE(CRowNewNames(ui, kRegexPage).PassRuns());
    Use("a", "{x}", kAll);
    EXPECT_FALSE(CRowNewNames(ui, kRegexPage).PassRuns());
    Use("[", "x", kAll);
    EXPECT_FALSE(CRowNewNames(ui, kRegexPage).PassRuns());
}

TEST_F(RegexRunTest, TooComplexRowIsSaidSo) {
    const std::string name = std::string(30, 'a') + "b";
    AddRows({name});
    Use("(a+)+$", "x", kAll);
    CRowNewNames names(ui, kRegexPage);
    vchar newName[kMaxPath] = {};
    // Cast to int on both sides, so that a failure shows the two outcomes as numbers.
    EXPECT_EQ(static_cast<int>(CRowNewNames::Outcome::kTooComplex),
              static_cast<int>(names.NewName(0, FromUtf8(name).c_str(), newName)));
}

}  // namespace
