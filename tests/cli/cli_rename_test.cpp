// vexal-cli replace and ops on a folder of real files: the files on disk get
// their new names, and the list afterwards is in the window's order (rows
// that kept their names first, then the renamed ones).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

struct RenameCase {
    std::vector<std::string> files;      // created in this order
    std::vector<std::string> arguments;  // PATHs are the bare names
    std::set<std::string> filesAfter;
    std::vector<std::string> listAfter;  // the --list lines, as names
};

class CliRenameTest : public CliFolderTest {
  protected:
    void Check(const RenameCase& c) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll(c.files);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin() + 1, "--list");
        const CliResult result = Run(arguments);
        EXPECT_EQ(0, result.exitStatus) << result.err;
        EXPECT_EQ("", result.err);
        EXPECT_EQ(c.filesAfter, Entries());
        EXPECT_EQ(ListLines(c.listAfter), result.out);
        // No content is lost or doubled: the files hold what they held before.
        std::multiset<std::string> contentsBefore;
        for (const std::string& name : c.files) contentsBefore.insert("content of " + name);
        std::multiset<std::string> contentsAfter;
        for (const std::string& name : c.filesAfter) contentsAfter.insert(Read(name));
        EXPECT_EQ(contentsBefore, contentsAfter);
    }
};

const RenameCase kReplaceCases[] = {
    {{"a.txt", "b.txt", "c.txt"},
     {"replace", "b", "x", "a.txt", "b.txt", "c.txt"},
     {"a.txt", "c.txt", "x.txt"},
     {"a.txt", "c.txt", "x.txt"}},
    {{"a.txt", "b.txt", "c.txt"},
     {"replace", "-d", "b", "x", "a.txt", "b.txt", "c.txt"},
     {"a.txt", "c.txt", "x.txt"},
     {"a.txt", "c.txt"}},
    {{"a.txt", "b.txt", "c.txt"},
     {"replace", "--remove", "b", "x", "a.txt", "b.txt", "c.txt"},
     {"a.txt", "c.txt", "x.txt"},
     {"a.txt", "c.txt"}},
    {{"Readme.TXT"}, {"replace", "read", "X", "Readme.TXT"}, {"Xme.TXT"}, {"Xme.TXT"}},
    {{"Readme.TXT"}, {"replace", "-c", "read", "X", "Readme.TXT"}, {"Readme.TXT"}, {"Readme.TXT"}},
    {{"Readme.TXT"}, {"replace", "--case", "Read", "X", "Readme.TXT"}, {"Xme.TXT"}, {"Xme.TXT"}},
    {{"photo.jpg.jpg"},
     {"replace", "-e", "jpg", "png", "photo.jpg.jpg"},
     {"photo.png.jpg"},
     {"photo.png.jpg"}},
    {{"photo.jpg.jpg"},
     {"replace", "--exclude-ext", "jpg", "png", "photo.jpg.jpg"},
     {"photo.png.jpg"},
     {"photo.png.jpg"}},
    {{"photo.jpg.jpg"},
     {"replace", "jpg", "png", "photo.jpg.jpg"},
     {"photo.png.png"},
     {"photo.png.png"}},
    {{"IMG_001.JPG"}, {"replace", "-w", "img_???", "pic", "IMG_001.JPG"}, {"pic.JPG"}, {"pic.JPG"}},
    {{"abcdef.txt"},
     {"replace", "--wildcard", "-c", "b*e", "X", "abcdef.txt"},
     {"aXf.txt"},
     {"aXf.txt"}},
    {{"Hello World.TXT"},
     {"replace", "o", "", "Hello World.TXT"},
     {"Hell Wrld.TXT"},
     {"Hell Wrld.TXT"}},
    // An empty FIND does nothing at all.
    {{"a.txt", "b.txt"},
     {"replace", "", "x", "a.txt", "b.txt"},
     {"a.txt", "b.txt"},
     {"a.txt", "b.txt"}},
    {{"\xE6\x97\xA5\xE8\xA8\x98.txt"},
     {"replace", "\xE6\x97\xA5\xE8\xA8\x98", "diary", "\xE6\x97\xA5\xE8\xA8\x98.txt"},
     {"diary.txt"},
     {"diary.txt"}},
    // A FIND that starts with a dash, after "--".
    {{"-v1.txt"}, {"replace", "--", "-v1", "v2", "-v1.txt"}, {"v2.txt"}, {"v2.txt"}},
};

TEST_F(CliRenameTest, ReplaceRenamesTheMatchingFiles) {
    for (const RenameCase& c : kReplaceCases) Check(c);
}

