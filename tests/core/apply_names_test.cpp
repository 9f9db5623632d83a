/*
 * Checks how the lines of a names file become new names for the rows of a file list, from the
 * smallest step to the whole run: building one name, refusing a line, planning, renaming, and
 * reading the file. The list lives in a CMemoryInterface, which also records the rename requests,
 * messages and redraw calls that the tests compare. Line k belongs to row k, and the first line
 * that cannot be used ends the run. Renamed rows move to the end of the list, so the expected
 * orders after a pass differ from the orders before it. Table loops reuse one interface and must
 * clear it between cases.
 */
#include "core/apply_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/memory_interface.h"

namespace {

// The length matters: the rows around the 259 unit limit are computed from these 10 units, so
// another directory here moves every one of those boundaries.
const vstring kDir = VX_T("C:\\photos\\");  // 10 units
const vstring kOtherDir = VX_T("D:\\x\\");

// These texts are compared word for word with what the user is shown, so a change of wording in
// the program has to be made here as well.
constexpr const vchar* kTooLong = VX_T("ファイル名が長すぎます");
constexpr const vchar* kTextError = VX_T("文字列エラー");
constexpr const vchar* kOpenFailed = VX_T("ファイルのオープンに失敗しました。");

// Leaves front and separator at their defaults, as overwrite mode does not use them.
ApplyNamesOptions Overwrite(bool includeExtension) {
    ApplyNamesOptions options;
    options.mode = ApplyNamesMode::kOverwrite;
    options.includeExtension = includeExtension;
    return options;
}

// includeExtension makes a difference only when front is false: it then decides whether the line
// goes after the extension or before it.
ApplyNamesOptions Add(bool front, bool includeExtension, const vstring& separator) {
    ApplyNamesOptions options;
    options.mode = ApplyNamesMode::kAdd;
    options.front = front;
    options.includeExtension = includeExtension;
    options.separator = separator;
    return options;
}

// --- Building one new name ---

struct BuildCase {
    const char* label;
    ApplyNamesOptions options;
    vstring oldName;
    vstring line;
    vstring expected;
};

// The extension runs from the last dot to the end. For "a.tar.gz" with separator "-" and line "x",
// the name splits into "a.tar" and ".gz" and gives "a.tar-x.gz". In ".profile" the last dot is the
// first character, so the whole old name counts as extension and follows the line.
const std::vector<BuildCase> kBuildCases = {
    {"overwrite, extension included: the line", Overwrite(true), VX_T("a.jpg"), VX_T("x"),
     VX_T("x")},
    {"overwrite, extension kept", Overwrite(false), VX_T("a.jpg"), VX_T("x"), VX_T("x.jpg")},
    {"overwrite, no dot: the line", Overwrite(false), VX_T("a"), VX_T("x"), VX_T("x")},
    {"overwrite keeps only the part from the last dot", Overwrite(false), VX_T("a.tar.gz"),
     VX_T("x"), VX_T("x.gz")},
    {"overwrite, a leading dot starts the extension", Overwrite(false), VX_T(".profile"), VX_T("x"),
     VX_T("x.profile")},
    {"overwrite, a trailing dot is the extension", Overwrite(false), VX_T("a."), VX_T("x"),
     VX_T("x.")},
    {"overwrite ignores the separator",
     [] {
         // Overwrite takes no separator, so it is set afterwards; were it used, the result would
         // contain an underscore.
         ApplyNamesOptions o = Overwrite(false);
         o.separator = VX_T("_");
         return o;
     }(),
     VX_T("a.jpg"), VX_T("x"), VX_T("x.jpg")},
    {"add front", Add(true, false, VX_T("_")), VX_T("a.jpg"), VX_T("x"), VX_T("x_a.jpg")},
    {"add front ignores the extension box", Add(true, true, VX_T("_")), VX_T("a.jpg"), VX_T("x"),
     VX_T("x_a.jpg")},
    {"add back, before the extension", Add(false, false, VX_T("_")), VX_T("a.jpg"), VX_T("x"),
     VX_T("a_x.jpg")},
    {"add back, after the extension", Add(false, true, VX_T("_")), VX_T("a.jpg"), VX_T("x"),
     VX_T("a.jpg_x")},
    {"add back, no dot, box unticked", Add(false, false, VX_T("_")), VX_T("a"), VX_T("x"),
     VX_T("a_x")},
    {"add back, no dot, box ticked", Add(false, true, VX_T("_")), VX_T("a"), VX_T("x"),
     VX_T("a_x")},
    {"add back, before the last dot only", Add(false, false, VX_T("-")), VX_T("a.tar.gz"),
     VX_T("x"), VX_T("a.tar-x.gz")},
    {"add front, empty separator", Add(true, false, VX_T("")), VX_T("a.jpg"), VX_T("x"),
     VX_T("xa.jpg")},
    {"add back, empty separator", Add(false, false, VX_T("")), VX_T("a.jpg"), VX_T("x"),
     VX_T("ax.jpg")},
    {"add, longer separator and kana", Add(false, false, VX_T(" - ")), VX_T("\u5199\u771F.png"),
     VX_T("\u3042"), VX_T("\u5199\u771F - \u3042.png")},
};

TEST(BuildAppliedNameTest, BuildsEachModesName) {
    for (const BuildCase& c : kBuildCases) {
        SCOPED_TRACE(c.label);
        // Needs no list: the new name depends on the old name, the line and the options alone.
        EXPECT_EQ(c.expected, BuildAppliedName(c.oldName, c.line, c.options));
    }
}

// --- Lines that cannot become part of a name ---

struct RefusedLineCase {
    vstring line;
    bool refused;
};

// Dots are refused only when the line is exactly "." or "..", so "...", ".x" and "x." pass. The
// row with a NUL gives its length of 3, because a string built from the bare literal would end at
// the NUL and be just "a", which is allowed.
const std::vector<RefusedLineCase> kRefusedLineCases = {
    {VX_T(".."), true},      {VX_T("."), true},
    {VX_T("a/b"), true},     {VX_T("..\\x"), true},
    {VX_T("x:y"), true},     {VX_T("*"), true},
    {VX_T("a*b"), true},     {VX_T("a?b"), true},
    {VX_T("\"q\""), true},   {VX_T("a<b"), true},
    {VX_T("a>b"), true},     {VX_T("a|b"), true},
    {VX_T("*.*"), true},     {vstring(VX_T("a\0b"), 3), true},
    {VX_T("..."), false},    {VX_T(".x"), false},
    {VX_T("x."), false},     {VX_T("a b"), false},
    {VX_T("\u3042"), false}, {VX_T("a-b_c"), false},
};

TEST(IsRefusedNameLineTest, RefusesForbiddenCharactersAndDotNames) {
    for (const RefusedLineCase& c : kRefusedLineCases) {
        // Prints the line in a readable form, so that the trace also shows a NUL inside it.
        SCOPED_TRACE(::testing::PrintToString(c.line));
        EXPECT_EQ(c.refused, IsRefusedNameLine(c.line));
    }
}

// --- A list in memory ---

class ApplyNamesTest : public ::testing::Test {
  protected:
    // Can be called several times to build a list whose rows lie in different directories.
    void AddRows(const std::vector<vstring>& names, const vstring& directory = kDir) {
        for (const vstring& name : names) {
            // Inserting at the current count appends, so the rows stand in the order of names.
            ui_.InsertItem(ui_.GetItemCount(), directory.c_str(), name.c_str());
        }
    }

