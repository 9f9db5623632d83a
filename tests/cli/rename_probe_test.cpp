// What --check's probe answers from a folder's snapshot, the listing a --dir
// has just read: each name there is an entry, compared exactly or without
// regard to case, and names equal but for case (a case-sensitive folder
// holds them side by side) are each an entry of their own. A wrong answer
// here makes --check and --dry-run say what the run does not do.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cli/rename_check.h"
#include "cli/text_conversion.h"

namespace {

// A file system that cannot open a folder: every answer must come from
// the snapshot.
class CNoFolders : public CFileCalls {
  public:
    int OpenDirectory(const std::string&, int*) override { return ENOENT; }
    void CloseDirectory(int) override {}
    int Identify(int, const char*, FileId*) override { return ENOENT; }
    NameLimit LimitOfNames(int) override { return NameLimit(); }
};

// Names of a listing in UTF-8, among them twins but for case, a name that
// is not UTF-8 and one of ten thousand like names around them.
const std::vector<std::string> kListing = {"readme.txt",   "ReadMe.txt", "README.TXT", "日本語.txt",
                                           "\xFF\xFE.txt", "a",          "A.b"};

struct ProbeCase {
    const char* title;
    bool ignoreCase;
    std::string name;
    uint32_t entries;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.title; }

const ProbeCase kProbeCases[] = {
    {"exact: the name itself", false, "ReadMe.txt", 1},
    {"exact: another case is no entry", false, "README.txt", 0},
    {"exact: a name not listed", false, "notes.txt", 0},
    {"exact: a name beyond ASCII", false, "日本語.txt", 1},
    {"exact: a name among many like it", false, "file_04711.txt", 1},
    {"ignoring case: every twin counts", true, "README.txt", 3},
    {"ignoring case: a name of one entry", true, "a.B", 1},
    {"ignoring case: a name not listed", true, "readme", 0},
    {"ignoring case: a name beyond ASCII", true, "日本語.TXT", 1},
};

std::vector<std::string> Listing() {
    std::vector<std::string> names = kListing;
    for (int k = 0; k < 10000; ++k) names.push_back("file_" + std::to_string(k + 10000) + ".txt");
    names.push_back("file_04711.txt");
    return names;
}

class RenameProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(RenameProbeTest, CountsTheListedEntriesOfAName) {
    const ProbeCase& c = GetParam();
    CNoFolders calls;
    CSystemRenameProbe probe(calls, ConflictRules{c.ignoreCase});
    const vstring directory = u"/folder/";
    probe.KnowEntries(directory, Listing());
    vstring name;
    ASSERT_TRUE(Utf8ToUtf16(c.name, name));
    const uint32_t entries =
        c.ignoreCase ? probe.CountAlike(directory, name) : (probe.Exists(directory, name) ? 1 : 0);
    EXPECT_EQ(c.entries, entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameProbeTest, ::testing::ValuesIn(kProbeCases),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
