// RenameFile on real files in a scratch folder: renames that work, the
// case-only rename, and every name and path that must be refused without
// touching the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gui/program.h"
#include "platform/windows/name_length.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"
#include "tests/gui/support/test_helpers.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

class RenameFileTest : public ::testing::Test {
  protected:
    bool Rename(const std::wstring& oldName, const std::wstring& newName) {
        return Gui().RenameFile(oldName.c_str(), newName.c_str(), folder_.Path().c_str());
    }
    std::string Content(const std::wstring& name) {
        const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(folder_.PathOf(name));
        return std::string(bytes.begin(), bytes.end());
    }
    vexal_test::TempFolder folder_;
};

struct RenameCase {
    const char* name;
    std::wstring from;
    std::wstring to;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }
};

class RenameWorksTest : public RenameFileTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameWorksTest, TheFileTakesItsNewNameAndKeepsItsContent) {
    const RenameCase& c = GetParam();
    folder_.AddFile(c.from, "content");
    EXPECT_TRUE(Rename(c.from, c.to));
    EXPECT_EQ(std::vector<std::wstring>{c.to}, folder_.Names());
    EXPECT_EQ("content", Content(c.to));
}

const RenameCase kRenames[] = {
    {"plain", L"a.txt", L"b.txt"},
    {"new_extension", L"a.txt", L"a.md"},
    {"japanese", L"写真.jpg", L"旅行_写真.jpg"},
    {"inner_blank", L"a.txt", L"a b.txt"},
    {"leading_blank", L"a.txt", L" a.txt"},
    {"case_only", L"a.txt", L"A.TXT"},
    {"case_only_japanese_name", L"abc写真.jpg", L"ABC写真.JPG"},
    {"no_extension", L"readme", L"README"},
};

INSTANTIATE_TEST_SUITE_P(Names, RenameWorksTest, ::testing::ValuesIn(kRenames),
                         [](const ::testing::TestParamInfo<RenameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RenameFileTest, AnExistingTargetIsNeverOverwritten) {
    folder_.AddFile(L"a.txt", "first");
    folder_.AddFile(L"b.txt", "second");
    EXPECT_FALSE(Rename(L"a.txt", L"b.txt"));
    EXPECT_EQ("first", Content(L"a.txt"));
    EXPECT_EQ("second", Content(L"b.txt"));
}

TEST_F(RenameFileTest, ATargetDifferingOnlyInCaseIsNeverOverwritten) {
    folder_.AddFile(L"a.txt", "first");
    folder_.AddFile(L"B.TXT", "second");
    EXPECT_FALSE(Rename(L"a.txt", L"b.txt"));
    EXPECT_EQ((std::vector<std::wstring>{L"B.TXT", L"a.txt"}), folder_.Names());
    EXPECT_EQ("first", Content(L"a.txt"));
    EXPECT_EQ("second", Content(L"B.TXT"));
}

TEST_F(RenameFileTest, CaseOnlyRenameLeavesNoTemporaryFileBehind) {
    folder_.AddFile(L"~vexal0.tmp", "someone else's");
    folder_.AddFile(L"photo.jpg", "picture");
    EXPECT_TRUE(Rename(L"photo.jpg", L"Photo.JPG"));
    EXPECT_EQ((std::vector<std::wstring>{L"Photo.JPG", L"~vexal0.tmp"}), folder_.Names());
    EXPECT_EQ("someone else's", Content(L"~vexal0.tmp"));
    EXPECT_EQ("picture", Content(L"Photo.JPG"));
}

TEST_F(RenameFileTest, TheIdenticalNameSucceedsWithoutTouchingTheFile) {
    folder_.AddFile(L"same.txt", "content");
    EXPECT_TRUE(Rename(L"same.txt", L"same.txt"));
    EXPECT_EQ(std::vector<std::wstring>{L"same.txt"}, folder_.Names());
}

TEST_F(RenameFileTest, TheSameNameOfAMissingFileFails) {
    EXPECT_FALSE(Rename(L"gone.txt", L"gone.txt"));
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(RenameFileTest, AMissingFileFails) {
    EXPECT_FALSE(Rename(L"missing.txt", L"other.txt"));
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(RenameFileTest, AFolderIsRenamedLikeAFile) {
    folder_.AddFolder(L"dir");
    folder_.AddFile(L"dir\\inside.txt", "x");
    EXPECT_TRUE(Rename(L"dir", L"renamed"));
    EXPECT_TRUE(folder_.Exists(L"renamed\\inside.txt"));
}

class RefusedNameTest : public RenameFileTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RefusedNameTest, IsRefusedWithoutTouchingTheDisk) {
    const RenameCase& c = GetParam();
    folder_.AddFile(c.from, "content");
    EXPECT_FALSE(Rename(c.from, c.to));
    EXPECT_EQ(std::vector<std::wstring>{c.from}, folder_.Names());
    EXPECT_EQ("content", Content(c.from));
}

const RenameCase kRefusedNames[] = {
    {"empty", L"a.txt", L""},
    {"dot", L"a.txt", L"."},
    {"dot_dot", L"a.txt", L".."},
    {"trailing_dot", L"a.txt", L"a."},
    {"trailing_blank", L"a.txt", L"a.txt "},
    {"backslash", L"a.txt", L"sub\\a.txt"},
    {"slash", L"a.txt", L"sub/a.txt"},
    {"colon", L"a.txt", L"a:b.txt"},
    {"star", L"a.txt", L"a*.txt"},
    {"question_mark", L"a.txt", L"a?.txt"},
    {"double_quote", L"a.txt", L"a\".txt"},
    {"less_than", L"a.txt", L"a<.txt"},
    {"greater_than", L"a.txt", L"a>.txt"},
    {"bar", L"a.txt", L"a|.txt"},
    {"tab", L"a.txt", L"a\tb.txt"},
    {"control_character", L"a.txt", std::wstring(L"a") + wchar_t{0x01} + L".txt"},
    {"escape_character", L"a.txt", std::wstring(L"a") + wchar_t{0x1F} + L".txt"},
    {"parent_folder", L"a.txt", L"..\\a.txt"},
};

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest, ::testing::ValuesIn(kRefusedNames),
                         [](const ::testing::TestParamInfo<RenameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RenameFileTest, AnOldNameThatIsNoPlainComponentIsRefused) {
    folder_.AddFolder(L"sub");
    folder_.AddFile(L"sub\\a.txt", "content");
    EXPECT_FALSE(Rename(L"sub\\a.txt", L"b.txt"));
    EXPECT_FALSE(Rename(L"", L"b.txt"));
    EXPECT_TRUE(folder_.Exists(L"sub\\a.txt"));
    EXPECT_FALSE(folder_.Exists(L"b.txt"));
}

// The full path directory + name must stay below 260 characters.
TEST_F(RenameFileTest, ANewPathOf260CharactersIsRefusedAnd259Works) {
    folder_.AddFile(L"a.txt", "content");
    const size_t room = 259 - folder_.Path().size();
    ASSERT_LE(room, 255u) << "the scratch folder's path is too short for this test";
    const std::wstring fits = std::wstring(room - 4, L'n') + L".txt";
    const std::wstring tooLong = L"n" + fits;
    EXPECT_FALSE(Rename(L"a.txt", tooLong));
    EXPECT_EQ(std::vector<std::wstring>{L"a.txt"}, folder_.Names());
    EXPECT_TRUE(Rename(L"a.txt", fits));
    EXPECT_EQ(std::vector<std::wstring>{fits}, folder_.Names());
}

// Wine keeps names as UTF-8 in its Linux folder and would cut 96 katakana
// (288 bytes) to 255 bytes while reporting success: such a name is refused
// untried, and 85 katakana (255 bytes) are taken.
TEST_F(RenameFileTest, ANameOfMoreThan255BytesIsRefusedUnderWine) {
    if (!RunsUnderWine()) GTEST_SKIP() << "Windows takes 255 UTF-16 units in a name";
    folder_.AddFile(L"a.txt", "content");
    const std::wstring tooLong(96, L'\x30A2');
    EXPECT_FALSE(Rename(L"a.txt", tooLong));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE), GetLastError());
    EXPECT_EQ(std::vector<std::wstring>{L"a.txt"}, folder_.Names());
    const std::wstring fits(85, L'\x30A2');
    EXPECT_TRUE(Rename(L"a.txt", fits));
    EXPECT_EQ(std::vector<std::wstring>{fits}, folder_.Names());
}