    // In list order, so one comparison checks both the names and the places of the rows.
    std::vector<vstring> Names() const {
        std::vector<vstring> names;
        for (int32_t i = 0; i < ui_.List().Count(); ++i) names.emplace_back(ui_.List().Row(i).name);
        return names;
    }

    std::vector<vstring> Directories() const {
        std::vector<vstring> directories;
        for (int32_t i = 0; i < ui_.List().Count(); ++i) {
            directories.push_back(ui_.List().Row(i).directory);
        }
        return directories;
    }

    // Contains every request made, including those that SetRenameResult answers with a failure.
    // Names() shows which of them took effect.
    std::vector<vstring> RenamedTo() const {
        std::vector<vstring> names;
        for (const RenameRequest& r : ui_.RenameRequests()) names.push_back(r.newName);
        return names;
    }

    std::vector<vstring> MessageTexts() const {
        std::vector<vstring> texts;
        for (const ShownMessage& m : ui_.Messages()) texts.push_back(m.text);
        return texts;
    }

    // Every rename of a file whose old name is in failing fails.
    void FailRenamesOf(std::set<vstring> failing) {
        // The set is captured by value because the callback is called later, during Run, when the
        // parameter no longer exists. Returning true means the rename succeeded.
        ui_.SetRenameResult(
            [failing](const RenameRequest& r) { return failing.count(r.oldName) == 0; });
    }

    ApplyNamesOutcome Run(const vstring& text, const ApplyNamesOptions& options) {
        // Each call makes a new reader, so it starts at the first line of text again.
        return RunApplyNames(ui_, NamesLineReader(text), options);
    }

