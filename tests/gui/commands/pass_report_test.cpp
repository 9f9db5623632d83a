// How the window tells the outcome of a pass: no box from a preview, one
// length box and one box of failed renames after a run, and the progress
// window of a long pass with its 中止 button.
#include "gui/commands/pass_report.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

const std::wstring kTooLong = L"ファイル名が長すぎます";
constexpr wchar_t kProgressCaption[] = L"変換中";

class PassReportTest : public OpenedWindowTest {
  protected:
    void TearDown() override {
        CWindowPassReport::SetTiming(CWindowPassReport::kDefaultTiming);
        OpenedWindowTest::TearDown();
    }

    // Lists each file of the folder (created first) in the given order.
    void ListFiles(const std::vector<std::wstring>& names) {
        for (const std::wstring& name : names) {
            folder.AddFile(name);
            AddRows({{name, folder.Path()}});
        }
    }
    void FocusRow(int row) { SetRowState(row, LVIS_FOCUSED | LVIS_SELECTED); }
    // The operations page with only the add step, at the back.
    void AddAtTheBack(const std::wstring& text) {
        SwitchPage(1);
        Click(ControlId::kAddCheck);
        Click(ControlId::kAddBackRadio);
        SetText(ControlId::kAddTextEdit, text);
    }
    // Presses 変換実行 with a watcher that expects exactly `script`.
    void Execute(std::vector<vexal_test::ModalStep> script) {
        vexal_test::ModalWatcher watcher(std::move(script));
        Click(ControlId::kExecute);
        watcher.Stop();
        EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    }

    vexal_test::TempFolder folder;
};

// The end of the box after a pass that 中止 ended, of 400 rows.
const std::wstring kStoppedTail = L" / 400 個のファイルを変換しました（中止）";

// A name of 200 characters: with 60 more it reaches 260.
std::wstring LongName(wchar_t c) { return std::wstring(196, c) + L".txt"; }
const std::wstring kSixty(60, L'x');

TEST_F(PassReportTest, PreviewOfANameTooLongShowsItInTheAfterFieldAndOpensNoBox) {
    ListFiles({LongName(L'a')});
    vexal_test::ModalWatcher watcher({});
    AddAtTheBack(kSixty);
    FocusRow(0);
    // Every click into the edits recomputes the preview.
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(0, EN_SETFOCUS),
                 reinterpret_cast<LPARAM>(Control(ControlId::kAddTextEdit)));
    vexal_test::PumpMessages();
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_TRUE(watcher.Seen().empty());
    EXPECT_EQ(LongName(L'a'), BeforePreview());
    EXPECT_EQ(kTooLong, AfterPreview());
}

TEST_F(PassReportTest, ReplacePreviewOfANameTooLongShowsItInTheAfterField) {
    ListFiles({LongName(L'a')});
    vexal_test::ModalWatcher watcher({});
    SetText(ControlId::kReplaceEdit, L"aa");
    SetText(ControlId::kFindEdit, L"a");
    FocusRow(0);
    watcher.Stop();
    EXPECT_TRUE(watcher.Seen().empty());
    EXPECT_EQ(kTooLong, AfterPreview());
}

TEST_F(PassReportTest, RunShowsTheLengthMessageOnceWithTheNumberOfFiles) {
    ListFiles({LongName(L'a'), L"b.txt", LongName(L'c')});
    AddAtTheBack(kSixty);
    Execute({vexal_test::ExpectMessage(L"Error", kTooLong + L"\n（2 個のファイル）")});
    EXPECT_EQ((std::vector<std::wstring>{LongName(L'a'), L"b" + kSixty + L".txt", LongName(L'c')}),
              folder.Names());
}

TEST_F(PassReportTest, FailedRenamesShowOneSummaryBoxWithTheirReasons) {
    ListFiles({L"a1.txt", L"a2.txt", L"a3.txt"});
    folder.AddFile(L"b1.txt");
    // a1 would overwrite b1; a2 and a3 are renamed.
    SetText(ControlId::kReplaceEdit, L"b");
    SetText(ControlId::kFindEdit, L"a");
    Execute({vexal_test::ExpectMessage(L"Vexal",
                                       L"1 個のファイルは名前が変わりませんでした。\n\n"
                                       L"a1.txt → b1.txt : 同じ名前のファイルが既にあります")});
    EXPECT_EQ((std::vector<std::wstring>{L"a1.txt", L"b2.txt", L"b3.txt"}), Names());
}

