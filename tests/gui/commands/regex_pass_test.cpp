// 変換実行 on the 正規表現 page: the files renamed on disk by the pattern and
// its template, the pass journaled and taken back by 元に戻す, and the
// columns 変換後 and 状態 of a conflict and of a missing date.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ExpectMessage;
using vexal_test::ExpectMessageContaining;
using vexal_test::ModalWatcher;
using FileNames = std::vector<std::wstring>;

// Drops files of a scratch folder on the main window, types a pattern with its replacement, and
// checks either the cells of the rows or the folder after the pass. The fixture clears the journal
// and shows the page first; SetPattern fills both edits, and Execute clicks the button under a
// ModalWatcher, so a box outside the script fails the test. Tests of the state column call
// RefreshConflicts between typing and reading, because the conflict check has to be done by then.
constexpr int kRegexTab = 2;
constexpr int kNewNameColumn = 2;
constexpr int kStateColumn = 3;
// The smallest JPEG: start and end of image, no EXIF block.
const std::string kJpegWithoutExif = "\xFF\xD8\xFF\xD9";

class RegexPassTest : public OpenedWindowTest {
  protected:
    void SetUp() override {
        OpenedWindowTest::SetUp();
        // Cleared beforehand as well as in TearDown, so JournalText finds just what this test
        // wrote and a later test finds no pass to undo.
        DeleteJournal();
        SwitchPage(kRegexTab);
    }
    void TearDown() override {
        DeleteJournal();
        OpenedWindowTest::TearDown();
    }

    void SetPattern(const std::wstring& pattern, const std::wstring& replacement) {
        // The pattern goes in last: when it starts to match, the replacement is already complete.
        SetText(ControlId::kRegexReplacementEdit, replacement);
        SetText(ControlId::kRegexPatternEdit, pattern);
    }

    // 変換実行, answering the boxes of `script`.
    void Execute(std::vector<vexal_test::ModalStep> script = {}) {
        // The click returns after the pass, and a box of the pass would block inside it, so the
        // watcher has to be running by then.
        ModalWatcher watcher(script);
        Click(ControlId::kExecute);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }

    std::string JournalText() {
        const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(JournalFile());
        return std::string(bytes.begin(), bytes.end());
    }

    vexal_test::TempFolder folder;
};

TEST_F(RegexPassTest, ExecuteRenamesTheFilesByThePatternAndJournalsThePass) {
    folder.AddFile(L"IMG_0012.jpg", "1");
    folder.AddFile(L"IMG_0345.jpg", "2");
    folder.AddFile(L"notes.txt", "3");
    DropPaths({folder.PathOf(L"IMG_0012.jpg"), folder.PathOf(L"IMG_0345.jpg"),
               folder.PathOf(L"notes.txt")});
    // In IMG_0012 the 0* takes "00" and leaves 12 for $1; in IMG_0345 it takes one zero and leaves
    // 345. {n:2:1} counts from 1 in two digits: 01, then 02. The rest of the name, ".jpg", lies
    // outside the match and stays.
    SetPattern(L"^IMG_0*(\\d+)", L"photo_{n:2:1}_$1");
    Execute();
    EXPECT_EQ((FileNames{L"notes.txt", L"photo_01_12.jpg", L"photo_02_345.jpg"}), folder.Names());
    FileNames names = Names();
    // A pass appends the renamed rows and deletes their old ones, so the list order is not the
    // order of the drop.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((FileNames{L"notes.txt", L"photo_01_12.jpg", L"photo_02_345.jpg"}), names);
    const std::string journal = JournalText();
    EXPECT_NE(std::string::npos, journal.find("\tregex")) << journal;
}

