// How a PATH operand is split into the row's directory and name: the name is
// what gets renamed, so a wrong split renames the wrong entry.
#include <gtest/gtest.h>

#include <string>

#include "cli/path_rows.h"

namespace {

struct SplitCase {
    std::string path;
    std::string directory;
    std::string name;
};

const SplitCase kSplitCases[] = {
    {"a.txt", "", "a.txt"},
    {"dir/a.txt", "dir/", "a.txt"},
    {"/abs/dir/a.txt", "/abs/dir/", "a.txt"},
    {"./a.txt", "./", "a.txt"},
    {"../a.txt", "../", "a.txt"},
    {"dir/sub/", "dir/", "sub"},  // a trailing slash names the folder itself
    {"dir//", "", "dir"},
    {"//a", "//", "a"},
    {"/a", "/", "a"},
    {"/", "/", ""},  // no name: refused when the row is added
    {"dir/.", "dir/", "."},
    {"", "", ""},
};

TEST(SplitPathOperand, NameIsTheLastComponent) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.path);
        const PathSplit split = SplitPathOperand(c.path);
        EXPECT_EQ(c.directory, split.directory);
        EXPECT_EQ(c.name, split.name);
    }
}

}  // namespace