    // Every TEST_F gets a fresh one, but the cases of a table loop inside one test share it.
    CMemoryInterface ui_;
};

// --- The plan ---

struct PlanCase {
    const char* label;
    std::vector<vstring> rows;
    vstring text;
    ApplyNamesOptions options;
    std::vector<vstring> newNames;  // of rows 0, 1, ... in order
    // Why the plan ended. Reaching the last row counts as a stop too, kListEnd.
    ApplyNamesStop stop;
    // The row at which planning stopped, which is also the number of renames planned: a stop at
    // row 1 leaves just row 0 in the plan.
    int32_t stopIndex;
};

// The two sides of the limit for directory plus new name: 10 + 249 = 259 still fits, 10 + 250 =
// 260 does not.
const vstring kLine249 = vstring(249, VX_T('n'));  // with kDir: 259 units
const vstring kLine250 = vstring(250, VX_T('n'));  // with kDir: 260 units

// The end of the list is noticed before the next line is judged, so surplus lines may be empty or
// forbidden, and an empty list gives kListEnd. The length is that of the finished path: 10 + 245 +
// 4 for ".jpg" is 259 and passes, while a line of 246 makes 260 and stops. In add mode 10 + 245 +
// 2 for "__" + 2 for "ab" is again 259.
const std::vector<PlanCase> kPlanCases = {
    {"as many lines as rows",
     {VX_T("a.jpg"), VX_T("b.png")},
     VX_T("x\ny\n"),
     Overwrite(false),
     {VX_T("x.jpg"), VX_T("y.png")},
     ApplyNamesStop::kListEnd,
     2},
    {"fewer lines than rows",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\ny"),
     Overwrite(true),
     {VX_T("x"), VX_T("y")},
     ApplyNamesStop::kEndOfLines,
     2},
    {"surplus lines",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\ny\nz\nv\nw\n"),
     Overwrite(true),
     {VX_T("x"), VX_T("y"), VX_T("z")},
     ApplyNamesStop::kListEnd,
     3},
    {"surplus lines may be anything",
     {VX_T("a")},
     VX_T("x\n\n..\\bad\n"),
     Overwrite(true),
     {VX_T("x")},
     ApplyNamesStop::kListEnd,
     1},
    {"empty second line",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n\nz\n"),
     Overwrite(true),
     {VX_T("x")},
     ApplyNamesStop::kEmptyLine,
     1},
    {"empty first line",
     {VX_T("a"), VX_T("b")},
     VX_T("\nx\n"),
     Overwrite(true),
     {},
     ApplyNamesStop::kEmptyLine,
     0},
    {"empty file", {VX_T("a")}, VX_T(""), Overwrite(true), {}, ApplyNamesStop::kEndOfLines, 0},
    {"empty list", {}, VX_T("x\n"), Overwrite(true), {}, ApplyNamesStop::kListEnd, 0},
    {"last line without a line end",
     {VX_T("a.jpg"), VX_T("b.jpg")},
     VX_T("x\r\ny"),
     Overwrite(false),
     {VX_T("x.jpg"), VX_T("y.jpg")},
     ApplyNamesStop::kListEnd,
     2},
    {"line of 260 units",
     {VX_T("a"), VX_T("b")},
     VX_T("x\n") + vstring(260, VX_T('n')),
     Overwrite(true),
     {VX_T("x")},
     ApplyNamesStop::kTooLong,
     1},
    {"directory and new name of 259 units",
     {VX_T("a")},
     kLine249,
     Overwrite(true),
     {kLine249},
     ApplyNamesStop::kListEnd,
     1},
    {"directory and new name of 260 units",
     {VX_T("a"), VX_T("b")},
     VX_T("x\n") + kLine250,
     Overwrite(true),
     {VX_T("x")},
     ApplyNamesStop::kTooLong,
     1},
    {"kept extension counts",
     {VX_T("a.jpg")},
     vstring(245, VX_T('n')),
     Overwrite(false),
     {vstring(245, VX_T('n')) + VX_T(".jpg")},
     ApplyNamesStop::kListEnd,
     1},
    {"kept extension makes it too long",
     {VX_T("a.jpg")},
     vstring(246, VX_T('n')),
     Overwrite(false),
     {},
     ApplyNamesStop::kTooLong,
     0},
    {"add mode counts name, separator and line",
     {VX_T("ab")},
     vstring(245, VX_T('n')),
     Add(true, false, VX_T("__")),
     {vstring(245, VX_T('n')) + VX_T("__ab")},
     ApplyNamesStop::kListEnd,
     1},
    {"add mode too long",
     {VX_T("ab")},
     vstring(246, VX_T('n')),
     Add(true, false, VX_T("__")),
     {},
     ApplyNamesStop::kTooLong,
     0},
    {"refused line stops at its row",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n..\\y\nz"),
     Overwrite(true),
     {VX_T("x")},
     ApplyNamesStop::kRefusedLine,
     1},
    {"dot line refused in add mode too",
     {VX_T("a.jpg")},
     VX_T("."),
     Add(true, false, VX_T("_")),
     {},
     ApplyNamesStop::kRefusedLine,
     0},
    {"refused separator stops before any row",
     {VX_T("a.jpg")},
     VX_T("x"),
     Add(true, false, VX_T("\\")),
     {},
     ApplyNamesStop::kRefusedSeparator,
     0},
    {"lone star separator refused",
     {VX_T("a.jpg")},
     VX_T("x"),
     Add(false, false, VX_T("*")),
     {},
     ApplyNamesStop::kRefusedSeparator,
     0},
    {"overwrite mode ignores the separator",
     {VX_T("a.jpg")},
     VX_T("x"),
     [] {
         // A slash would stop the plan with kRefusedSeparator in add mode. Here it must have no
         // effect, as the separator is not part of the result.
         ApplyNamesOptions o = Overwrite(false);
         o.separator = VX_T("/");
         return o;
     }(),
     {VX_T("x.jpg")},
     ApplyNamesStop::kListEnd,
     1},
    {"empty separator passes",
     {VX_T("a.jpg")},
     VX_T("x"),
     Add(false, false, VX_T("")),
     {VX_T("ax.jpg")},
     ApplyNamesStop::kListEnd,
     1},
};

TEST_F(ApplyNamesTest, PlanYieldsRowsAndStop) {
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.label);
        // Rows of the case before would otherwise take the first lines.
        ui_.ClearList();
        AddRows(c.rows);
        const ApplyNamesPlan plan = PlanApplyNames(ui_, NamesLineReader(c.text), c.options);
        // Has to stop the test, since c.rows[k] below would read past the end if there were more
        // renames than rows.
        ASSERT_LE(plan.renames.size(), c.rows.size()) << "more renames than rows";
        std::vector<vstring> newNames;
        for (std::size_t k = 0; k < plan.renames.size(); ++k) {
            const PlannedRename& r = plan.renames[k];
            // The plan covers the rows from 0 on without gaps, so the position in the plan equals
            // the row index.
            EXPECT_EQ(static_cast<int32_t>(k), r.index);
            EXPECT_EQ(c.rows[k], r.oldName);
            EXPECT_EQ(kDir, r.directory);
            newNames.push_back(r.newName);
        }
        EXPECT_EQ(c.newNames, newNames);
        EXPECT_EQ(c.stop, plan.stop);
        EXPECT_EQ(c.stopIndex, plan.stopIndex);
    }
}