// ------------------------------------------------------------ Stranded file

// Creates `name` in folder as its exact spelling, beside a file whose name
// differs only in case: Wine finds names regardless of case, so the file is
// made by a Linux program, on the Linux folder behind the Windows path.
// False where that cannot be done (no Wine).
bool AddCaseTwin(const vexal_test::TempFolder& folder, const std::wstring& name) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return false;
    const char* unixFolder = toUnix(folder.Path().c_str());
    if (!unixFolder) return false;
    std::wstring command = L"/usr/bin/touch \"";
    for (const char* c = unixFolder; *c; ++c) command += static_cast<wchar_t>(*c);
    command += L"/" + name + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(L"Z:\\usr\\bin\\touch", &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The process handle of a Linux program does not tell when it ends: wait
    // for the name to be listed.
    for (int attempt = 0; attempt < 250; ++attempt) {
        const std::vector<std::wstring> names = folder.Names();
        if (std::find(names.begin(), names.end(), name) != names.end()) return true;
        Sleep(20);
    }
    return false;
}

class CaseTwinTest : public MainWindowTest {};

// On a case-sensitive folder, f0.txt cannot become F0.txt while another
// F0.txt is there. The rename sees that the new name is another file's and
// moves nothing: through a temporary name, Wine would take that F0.txt for
// f0.txt on the way back and leave the file under the temporary name.
TEST_F(CaseTwinTest, ACaseOnlyRenameOntoAnotherFileMovesNothing) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"f0.txt", "mine");
    if (!AddCaseTwin(folder, L"F0.txt")) GTEST_SKIP() << "needs a case-sensitive folder";
    ASSERT_EQ((std::vector<std::wstring>{L"F0.txt", L"f0.txt"}), folder.Names());
    OpenMainWindow();
    AddRows({{L"a.txt", folder.Path()}, {L"f0.txt", folder.Path()}, {L"b.txt", folder.Path()}});

    const bool renamed = Gui().RenameFile(L"f0.txt", L"F0.txt", folder.Path().c_str());

    EXPECT_FALSE(renamed);
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_EQ(
        (std::vector<ListRow>{
            {L"a.txt", folder.Path()}, {L"f0.txt", folder.Path()}, {L"b.txt", folder.Path()}}),
        Rows());
    EXPECT_EQ((std::vector<std::wstring>{L"F0.txt", L"f0.txt"}), folder.Names());
    const std::vector<unsigned char> content = vexal_test::ReadFileBytes(folder.PathOf(L"f0.txt"));
    EXPECT_EQ("mine", std::string(content.begin(), content.end()));
    EXPECT_TRUE(vexal_test::ReadFileBytes(folder.PathOf(L"F0.txt")).empty());
}

}  // namespace
}  // namespace vexal_gui_test
