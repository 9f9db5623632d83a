// -v/--verbose: each rename that happened is told on standard output as
// mv -v tells it, right after it happened; with -z its fields end with NUL.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliVerboseTest = CliFolderTest;

// Built by count, because the literal "\0" would convert to an empty string and add nothing to the
// text it is joined to.
const std::string kNul(1, '\0');

struct VerboseCase {
    const char* title;
    std::vector<std::string> arguments;
    std::vector<std::string> names;  // the files before the run
    // The renames told, as bare names: from, to.
    std::vector<std::pair<std::string, std::string>> told;
};

// gtest prints a parameter through this overload, so a failing case shows its title instead of raw
// bytes.
void PrintTo(const VerboseCase& c, std::ostream* os) { *os << c.title; }

const VerboseCase kVerboseCases[] = {
    {"replace",
     {"replace", "-v", "a", "x", "a1", "a2"},
     {"a1", "a2"},
     {{"a1", "x1"}, {"a2", "x2"}}},
    {"ops in long form", {"ops", "--verbose", "--upper", "b1"}, {"b1"}, {{"b1", "B1"}}},
    // A file whose new name is taken keeps its name and is not told.
    {"a failed rename is not told",
     {"replace", "-v", "a", "x", "a1", "a2"},
     {"a1", "a2", "x1"},
     {{"a2", "x2"}}},
    {"a dry run renames nothing to tell", {"replace", "-v", "-n", "a", "x", "a1"}, {"a1"}, {}},
    {"a file left alone is not told", {"replace", "-v", "q", "x", "a1"}, {"a1"}, {}},
};

// The fixture is a gtest Test already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class CliVerboseCaseTest : public CliVerboseTest,
                           public ::testing::WithParamInterface<VerboseCase> {};

TEST_P(CliVerboseCaseTest, TellsEachRenameThatHappened) {
    const VerboseCase& c = GetParam();
    TouchAll(c.names);
    const CliResult result = Run(c.arguments);
    std::string expected;
    // The dry run prints its own rows; only its renamed lines are looked at.
    for (const auto& [from, to] : c.told) {
        // Joined in the order of told, so the comparison below also checks the order of the
        // renames.
        expected += "renamed '" + ShownPathOf(from) + "' -> '" + ShownPathOf(to) + "'\n";
    }
    std::string renamedLines;
    std::size_t start = 0;
    while (start < result.out.size()) {
        const std::size_t end = result.out.find('\n', start);
        // The + 1 keeps the line feed, so the collected lines compare with expected as they are:
        // in "ab\ncd\n", start 0 and end 2 give "ab\n", and the next start is 3.
        const std::string line = result.out.substr(start, end - start + 1);
        if (line.rfind("renamed ", 0) == 0) renamedLines += line;
        start = end == std::string::npos ? result.out.size() : end + 1;
    }
    // Where told is empty, expected is empty too, and a single renamed line fails the case.
    EXPECT_EQ(expected, renamedLines) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliVerboseCaseTest, ::testing::ValuesIn(kVerboseCases),
                         [](const ::testing::TestParamInfo<VerboseCase>& info) {
                             // gtest takes letters, digits and underscores in a case name: "ops in
                             // long form" becomes ops_in_long_form. Titles must still differ after
                             // this, as duplicate names are rejected.
                             std::string name = info.param.title;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_F(CliVerboseTest, NullEndsTheWordAndBothPathsWithNul) {
    TouchAll({"a1"});
    const CliResult result = Run({"replace", "-vz", "a", "x", "a1"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // The whole output is compared, so quotes, an arrow or a line feed after the record would fail
    // here.
    EXPECT_EQ("renamed" + kNul + ShownPathOf("a1") + kNul + ShownPathOf("x1") + kNul, result.out);
}

TEST_F(CliVerboseTest, NullKeepsATabAndALineFeedOfANameAsTheyAre) {
    SKIP_FOR_WINDOWS_PROGRAM("no Windows file name holds a tab or a line feed");
    TouchAll({"a\tb", "c\nd"});
    const CliResult result = Run({"ops", "-v", "-z", "--upper", "a\tb", "c\nd"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // Two records of three fields stand back to back: a reader counts NULs, since the line feed
    // inside c\nd is part of a name.
    EXPECT_EQ("renamed" + kNul + root_ + "a\tb" + kNul + root_ + "A\tB" + kNul + "renamed" + kNul +
                  root_ + "c\nd" + kNul + root_ + "C\nD" + kNul,
              result.out);
}

TEST_F(CliVerboseTest, WithoutNullAControlCharacterOfANameIsEscaped) {
    SKIP_FOR_WINDOWS_PROGRAM("no Windows file name holds a line feed");
    TouchAll({"c\nd"});
    const CliResult result = Run({"ops", "-v", "--upper", "c\nd"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // The doubled backslash in the source is one in the output: the line feed is shown as the four
    // characters \x0a, followed by the d of the name.
    EXPECT_EQ("renamed '" + root_ + "c\\x0ad' -> '" + root_ + "C\\x0aD'\n", result.out);
}

TEST_F(CliVerboseTest, ApplyTellsItsRenamesBeforeTheList) {
    TouchAll({"a1", "a2"});
    Touch("names.txt", "one\ntwo\n");
    const CliResult result = Run({"apply", "-v", "--list", "names.txt", "a1", "a2"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // Both kinds of output share one stream, so this string fixes their order: the two renamed
    // lines first, then the rows of --list.
    EXPECT_EQ("renamed '" + ShownPathOf("a1") + "' -> '" + ShownPathOf("one") + "'\nrenamed '" +
                  ShownPathOf("a2") + "' -> '" + ShownPathOf("two") + "'\n" +
                  ListLines({"one", "two"}),
              result.out);
}

}  // namespace
}  // namespace vexal_cli_test