TEST_F(ApplyNamesTest, PlanChangesNothing) {
    AddRows({VX_T("a.jpg"), VX_T("b.png")});
    // The returned plan is not looked at; only its effect on the list and the records counts.
    PlanApplyNames(ui_, NamesLineReader(VX_T("x\n")), Overwrite(false));
    EXPECT_EQ((std::vector<vstring>{VX_T("a.jpg"), VX_T("b.png")}), Names());
    EXPECT_TRUE(ui_.RenameRequests().empty());
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(ui_.RedrawCalls().empty());
}

TEST_F(ApplyNamesTest, PlanKeepsEachRowsDirectory) {
    AddRows({VX_T("a.jpg")});
    // A second call with another directory, so the plan cannot pass by taking one directory for
    // all rows.
    AddRows({VX_T("b.jpg")}, kOtherDir);
    const ApplyNamesPlan plan =
        PlanApplyNames(ui_, NamesLineReader(VX_T("x\ny")), Overwrite(false));
    ASSERT_EQ(2u, plan.renames.size());
    EXPECT_EQ(kDir, plan.renames[0].directory);
    EXPECT_EQ(kOtherDir, plan.renames[1].directory);
}

// --- The pass ---

TEST_F(ApplyNamesTest, OverwriteKeepingExtensions) {
    AddRows({VX_T("a.jpg"), VX_T("b.png")});
    Run(VX_T("x\ny\n"), Overwrite(false));
    ASSERT_EQ(2u, ui_.RenameRequests().size());
    EXPECT_EQ(VX_T("a.jpg"), ui_.RenameRequests()[0].oldName);
    EXPECT_EQ(VX_T("x.jpg"), ui_.RenameRequests()[0].newName);
    EXPECT_EQ(kDir, ui_.RenameRequests()[0].directory);
    EXPECT_EQ(VX_T("b.png"), ui_.RenameRequests()[1].oldName);
    EXPECT_EQ(VX_T("y.png"), ui_.RenameRequests()[1].newName);
    // Both rows were moved to the end one after the other, which leaves them in their old order.
    EXPECT_EQ((std::vector<vstring>{VX_T("x.jpg"), VX_T("y.png")}), Names());
    EXPECT_EQ((std::vector<vstring>{kDir, kDir}), Directories());
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ApplyNamesTest, OverwriteWithExtensionsDropsThem) {
    AddRows({VX_T("a.jpg"), VX_T("b.png")});
    // With the extension included in the line, "a.jpg" becomes plain "x".
    Run(VX_T("x\ny\n"), Overwrite(true));
    EXPECT_EQ((std::vector<vstring>{VX_T("x"), VX_T("y")}), RenamedTo());
    EXPECT_EQ((std::vector<vstring>{VX_T("x"), VX_T("y")}), Names());
}

TEST_F(ApplyNamesTest, RenamedRowsKeepTheirDirectory) {
    AddRows({VX_T("a.jpg")});
    AddRows({VX_T("b.jpg")}, kOtherDir);
    Run(VX_T("x\ny"), Overwrite(false));
    EXPECT_EQ((std::vector<vstring>{VX_T("x.jpg"), VX_T("y.jpg")}), Names());
    // Moving a row to the end must take its own directory along; otherwise the list would point to
    // a file that does not exist.
    EXPECT_EQ((std::vector<vstring>{kDir, kOtherDir}), Directories());
}