TEST_F(PassReportTest, ANameTheWindowRefusesIsNamedWithItsReason) {
    ListFiles({L"a.txt", L"b.txt"});
    SetText(ControlId::kReplaceEdit, L".");
    SetText(ControlId::kFindEdit, L".txt");
    Execute({vexal_test::ExpectMessage(L"Vexal",
                                       L"2 個のファイルは名前が変わりませんでした。\n\n"
                                       L"a.txt → a. : ファイル名に使えない文字が含まれています\n"
                                       L"b.txt → b. : ファイル名に使えない文字が含まれています")});
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt", L"b.txt"}), folder.Names());
}

TEST_F(PassReportTest, APassWithoutFailuresShowsNothing) {
    ListFiles({L"a.txt", L"b.txt"});
    SetText(ControlId::kReplaceEdit, L"x");
    SetText(ControlId::kFindEdit, L"a");
    Execute({});
    EXPECT_EQ((std::vector<std::wstring>{L"b.txt", L"x.txt"}), folder.Names());
}

// The progress window shows at once here; 中止 stops the pass after the
// current file: the renamed files follow the rows not reached, which keep
// their names and their order, as after a complete pass.
TEST_F(PassReportTest, StopInTheProgressWindowEndsThePassAfterTheCurrentFile) {
    CWindowPassReport::SetTiming({0, 0});
    constexpr int kFiles = 400;
    std::vector<std::wstring> names;
    for (int i = 0; i < kFiles; ++i) names.push_back(L"a" + std::to_wstring(1000 + i));
    ListFiles(names);
    SetText(ControlId::kReplaceEdit, L"b");
    SetText(ControlId::kFindEdit, L"a");
    Execute({vexal_test::PressButton(IDCANCEL, kProgressCaption),
             vexal_test::ExpectMessageContaining(L"Vexal", kStoppedTail, IDOK)});

    const std::vector<std::wstring> rows = Names();
    ASSERT_EQ(static_cast<size_t>(kFiles), rows.size());
    const auto firstRenamed =
        std::find_if(rows.begin(), rows.end(), [](const std::wstring& n) { return n[0] == L'b'; });
    const int renamed = static_cast<int>(rows.end() - firstRenamed);
    EXPECT_GT(renamed, 0);
    EXPECT_LT(renamed, kFiles) << "the pass went on to the end";
    // Rows not reached: the last files, in their order, with their names.
    for (int i = 0; i < kFiles - renamed; ++i) EXPECT_EQ(names[renamed + i], rows[i]);
    // Then the renamed ones, in their former order.
    for (int i = 0; i < renamed; ++i)
        EXPECT_EQ(L"b" + names[i].substr(1), rows[kFiles - renamed + i]);
    // The disk agrees with the list.
    std::vector<std::wstring> sortedRows = rows;
    std::sort(sortedRows.begin(), sortedRows.end());
    EXPECT_EQ(sortedRows, folder.Names());
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(nullptr, FindWindowW(nullptr, kProgressCaption));
}

// After 中止 one box tells how many rows the pass went through of how many,
// as the progress window counted them, then the failures as after any pass.
TEST_F(PassReportTest, AStoppedPassTellsHowFarItGotAndItsFailuresInOneBox) {
    CWindowPassReport::SetTiming({0, 0});
    constexpr int kFiles = 400;
    std::vector<std::wstring> names;
    for (int i = 0; i < kFiles; ++i) names.push_back(L"a" + std::to_wstring(1000 + i));
    ListFiles(names);
    // The first rename fails: its new name is taken.
    folder.AddFile(L"b1000");
    SetText(ControlId::kReplaceEdit, L"b");
    SetText(ControlId::kFindEdit, L"a");
    vexal_test::ModalWatcher watcher(
        {vexal_test::PressButton(IDCANCEL, kProgressCaption),
         vexal_test::ExpectMessageContaining(L"Vexal", kStoppedTail, IDOK)});
    Click(ControlId::kExecute);
    watcher.Stop();
    ASSERT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());

    const std::vector<std::wstring> rows = Names();
    const auto renamed = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const std::wstring& n) { return n[0] == L'b'; }));
    ASSERT_LT(renamed + 1, kFiles) << "the pass went on to the end";
    const std::vector<vexal_test::DialogRecord> seen = watcher.Seen();
    ASSERT_EQ(2u, seen.size());
    // The failed row counts among the rows the pass went through.
    EXPECT_EQ(std::to_wstring(renamed + 1) + kStoppedTail +
                  L"\n\n1 個のファイルは名前が変わりませんでした。\n\n"
                  L"a1000 → b1000 : 同じ名前のファイルが既にあります",
              seen[1].text);
}

}  // namespace
}  // namespace vexal_gui_test