TEST_F(RegexPassTest, UndoTakesTheRegexPassBack) {
    folder.AddFile(L"a1.txt", "1");
    folder.AddFile(L"a2.txt", "2");
    DropPaths({folder.PathOf(L"a1.txt"), folder.PathOf(L"a2.txt")});
    SetPattern(L"a(\\d)", L"b$1");
    Execute();
    // Undo has nothing to take back unless both renames happened, hence ASSERT.
    ASSERT_EQ((FileNames{L"b1.txt", L"b2.txt"}), folder.Names());
    ModalWatcher watcher({ExpectMessage(
        L"Vexal", L"直前の変換で変更した 2 個のファイル名を元に戻しますか？", IDYES)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((FileNames{L"a1.txt", L"a2.txt"}), folder.Names());
}

TEST_F(RegexPassTest, RemoveFromListTakesTheRenamedRowsOut) {
    folder.AddFile(L"a1.txt", "1");
    folder.AddFile(L"keep.txt", "2");
    DropPaths({folder.PathOf(L"a1.txt"), folder.PathOf(L"keep.txt")});
    Click(ControlId::kRegexRemoveCheck);
    SetPattern(L"a1", L"z");
    Execute();
    EXPECT_EQ((FileNames{L"keep.txt", L"z.txt"}), folder.Names());
    EXPECT_EQ(FileNames{L"keep.txt"}, Names());
}

TEST_F(RegexPassTest, TwoRowsGivenOneNameShowTheDuplicateState) {
    folder.AddFile(L"a1.txt", "1");
    folder.AddFile(L"a2.txt", "2");
    DropPaths({folder.PathOf(L"a1.txt"), folder.PathOf(L"a2.txt")});
    // Without its digit, a1.txt and a2.txt both become a.txt.
    SetPattern(L"\\d", L"");
    Gui().RefreshConflicts();
    // The first row takes the name; the second would find it taken.
    EXPECT_EQ(L"a.txt", CellText(0, kNewNameColumn));
    EXPECT_EQ(L"", CellText(0, kStateColumn));
    EXPECT_EQ(L"a.txt", CellText(1, kNewNameColumn));
    EXPECT_EQ(std::wstring(Message::kStateDuplicate), CellText(1, kStateColumn));
}

TEST_F(RegexPassTest, AMissingExifDateShowsNoInformationAndIsReportedAfterThePass) {
    folder.AddFile(L"shot.jpg", kJpegWithoutExif);
    folder.AddFile(L"other.txt", "x");
    DropPaths({folder.PathOf(L"shot.jpg"), folder.PathOf(L"other.txt")});
    SetPattern(L"^shot", L"{exif:YYYYMMDD}");
    Gui().RefreshConflicts();
    EXPECT_EQ(L"", CellText(0, kNewNameColumn));
    EXPECT_EQ(std::wstring(Message::kStateNoInformation), CellText(0, kStateColumn));
    EXPECT_EQ(L"", CellText(1, kStateColumn)) << "no match: left alone, no state";
    // The row without a date does not stop the pass; its reason comes in the summary box, and both
    // files keep their names.
    Execute({ExpectMessageContaining(Message::kSummaryCaption, Message::kReasonNoExifDate, IDOK)});
    EXPECT_EQ((FileNames{L"other.txt", L"shot.jpg"}), folder.Names());
}

TEST_F(RegexPassTest, TheModifiedDateOfTheFileGoesIntoItsName) {
    const std::wstring path = folder.AddFile(L"report.txt", "r");
    // FILE_WRITE_ATTRIBUTES is all that SetFileTime needs. The share mode 0 shuts out other
    // openers, so the handle must be closed before the pass renames the file.
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // Noon on 2024-05-06 local time: the date is the same in every zone's day.
    SYSTEMTIME local = {2024, 5, 0, 6, 12, 0, 0, 0};
    SYSTEMTIME utc = {};
    // SetFileTime takes UTC while the expected name holds the local date; the null zone stands for
    // the one currently set.
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    FILETIME written = {};
    SystemTimeToFileTime(&utc, &written);
    // The two null pointers leave the creation and access times as they are.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
    DropPaths({path});
    SetPattern(L"^(report)", L"{mtime:YYYY-MM-DD}_$1");
    EXPECT_EQ(L"2024-05-06_report.txt", CellText(0, kNewNameColumn));
    Execute();
    EXPECT_EQ(FileNames{L"2024-05-06_report.txt"}, folder.Names());
}

}  // namespace
}  // namespace vexal_gui_test