struct PassCase {
    const char* label;
    std::vector<vstring> rows;
    vstring text;
    ApplyNamesOptions options;
    std::vector<vstring> renamedTo;  // new names handed to RenameFile, in order
    // Rows that were not reached come first, then the renamed ones in the order they were renamed.
    std::vector<vstring> listAfter;  // names of the list after the pass
    std::vector<vstring> messages;   // texts shown, each with the caption "Error"
    // The processed and renamed counts are equal in every case of this table because no rename
    // fails in it; kFailureCases covers the runs where they differ.
    ApplyNamesOutcome outcome;
};

// With rows a, b, c and lines x, y, row a leaves the front and comes back at the end as x, then b
// as y, which gives c, x, y. A stop keeps the renames made before it, except for a refused
// separator, which is found before the first row. Running out of lines or meeting an empty one is
// quiet; a line that is too long or refused shows one message.
const std::vector<PassCase> kPassCases = {
    {"fewer lines than rows",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\ny\n"),
     Overwrite(true),
     {VX_T("x"), VX_T("y")},
     {VX_T("c"), VX_T("x"), VX_T("y")},
     {},
     {ApplyNamesStop::kEndOfLines, 2, 2}},
    {"surplus lines are not used",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\ny\nz\nv\nw\n"),
     Overwrite(true),
     {VX_T("x"), VX_T("y"), VX_T("z")},
     {VX_T("x"), VX_T("y"), VX_T("z")},
     {},
     {ApplyNamesStop::kListEnd, 3, 3}},
    {"empty second line",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n\nz\n"),
     Overwrite(true),
     {VX_T("x")},
     {VX_T("b"), VX_T("c"), VX_T("x")},
     {},
     {ApplyNamesStop::kEmptyLine, 1, 1}},
    {"empty file changes nothing",
     {VX_T("a"), VX_T("b")},
     VX_T(""),
     Overwrite(true),
     {},
     {VX_T("a"), VX_T("b")},
     {},
     {ApplyNamesStop::kEndOfLines, 0, 0}},
    {"too long line stops with a message",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n") + vstring(260, VX_T('n')) + VX_T("\nz"),
     Overwrite(true),
     {VX_T("x")},
     {VX_T("b"), VX_T("c"), VX_T("x")},
     {kTooLong},
     {ApplyNamesStop::kTooLong, 1, 1}},
    {"too long path stops with a message",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n") + kLine250 + VX_T("\nz"),
     Overwrite(true),
     {VX_T("x")},
     {VX_T("b"), VX_T("c"), VX_T("x")},
     {kTooLong},
     {ApplyNamesStop::kTooLong, 1, 1}},
    {"path of 259 units is renamed",
     {VX_T("a")},
     kLine249,
     Overwrite(true),
     {kLine249},
     {kLine249},
     {},
     {ApplyNamesStop::kListEnd, 1, 1}},
    {"refused line stops with a message",
     {VX_T("a"), VX_T("b"), VX_T("c")},
     VX_T("x\n..\\y\nz"),
     Overwrite(true),
     {VX_T("x")},
     {VX_T("b"), VX_T("c"), VX_T("x")},
     {kTextError},
     {ApplyNamesStop::kRefusedLine, 1, 1}},
    {"refused separator changes nothing",
     {VX_T("a.jpg"), VX_T("b.jpg")},
     VX_T("x\ny"),
     Add(true, false, VX_T(":")),
     {},
     {VX_T("a.jpg"), VX_T("b.jpg")},
     {kTextError},
     {ApplyNamesStop::kRefusedSeparator, 0, 0}},
    {"add front",
     {VX_T("a.jpg"), VX_T("b")},
     VX_T("x\ny"),
     Add(true, false, VX_T("_")),
     {VX_T("x_a.jpg"), VX_T("y_b")},
     {VX_T("x_a.jpg"), VX_T("y_b")},
     {},
     {ApplyNamesStop::kListEnd, 2, 2}},
    {"add back before the extension",
     {VX_T("a.jpg"), VX_T("b")},
     VX_T("x\ny"),
     Add(false, false, VX_T("_")),
     {VX_T("a_x.jpg"), VX_T("b_y")},
     {VX_T("a_x.jpg"), VX_T("b_y")},
     {},
     {ApplyNamesStop::kListEnd, 2, 2}},
    {"add back after the extension",
     {VX_T("a.jpg"), VX_T("b")},
     VX_T("x\ny"),
     Add(false, true, VX_T("_")),
     {VX_T("a.jpg_x"), VX_T("b_y")},
     {VX_T("a.jpg_x"), VX_T("b_y")},
     {},
     {ApplyNamesStop::kListEnd, 2, 2}},
    {"empty list", {}, VX_T("x\n"), Overwrite(true), {}, {}, {}, {ApplyNamesStop::kListEnd, 0, 0}},
};

