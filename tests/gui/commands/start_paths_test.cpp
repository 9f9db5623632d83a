// The paths vexal.exe is started with join the list: files as rows, folders
// by their files, and paths that name nothing in one box.
#include "gui/commands/start_paths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

// One command line and the paths expected from it, in order. An empty list means the line holds
// the program alone.
struct CommandLineCase {
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::wstring> paths;
    // GoogleTest calls this to print a parameter, so a failure shows the case's name instead of
    // its bytes.
    friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLinePathsTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLinePathsTest, AreTheArgumentsAfterTheProgram) {
    EXPECT_EQ(GetParam().paths, PathsOfCommandLine(GetParam().commandLine));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLinePathsTest,
    ::testing::Values(
        CommandLineCase{"program_only", L"vexal.exe", {}},
        CommandLineCase{"quoted_program", L"\"C:\\Program Files\\Vexal\\vexal.exe\"", {}},
        CommandLineCase{"two_paths",
                        L"vexal.exe a.txt \"C:\\my files\\b.txt\"",
                        {L"a.txt", L"C:\\my files\\b.txt"}},
        CommandLineCase{
            "folder_with_its_backslash", L"vexal.exe \"C:\\photos\\\\\"", {L"C:\\photos\\"}},
        CommandLineCase{"japanese_name", L"vexal.exe C:\\写真\\旅行.jpg", {L"C:\\写真\\旅行.jpg"}},
        CommandLineCase{"program_then_blanks", L"vexal.exe  \t ", {}},
        CommandLineCase{"quoted_program_then_blanks", L"\"C:\\my apps\\vexal.exe\"  ", {}},
        CommandLineCase{"quoted_program_with_a_blank_then_a_path",
                        L"\"C:\\my apps\\vexal.exe\" a.txt",
                        {L"a.txt"}},
        CommandLineCase{"path_after_a_tab", L"vexal.exe\ta.txt", {L"a.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The paths go straight to AddStartPaths with the window already open, so splitting a command line
// plays no part in these tests.
class StartPathsTest : public OpenedWindowTest {};

TEST_F(StartPathsTest, FilesAndTheFilesOfFoldersJoinTheListInOrder) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    folder.AddFolder(L"photos");
    folder.AddFile(L"photos\\1.jpg");
    folder.AddFile(L"photos\\2.jpg");
    // An empty subfolder, absent from the expected rows: it must not become a row itself.
    folder.AddFolder(L"photos\\inner");

    AddStartPaths(Gui(), {folder.PathOf(L"a.txt"), folder.PathOf(L"photos")});

    const std::vector<ListRow> expected = {{L"a.txt", folder.Path()},
                                           {L"1.jpg", folder.PathOf(L"photos\\")},
                                           {L"2.jpg", folder.PathOf(L"photos\\")}};
    EXPECT_EQ(expected, Rows());
}

TEST_F(StartPathsTest, ARelativePathIsTakenFromTheCurrentFolder) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"c.txt");
    // The current folder belongs to the whole process, so later tests would inherit the change if
    // it were not put back.
    wchar_t saved[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));

    AddStartPaths(Gui(), {L"c.txt"});

    // Put back before the TempFolder goes out of scope, as Windows does not remove a folder that
    // is a process's current one.
    SetCurrentDirectoryW(saved);
    EXPECT_EQ((std::vector<ListRow>{{L"c.txt", folder.Path()}}), Rows());
}

TEST_F(StartPathsTest, PathsThatNameNothingAreNamedInOneBoxAndTheRestAdded) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    const std::wstring gone = folder.PathOf(L"gone.txt");
    // Here the parent folder is missing too, not just the file.
    const std::wstring alsoGone = folder.PathOf(L"nowhere\\b.txt");
    // Set up before the call, because a modal box holds AddStartPaths until it is answered.
    ModalWatcher watcher({vexal_test::ExpectMessage(
        L"Vexal", L"次のファイルまたはフォルダが見つからないため、リストに加えませんでした。\n" +
                      gone + L"\n" + alsoGone)});

    // The good path stands between the missing ones: the first miss must not end the run, and both
    // must reach the same box in the order given.
    AddStartPaths(Gui(), {gone, folder.PathOf(L"a.txt"), alsoGone});

    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((std::vector<ListRow>{{L"a.txt", folder.Path()}}), Rows());
}

}  // namespace
}  // namespace vexal_gui_test