const RenameCase kOperationCases[] = {
    {{"Photo.JPG"},
     {"ops", "--add", "_v2", "--add-back", "Photo.JPG"},
     {"Photo_v2.JPG"},
     {"Photo_v2.JPG"}},
    {{"Photo.JPG"},
     {"ops", "--add", "_v2", "--add-back", "--add-ext", "Photo.JPG"},
     {"Photo.JPG_v2"},
     {"Photo.JPG_v2"}},
    {{"Photo.JPG"}, {"ops", "--add", "_v2", "Photo.JPG"}, {"_v2Photo.JPG"}, {"_v2Photo.JPG"}},
    {{"a.txt", "b.txt"},
     {"ops", "--number", "--sep", "-", "a.txt", "b.txt"},
     {"001-a.txt", "002-b.txt"},
     {"001-a.txt", "002-b.txt"}},
    {{"a.txt", "b.txt"},
     {"ops", "--number", "--number-back", "--sep", "_", "--start", "0", "--digits", "0", "a.txt",
      "b.txt"},
     {"a_0.txt", "b_1.txt"},
     {"a_0.txt", "b_1.txt"}},
    {{"a.tar.gz"},
     {"ops", "--number", "--number-back", "a.tar.gz"},
     {"a.tar001.gz"},
     {"a.tar001.gz"}},
    {{"a.txt"},
     {"ops", "--add", "_x", "--add-back", "--number", "--number-back", "--sep", "-", "a.txt"},
     {"a_x-001.txt"},
     {"a_x-001.txt"}},
    {{"Photo.JPG"}, {"ops", "--lower", "Photo.JPG"}, {"photo.JPG"}, {"photo.JPG"}},
    {{"Photo.JPG"}, {"ops", "--lower", "--lower-ext", "Photo.JPG"}, {"photo.jpg"}, {"photo.jpg"}},
    {{"My.Doc.txt"}, {"ops", "--upper", "My.Doc.txt"}, {"MY.DOC.txt"}, {"MY.DOC.txt"}},
    {{"My.Doc.txt"},
     {"ops", "--upper", "--upper-ext", "My.Doc.txt"},
     {"MY.DOC.TXT"},
     {"MY.DOC.TXT"}},
    // ＡＢＣ１２３.ｔｘｔ in full width, to half width with the extension.
    {{"\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93.txt"},
     {"ops", "--to-half", "--half-ext",
      "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93.txt"},
     {"ABC123.txt"},
     {"ABC123.txt"}},
    // abc.txt to full width: ａｂｃ.ｔｘｔ with the extension, ａｂｃ.txt without.
    {{"abc.txt"},
     {"ops", "--to-full", "--full-ext", "abc.txt"},
     {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.\xEF\xBD\x94\xEF\xBD\x98\xEF\xBD\x94"},
     {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.\xEF\xBD\x94\xEF\xBD\x98\xEF\xBD\x94"}},
    {{"abc.txt"},
     {"ops", "--to-full", "abc.txt"},
     {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.txt"},
     {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.txt"}},
    // No operation: nothing happens and the list keeps its order.
    {{"b.txt", "a.txt"},
     {"ops", "--sep", "-", "b.txt", "a.txt"},
     {"a.txt", "b.txt"},
     {"b.txt", "a.txt"}},
    // A name no step changes is "renamed" to itself and moves to the end.
    {{"a.txt", "B.txt"},
     {"ops", "--lower", "a.txt", "B.txt"},
     {"a.txt", "b.txt"},
     {"a.txt", "b.txt"}},
};

// With wildcards on, "?" may stand in the replacement, and Linux takes it;
// Windows does not (CliWindowsTest has the refusal).
TEST_F(CliRenameTest, WildcardReplacementMayPutAQuestionMarkInTheName) {
    SKIP_FOR_WINDOWS_PROGRAM("no Windows file name holds \"?\"");
    Check({{"abc.txt"}, {"replace", "-w", "b", "?", "abc.txt"}, {"a?c.txt"}, {"a?c.txt"}});
}

TEST_F(CliRenameTest, OpsRenamesEveryListedFile) {
    for (const RenameCase& c : kOperationCases) Check(c);
}

TEST_F(CliRenameTest, NumberingFollowsTheOrderOfThePaths) {
    TouchAll({"a.txt", "b.txt", "c.txt"});
    const CliResult result = Run({"ops", "--number", "--sep", "_", "c.txt", "a.txt", "b.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"001_c.txt", "002_a.txt", "003_b.txt"}), Entries());
    EXPECT_EQ("content of a.txt", Read("002_a.txt"));
}

TEST_F(CliRenameTest, RenamesFilesInOtherFolders) {
    MakeFolder("sub");
    Touch("sub/b.txt", "B");
    const CliResult result = Run({"replace", "--list", "b", "x", "sub/b.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ("sub/x.txt\n", result.out);
    EXPECT_EQ("B", Read("sub/x.txt"));
    const CliResult absolute = Run({"replace", "--list", "x.", "y.", PathOf("sub/x.txt")});
    EXPECT_EQ(0, absolute.exitStatus) << absolute.err;
    EXPECT_EQ(PathOf("sub/y.txt") + "\n", absolute.out);
    EXPECT_EQ((std::set<std::string>{"y.txt"}), Entries("sub"));
}

}  // namespace
}  // namespace vexal_cli_test