TEST_F(ApplyNamesTest, PassRenamesAndUpdatesTheList) {
    for (const PassCase& c : kPassCases) {
        SCOPED_TRACE(c.label);
        ui_.ClearList();
        // Requests and messages pile up over runs, so without this each case would also be
        // compared with those of the cases before.
        ui_.ClearRecords();
        AddRows(c.rows);
        const ApplyNamesOutcome outcome = Run(c.text, c.options);
        EXPECT_EQ(c.renamedTo, RenamedTo());
        EXPECT_EQ(c.listAfter, Names());
        EXPECT_EQ(c.messages, MessageTexts());
        // The number of messages is already settled by the comparison of the texts; this adds the
        // caption of each.
        for (const ShownMessage& m : ui_.Messages()) EXPECT_EQ(VX_T("Error"), m.caption);
        EXPECT_EQ(c.outcome.stop, outcome.stop);
        EXPECT_EQ(c.outcome.processed, outcome.processed);
        EXPECT_EQ(c.outcome.renamed, outcome.renamed);
    }
}

// A row whose rename fails keeps its place and its name; the other rows are
// still renamed and moved to the end.
struct FailureCase {
    const char* label;
    std::set<vstring> failing;
    std::vector<vstring> listAfter;
};

// For "the middle one" the renames give a to v, b to w, d to y and e to z, while c stays. The
// unrenamed c is then in front of the moved rows: c, v, w, y, z. The x meant for c is used up and
// not passed on to d.
const std::vector<FailureCase> kFailureCases = {
    {"none fails", {}, {VX_T("v"), VX_T("w"), VX_T("x"), VX_T("y"), VX_T("z")}},
    {"the middle one", {VX_T("c")}, {VX_T("c"), VX_T("v"), VX_T("w"), VX_T("y"), VX_T("z")}},
    {"two apart", {VX_T("b"), VX_T("d")}, {VX_T("b"), VX_T("d"), VX_T("v"), VX_T("x"), VX_T("z")}},
    {"first and last",
     {VX_T("a"), VX_T("e")},
     {VX_T("a"), VX_T("e"), VX_T("w"), VX_T("x"), VX_T("y")}},
    {"all",
     {VX_T("a"), VX_T("b"), VX_T("c"), VX_T("d"), VX_T("e")},
     {VX_T("a"), VX_T("b"), VX_T("c"), VX_T("d"), VX_T("e")}},
};

TEST_F(ApplyNamesTest, FailedRenameKeepsTheRowInPlace) {
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.label);
        ui_.ClearList();
        ui_.ClearRecords();
        AddRows({VX_T("a"), VX_T("b"), VX_T("c"), VX_T("d"), VX_T("e")});
        // Replaces the callback of the case before; the empty set of the first case lets every
        // rename succeed.
        FailRenamesOf(c.failing);
        const ApplyNamesOutcome outcome = Run(VX_T("v\nw\nx\ny\nz\n"), Overwrite(true));
        EXPECT_EQ(c.listAfter, Names());
        // A failure does not end the pass: all five files are tried, and no message is shown for
        // those that fail.
        EXPECT_EQ(5u, ui_.RenameRequests().size());
        EXPECT_TRUE(ui_.Messages().empty());
        EXPECT_EQ(5, outcome.processed);
        // The size is unsigned, so it is cast to keep the subtraction in signed numbers.
        EXPECT_EQ(5 - static_cast<int32_t>(c.failing.size()), outcome.renamed);
    }
}

TEST_F(ApplyNamesTest, FailedRenameBeforeAStopKeepsItsRow) {
    AddRows({VX_T("a"), VX_T("b"), VX_T("c")});
    FailRenamesOf({VX_T("a")});
    // Row a fails and keeps its place, then ".." stops the pass at row b. Nothing has moved, and
    // the only message is the one for the refused line.
    Run(VX_T("x\n..\nz"), Overwrite(true));
    EXPECT_EQ((std::vector<vstring>{VX_T("a"), VX_T("b"), VX_T("c")}), Names());
    EXPECT_EQ((std::vector<vstring>{kTextError}), MessageTexts());
}

TEST_F(ApplyNamesTest, DrawingIsOffWhileRenaming) {
    AddRows({VX_T("a"), VX_T("b")});
    std::vector<bool> drawingDuringRename;
    // Captures by reference, which holds because Run calls it while both the vector and ui_ are
    // alive. It notes the drawing state at the moment of each rename.
    ui_.SetRenameResult([&](const RenameRequest&) {
        drawingDuringRename.push_back(ui_.ListRedrawOn());
        return true;
    });
    Run(VX_T("x\ny"), Overwrite(true));
    EXPECT_EQ((std::vector<bool>{false, false}), drawingDuringRename);
    // Drawing is switched once off and once on for the whole pass, not once per row.
    EXPECT_EQ((std::vector<bool>{false, true}), ui_.RedrawCalls());
}

