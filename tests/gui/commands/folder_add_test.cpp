// Adding files gathered on the add's own thread: a folder's files in the
// folder listing's order, a folder tree (ファイル > フォルダを追加（サブフォルダを
// 含む）...), a dropped folder, and 中止 in the progress window of a long add.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gui/commands/folder_gatherer.h"
#include "gui/dialogs/delayed_progress.h"
#include "platform/windows/folder_files.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

constexpr wchar_t kProgressCaption[] = L"変換中";

std::wstring WithoutBackslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

// The rows the folder listing gives for `directory` (ending with a
// backslash): its files, in the order the system lists them.
std::vector<ListRow> ListingOf(const std::wstring& directory) {
    std::vector<ListRow> rows;
    ListFolderEntries(directory, [&](const wchar_t* name, DWORD attributes) {
        if (IsListedFile(attributes)) rows.emplace_back(name, directory);
    });
    return rows;
}

class FolderAddTest : public OpenedWindowTest {
  protected:
    void TearDown() override {
        CFolderGatherer::SetEntryPause(0);
        CFolderGatherer::SetBatchFiles(CFolderGatherer::kBatchFiles);
        CDelayedProgress::SetTiming(CDelayedProgress::kDefaultTiming);
        OpenedWindowTest::TearDown();
    }
    void AddWithAttributes(const std::wstring& name, DWORD attributes) {
        const std::wstring path = folder.AddFile(name);
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    }
    // Plain, hidden, read-only and system files, in an order the listing
    // need not keep.
    void AddMixedFiles(const std::wstring& prefix) {
        for (const wchar_t* name : {L"m.txt", L"c.txt", L"x.txt", L"a.txt"})
            folder.AddFile(prefix + name);
        AddWithAttributes(prefix + L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
        AddWithAttributes(prefix + L"readonly.txt", FILE_ATTRIBUTE_READONLY);
        AddWithAttributes(prefix + L"system.sys", FILE_ATTRIBUTE_SYSTEM);
    }
    // A tree: files at the top, in sub\ and sub\deeper\, in a hidden folder,
    // and in a system folder, whose files the listing leaves out.
    void MakeTree() {
        AddMixedFiles(L"");
        folder.AddFolder(L"sub");
        AddMixedFiles(L"sub\\");
        folder.AddFolder(L"sub\\deeper");
        folder.AddFile(L"sub\\deeper\\d.txt");
        folder.AddFolder(L"sub\\empty");
        const std::wstring hidden = folder.AddFolder(L"hidden");
        folder.AddFile(L"hidden\\h.txt");
        ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
        const std::wstring system = folder.AddFolder(L"system");
        folder.AddFile(L"system\\s.txt");
        ASSERT_TRUE(SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
    }
    std::vector<std::wstring> Directories(const std::vector<ListRow>& rows) {
        std::vector<std::wstring> directories;
        for (const ListRow& row : rows) {
            if (directories.empty() || directories.back() != row.second)
                directories.push_back(row.second);
        }
        return directories;
    }

    vexal_test::TempFolder folder;
};

TEST_F(FolderAddTest, AFolderGivesTheRowsOfTheListingInItsOrder) {
    AddMixedFiles(L"");
    folder.AddFolder(L"sub");
    folder.AddFile(L"sub\\inner.txt");
    Gui().AddFolderFiles(WithoutBackslash(folder.Path()).c_str());
    const std::vector<ListRow> expected = ListingOf(folder.Path());
    ASSERT_EQ(6u, expected.size()) << "four plain, a hidden and a read-only file";
    EXPECT_EQ(expected, Rows());
}

// More files than one batch holds: the batches arrive in the listing's order.
TEST_F(FolderAddTest, ABigFolderArrivesInBatchesInTheListingsOrder) {
    CFolderGatherer::SetBatchFiles(8);
    const int files = 8 * 2 + 3;
    for (int i = 0; i < files; ++i) folder.AddFile(L"f" + std::to_wstring(i));
    Gui().AddFolderFiles(folder.Path().c_str());
    const std::vector<ListRow> rows = Rows();
    EXPECT_EQ(static_cast<size_t>(files), rows.size());
    EXPECT_EQ(ListingOf(folder.Path()), rows);
}

// Each folder's files as the listing gives them, the folder before its
// subfolders, depth first; no row for a folder; hidden folders are taken,
// system folders are not.
TEST_F(FolderAddTest, AFolderTreeAddsEachFoldersFilesDepthFirst) {
    MakeTree();
    Gui().AddFolderFiles(folder.Path().c_str(), true);
    const std::vector<ListRow> rows = Rows();
    std::vector<ListRow> expected;
    // The subfolders in the listing's order, each followed by its own tree.
    std::vector<std::wstring> order;
    ListFolderEntries(folder.Path(), [&](const wchar_t* name, DWORD attributes) {
        if (IsDescendedFolder(attributes)) order.push_back(folder.Path() + name + L"\\");
    });
    ASSERT_EQ(2u, order.size()) << "sub and hidden; not system";
    const std::wstring sub = folder.Path() + L"sub\\";
    const std::map<std::wstring, std::vector<std::wstring>> treeOf = {
        {sub, {sub, sub + L"deeper\\"}},
        {folder.Path() + L"hidden\\", {folder.Path() + L"hidden\\"}},
    };
    std::vector<std::wstring> directories = {folder.Path()};
    for (const std::wstring& top : order)
        directories.insert(directories.end(), treeOf.at(top).begin(), treeOf.at(top).end());
    for (const std::wstring& directory : directories) {
        const std::vector<ListRow> listing = ListingOf(directory);
        expected.insert(expected.end(), listing.begin(), listing.end());
    }
    EXPECT_EQ(directories, Directories(rows));
    EXPECT_EQ(expected, rows);
}

TEST_F(FolderAddTest, TheMenuCommandAddsTheChosenFoldersTree) {
    MakeTree();
    ModalWatcher watcher({vexal_test::ChooseFolder(WithoutBackslash(folder.Path()))});
    Menu(IDM_ADD_FOLDER_TREE);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    const std::vector<ListRow> rows = Rows();
    // 6 at the top, 6 in sub, 1 in deeper, 1 in hidden.
    EXPECT_EQ(14u, rows.size());
    EXPECT_EQ(0, std::count_if(rows.begin(), rows.end(), [](const ListRow& row) {
                  return row.first == L"s.txt" || row.first == L"system.sys";
              }));
}

// A dropped folder adds its own files (not its subfolders' and not itself)
// in its place among the dropped paths.
TEST_F(FolderAddTest, ADroppedFolderAddsItsFilesInDropOrder) {
    vexal_test::TempFolder other;
    const std::wstring before = other.AddFile(L"before.txt");
    const std::wstring after = other.AddFile(L"after.txt");
    MakeTree();
    DropPaths({before, WithoutBackslash(folder.Path()), after});
    std::vector<ListRow> expected = {{L"before.txt", other.Path()}};
    const std::vector<ListRow> listing = ListingOf(folder.Path());
    expected.insert(expected.end(), listing.begin(), listing.end());
    expected.emplace_back(L"after.txt", other.Path());
    EXPECT_EQ(expected, Rows());
}

// Many dropped paths of one folder are told apart by one listing of it: the
// folders among them still add their files, in their places.
TEST_F(FolderAddTest, AManyPathDropOfOneFolderStillAddsItsFoldersFiles) {
    const int files = static_cast<int>(CFolderGatherer::kListedRunPaths) + 10;
    std::vector<std::wstring> paths;
    std::vector<ListRow> expected;
    for (int i = 0; i < files; ++i) {
        const std::wstring name = L"f" + std::to_wstring(i);
        paths.push_back(folder.AddFile(name));
        expected.emplace_back(name, folder.Path());
        if (i == files / 2) {
            paths.push_back(WithoutBackslash(folder.AddFolder(L"inside")));
            folder.AddFile(L"inside\\in.txt");
            expected.emplace_back(L"in.txt", folder.Path() + L"inside\\");
        }
    }
    // And a path that names nothing: listed as dropped.
    paths.push_back(folder.PathOf(L"gone.txt"));
    expected.emplace_back(L"gone.txt", folder.Path());
    DropPaths(paths);
    EXPECT_EQ(expected, Rows());
}

// 中止 stops the add: the rows appended so far stay, the first files of
// the listing in its order; the window is enabled again and the progress
// window gone.
TEST_F(FolderAddTest, StopInTheProgressWindowKeepsTheRowsAddedSoFar) {
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i) folder.AddFile(L"f" + std::to_wstring(i));
    CDelayedProgress::SetTiming({0, 0});
    // 400 entries of 5 ms: two seconds, which 中止 cuts short.
    CFolderGatherer::SetEntryPause(5);
    ModalWatcher watcher({vexal_test::PressButton(IDCANCEL, kProgressCaption)});
    Gui().AddFolderFiles(folder.Path().c_str());
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    const std::vector<ListRow> rows = Rows();
    EXPECT_LT(rows.size(), static_cast<size_t>(kFiles)) << "the add went on to the end";
    const std::vector<ListRow> listing = ListingOf(folder.Path());
    EXPECT_EQ(std::vector<ListRow>(listing.begin(), listing.begin() + rows.size()), rows);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(nullptr, FindWindowW(nullptr, kProgressCaption));
}

}  // namespace
}  // namespace vexal_gui_test