TEST_F(ApplyNamesTest, DrawingIsSwitchedBackOnAfterAStop) {
    AddRows({VX_T("a"), VX_T("b")});
    // The second line contains a forbidden character, so the pass ends early, after drawing has
    // been switched off. The list would stay frozen if that way out did not switch it on again.
    Run(VX_T("x\na|b"), Overwrite(true));
    EXPECT_EQ((std::vector<bool>{false, true}), ui_.RedrawCalls());
}

TEST_F(ApplyNamesTest, RefusedSeparatorLeavesDrawingAlone) {
    AddRows({VX_T("a")});
    // The separator is checked before drawing is switched off, so there is no redraw call at all,
    // not even a matching pair.
    Run(VX_T("x"), Add(true, false, VX_T("a/")));
    EXPECT_TRUE(ui_.RedrawCalls().empty());
    EXPECT_TRUE(ui_.RenameRequests().empty());
}

// Each line that would leave the file's folder or that names cannot hold is
// refused before RenameFile sees it.
TEST_F(ApplyNamesTest, RefusedLinesNeverReachRenameFile) {
    const std::vector<vstring> refused = {VX_T(".."),    VX_T("."),   VX_T("a/b"),
                                          VX_T("..\\x"), VX_T("x:y"), vstring(VX_T("a\0b"), 3)};
    for (const vstring& line : refused) {
        SCOPED_TRACE(::testing::PrintToString(line));
        ui_.ClearList();
        ui_.ClearRecords();
        AddRows({VX_T("a.jpg"), VX_T("b.jpg")});
        // A good line comes first, so the single request for "x" shows that the pass was running
        // and stopped just at the refused line. Joining strings keeps the NUL of the last case.
        const ApplyNamesOutcome outcome = Run(VX_T("x\n") + line + VX_T("\n"), Overwrite(true));
        EXPECT_EQ((std::vector<vstring>{VX_T("x")}), RenamedTo());
        // Row b.jpg keeps its name and is now in front, as the renamed row went to the end.
        EXPECT_EQ((std::vector<vstring>{VX_T("b.jpg"), VX_T("x")}), Names());
        EXPECT_EQ((std::vector<vstring>{kTextError}), MessageTexts());
        EXPECT_EQ(ApplyNamesStop::kRefusedLine, outcome.stop);
    }
}

TEST_F(ApplyNamesTest, EachRunReadsTheFileFromItsStart) {
    AddRows({VX_T("a"), VX_T("b"), VX_T("c")});
    Run(VX_T("x\n"), Overwrite(true));
    // The first run turns a, b, c into b, c, x. The second starts at its own first line and at the
    // row now in front, b, which gives c, x, y.
    Run(VX_T("y\n"), Overwrite(true));
    EXPECT_EQ((std::vector<vstring>{VX_T("c"), VX_T("x"), VX_T("y")}), Names());
}

// --- Reading the file ---

TEST_F(ApplyNamesTest, UnreadableFileShowsOpenFailureAndChangesNothing) {
    AddRows({VX_T("a.jpg")});
    const ApplyNamesOutcome outcome =
        RunApplyNamesFile(ui_, nullptr, FallbackDecoder(), Overwrite(false));
    EXPECT_EQ(ApplyNamesStop::kUnreadableFile, outcome.stop);
    ASSERT_EQ(1u, ui_.Messages().size());
    EXPECT_EQ(VX_T("Error"), ui_.Messages()[0].caption);
    EXPECT_EQ(kOpenFailed, ui_.Messages()[0].text);
    EXPECT_EQ((std::vector<vstring>{VX_T("a.jpg")}), Names());
    EXPECT_TRUE(ui_.RenameRequests().empty());
    // The failure is reported before the pass begins, so drawing was never switched off.
    EXPECT_TRUE(ui_.RedrawCalls().empty());
}

TEST_F(ApplyNamesTest, FileBytesAreDecodedBeforeThePass) {
    AddRows({VX_T("a.jpg"), VX_T("b.jpg")});
    // UTF-16 with the low byte first: FF FE is the mark, 42 30 is U+3042, and each line ends in CR
    // LF. The length of 14 is needed because the text contains zero bytes at which a plain literal
    // would end.
    const std::string exported("\xFF\xFE\x42\x30\r\0\n\0y\0\r\0\n\0", 14);
    CMemoryByteSource file(exported);
    RunApplyNamesFile(ui_, &file, FallbackDecoder(), Overwrite(false));
    EXPECT_EQ((std::vector<vstring>{VX_T("\u3042.jpg"), VX_T("y.jpg")}), Names());
}

TEST_F(ApplyNamesTest, FileWithoutMarkUsesTheFallbackDecoder) {
    AddRows({VX_T("a.jpg")});
    const FallbackDecoder upper = [](std::string_view bytes) {
        vstring text = DecodeLatin1(bytes);
        // Turns é (E9) into É (C9), a change that plain Latin-1 decoding would not make, so the
        // new name proves that this decoder was called.
        for (vchar& c : text) c = c == 0xE9 ? vchar(0xC9) : c;
        return text;
    };
    CMemoryByteSource file("\xE9t\xE9\n");
    RunApplyNamesFile(ui_, &file, upper, Overwrite(false));
    EXPECT_EQ((std::vector<vstring>{VX_T("\u00C9t\u00C9.jpg")}), Names());
}

// A names file that fails to read after `good` bytes.
class CFailingSource : public CByteSource {
  public:
    // bytes_ is built from good_, not from the parameter, which has been moved from. This relies
    // on good_ being declared before bytes_, as members are initialised in the order of their
    // declaration.
    explicit CFailingSource(std::string good) : good_(std::move(good)), bytes_(good_) {}
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        // Once the good bytes are used up, each read reports an error instead of a normal end of
        // file. Returning false with a count of 0 is what sets this source apart from
        // CMemoryByteSource.
        if (bytes_.Left() == 0) {
            count = 0;
            return false;
        }
        return bytes_.Read(buffer, capacity, count);
    }
    // Lets a test see how much the reader left untouched.
    std::size_t Left() const { return bytes_.Left(); }

  private:
    // Must stay above bytes_, which is initialised from it.
    std::string good_;
    CMemoryByteSource bytes_;
};

// The pass reads its lines before it renames: a file that fails before the
// last row's line changes nothing, as one that cannot be opened.
TEST_F(ApplyNamesTest, FileThatFailsToReadChangesNothing) {
    // Three rows but only two good lines: looking for the third line runs into the failure. The
    // lines x and y were read by then, yet neither may be applied.
    AddRows({VX_T("a.jpg"), VX_T("b.jpg"), VX_T("c.jpg")});
    CFailingSource file("x\ny\n");
    const ApplyNamesOutcome outcome =
        RunApplyNamesFile(ui_, &file, FallbackDecoder(), Overwrite(false));
    EXPECT_EQ(ApplyNamesStop::kUnreadableFile, outcome.stop);
    EXPECT_EQ((std::vector<vstring>{kOpenFailed}), MessageTexts());
    EXPECT_EQ((std::vector<vstring>{VX_T("a.jpg"), VX_T("b.jpg"), VX_T("c.jpg")}), Names());
    EXPECT_TRUE(ui_.RenameRequests().empty());
}

// Nothing after the line of the last row is read: a failure there does not
// matter, and neither do the lines before it.
TEST_F(ApplyNamesTest, ReadsNoFurtherThanTheLineOfTheLastRow) {
    AddRows({VX_T("a.jpg"), VX_T("b.jpg")});
    std::string lines = "x\ny\n";
    // 1,048,576 bytes without a line end after the two lines that are needed. A reader that went
    // on to the end of the file would hit the failure and report kUnreadableFile.
    lines += std::string(std::size_t{1} << 20, 'z');
    CFailingSource file(lines);
    const ApplyNamesOutcome outcome =
        RunApplyNamesFile(ui_, &file, FallbackDecoder(), Overwrite(false));
    EXPECT_EQ(ApplyNamesStop::kListEnd, outcome.stop);
    EXPECT_EQ((std::vector<vstring>{VX_T("x.jpg"), VX_T("y.jpg")}), Names());
    // The source may be read ahead in blocks, so the test asks only that some bytes remain, not
    // how many.
    EXPECT_GT(file.Left(), 0u);
}

struct StopMessageCase {
    ApplyNamesStop stop;
    const vchar* message;  // nullptr: quiet
};

TEST(ApplyNamesStopMessageTest, GivesEachStopItsMessage) {
    const std::vector<StopMessageCase> cases = {
        {ApplyNamesStop::kListEnd, nullptr},
        {ApplyNamesStop::kEndOfLines, nullptr},
        {ApplyNamesStop::kEmptyLine, nullptr},
        {ApplyNamesStop::kTooLong, kTooLong},
        {ApplyNamesStop::kRefusedLine, kTextError},
        {ApplyNamesStop::kRefusedSeparator, kTextError},
        {ApplyNamesStop::kUnreadableFile, kOpenFailed},
    };
    for (const StopMessageCase& c : cases) {
        // The trace shows the number of the stop, as the enumerator itself has no printed form
        // here.
        SCOPED_TRACE(static_cast<int>(c.stop));
        const vchar* message = ApplyNamesStopMessage(c.stop);
        if (c.message == nullptr) {
            EXPECT_EQ(nullptr, message);
        } else {
            // Has to stop the test, because building a vstring from a null pointer below is
            // undefined.
            ASSERT_NE(nullptr, message);
            // Both sides become strings so that the texts are compared, not the addresses of two
            // literals.
            EXPECT_EQ(vstring(c.message), vstring(message));
        }
    }
}

}  // namespace
