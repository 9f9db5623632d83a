// CExclusiveRenamer against a file system in memory that can behave like the
// ones vexal-cli may meet: with or without the exclusive rename, with or
// without hard links, folding case or not. Whatever the file system, no
// rename may ever take the place of another file, and a failed rename must
// leave the file under its old name.
#include "cli/exclusive_rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/rename_calls.h"

namespace {

struct FileSystemKind {
    bool exclusiveRename = true;
    bool hardLinks = true;
    bool foldsCase = false;
};

// The values are, in order, exclusiveRename, hardLinks and foldsCase.
constexpr FileSystemKind kLinuxLike{true, true, false};
constexpr FileSystemKind kCaseFolding{true, true, true};
constexpr FileSystemKind kLinksOnly{false, true, false};
constexpr FileSystemKind kLinksOnlyCaseFolding{false, true, true};
constexpr FileSystemKind kNeither{false, false, false};

constexpr int kDirectoryFd = 3;
// Must match the start of the names CExclusiveRenamer makes up: both the simulated collisions and
// the TEMP in the expected calls recognise a temporary name by it.
const char kTemporaryPrefix[] = ".vexal-";

// One directory. An entry is a name and the file (inode) it names.
class CFakeDirectory : public CRenameCalls {
  public:
    // Two entries with the same number are hard links of one file.
    CFakeDirectory(FileSystemKind kind, std::map<std::string, int> entries)
        : kind_(kind), entries_(std::move(entries)) {}

    int OpenDirectory(const std::string& path, int* fd) override {
        // Counted before the path is looked at, so a failed open counts too. Every path but
        // /missing/ opens the same single directory.
        ++opens;
        if (path == "/missing/") return ENOENT;
        *fd = kDirectoryFd;
        return 0;
    }
    void CloseDirectory(int) override {}

    int RenameNoReplace(int, const char* from, const char* to) override {
        // Recorded before any check, so attempts that fail also appear in the expected calls.
        changes.push_back(std::string("rename ") + from + " " + to);
        // EINVAL is the answer of a file system without the exclusive rename; it comes before
        // every other check, whatever the names are.
        if (!kind_.exclusiveRename) return EINVAL;
        // Acts as if another file held the temporary name, as often as the counter says, without
        // an entry for it in the map.
        if (takenTemporaryNames > 0 && std::string(to).rfind(kTemporaryPrefix, 0) == 0) {
            --takenTemporaryNames;
            return EEXIST;
        }
        auto source = Find(from);
        if (source == entries_.end()) return ENOENT;
        // Compared by exact spelling even where case is folded, so A.TXT can fail while a.txt
        // remains a usable target.
        if (failingTargets.count(to) != 0) return EIO;
        // With folded case the target A.TXT finds the entry a.txt itself, so a case-only rename
        // gets EEXIST here although no other file is in the way.
        if (Find(to) != entries_.end()) return EEXIST;
        // Copied first, because erasing the entry invalidates the iterator.
        const int inode = source->second;
        entries_.erase(source);
        entries_[to] = inode;
        return 0;
    }

    int Link(int, const char* from, const char* to) override {
        changes.push_back(std::string("link ") + from + " " + to);
        if (!kind_.hardLinks) return EPERM;
        auto source = Find(from);
        if (source == entries_.end()) return ENOENT;
        if (failingTargets.count(to) != 0) return EIO;
        if (Find(to) != entries_.end()) return EEXIST;
        // Both names now lead to the same file; the rename is complete only once the old name is
        // unlinked.
        entries_[to] = source->second;
        return 0;
    }

    int Unlink(int, const char* name) override {
        changes.push_back(std::string("unlink ") + name);
        if (failingUnlinks.count(name) != 0) return EACCES;
        auto entry = Find(name);
        if (entry == entries_.end()) return ENOENT;
        entries_.erase(entry);
        return 0;
    }

    // The volume is the same for all entries, so the inode alone tells files apart. Two names with
    // equal results are either one entry reached in two spellings or two hard links.
    int Identify(int, const char* name, FileId* identity) override {
        auto entry = Find(name);
        if (entry == entries_.end()) return ENOENT;
        identity->volume = 1;
        identity->file = static_cast<ino_t>(entry->second);
        return 0;
    }

    // A file system without a limit of its own on names.
    NameLimit LimitOfNames(int) override { return {}; }

    const std::map<std::string, int>& Entries() const { return entries_; }

    int opens = 0;
    // How many of the next renames to a temporary name are answered with EEXIST.
    int takenTemporaryNames = 0;
    std::set<std::string> failingTargets;
    std::set<std::string> failingUnlinks;
    std::vector<std::string> changes;  // every call that may change the directory

  private:
    static std::string Folded(const std::string& name) {
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return folded;
    }

    // On a folding file system any spelling finds the entry, which keeps the spelling it was
    // stored with. The exact lookup of the map cannot do that, hence the scan.
    std::map<std::string, int>::iterator Find(const std::string& name) {
        if (!kind_.foldsCase) return entries_.find(name);
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return Folded(entry.first) == Folded(name); });
    }

    FileSystemKind kind_;
    std::map<std::string, int> entries_;
};

using Entries = std::map<std::string, int>;

struct RenameCase {
    const char* what;
    FileSystemKind kind;
    Entries before;
    std::string oldName;
    std::string newName;
    int error;     // the errno the outcome reports
    bool refused;  // vexal-cli's own refusal instead of an errno
    Entries after;
    // Every call that may change the directory, in order; TEMP stands for
    // the temporary name, which differs from run to run. Only a rename whose
    // new name already reaches the same file (case-only on a case-folding
    // file system) goes through a temporary name.
    std::vector<std::string> calls;
};

// The calls with each temporary name written as TEMP.
std::vector<std::string> WithTemporaryNamesAsTemp(const std::vector<std::string>& calls) {
    // The calls are split at blanks, so the names in the cases must hold none. A call "rename
    // a.txt .vexal-1" becomes "rename a.txt TEMP".
    std::vector<std::string> named;
    for (const std::string& call : calls) {
        std::istringstream words(call);
        std::string word, text;
        while (words >> word) {
            if (!text.empty()) text += ' ';
            text += word.rfind(kTemporaryPrefix, 0) == 0 ? "TEMP" : word;
        }
        named.push_back(text);
    }
    return named;
}

const RenameCase kRenameCases[] = {
    {"renames",
     kLinuxLike,
     {{"a.txt", 1}},
     "a.txt",
     "b.txt",
     0,
     false,
     {{"b.txt", 1}},
     {"rename a.txt b.txt"}},
    {"keeps an existing target",
     kLinuxLike,
     {{"a.txt", 1}, {"b.txt", 2}},
     "a.txt",
     "b.txt",
     EEXIST,
     false,
     {{"a.txt", 1}, {"b.txt", 2}},
     {"rename a.txt b.txt"}},
    {"reports a missing file",
     kLinuxLike,
     {},
     "a.txt",
     "b.txt",
     ENOENT,
     false,
     {},
     {"rename a.txt b.txt"}},
    {"same name succeeds",
     kLinuxLike,
     {{"a.txt", 1}},
     "a.txt",
     "a.txt",
     0,
     false,
     {{"a.txt", 1}},
     {}},
    {"same name of a missing file fails", kLinuxLike, {}, "a.txt", "a.txt", ENOENT, false, {}, {}},
    {"case only",
     kLinuxLike,
     {{"a.txt", 1}},
     "a.txt",
     "A.TXT",
     0,
     false,
     {{"A.TXT", 1}},
     {"rename a.txt A.TXT"}},
    {"case only, case-folding",
     kCaseFolding,
     {{"a.txt", 1}},
     "a.txt",
     "A.TXT",
     0,
     false,
     {{"A.TXT", 1}},
     {"rename a.txt A.TXT", "rename a.txt TEMP", "rename TEMP A.TXT"}},
    {"case-folding keeps an existing target",
     kCaseFolding,
     {{"a.txt", 1}, {"B.TXT", 2}},
     "a.txt",
     "b.txt",
     EEXIST,
     false,
     {{"a.txt", 1}, {"B.TXT", 2}},
     {"rename a.txt b.txt"}},
    {"a hard link of the same file is still another name",
     kLinuxLike,
     {{"a.txt", 1}, {"A.TXT", 1}},
     "a.txt",
     "A.TXT",
     EEXIST,
     false,
     {{"a.txt", 1}, {"A.TXT", 1}},
     {"rename a.txt A.TXT", "rename a.txt TEMP", "rename TEMP A.TXT", "rename TEMP a.txt"}},
    {"links only",
     kLinksOnly,
     {{"a.txt", 1}},
     "a.txt",
     "b.txt",
     0,
     false,
     {{"b.txt", 1}},
     {"rename a.txt b.txt", "link a.txt b.txt", "unlink a.txt"}},
    {"links only keeps an existing target",
     kLinksOnly,
     {{"a.txt", 1}, {"b.txt", 2}},
     "a.txt",
     "b.txt",
     EEXIST,
     false,
     {{"a.txt", 1}, {"b.txt", 2}},
     {"rename a.txt b.txt", "link a.txt b.txt"}},
    {"links only, case only, case-folding",
     kLinksOnlyCaseFolding,
     {{"a.txt", 1}},
     "a.txt",
     "A.TXT",
     0,
     false,
     {{"A.TXT", 1}},
     {"rename a.txt A.TXT", "link a.txt A.TXT", "rename a.txt TEMP", "link a.txt TEMP",
      "unlink a.txt", "rename TEMP A.TXT", "link TEMP A.TXT", "unlink TEMP"}},
    {"no safe way to rename",
     kNeither,
     {{"a.txt", 1}},
     "a.txt",
     "b.txt",
     0,
     true,
     {{"a.txt", 1}},
     {"rename a.txt b.txt", "link a.txt b.txt"}},
};

TEST(CExclusiveRenamer, RenamesWithoutEverReplacing) {
    for (const RenameCase& c : kRenameCases) {
        SCOPED_TRACE(c.what);
        // A new directory and renamer for each row, so neither entries nor an open directory carry
        // over.
        CFakeDirectory directory(c.kind, c.before);
        CExclusiveRenamer renamer(directory);
        const RenameOutcome outcome = renamer.Rename("/d/", c.oldName, c.newName);
        EXPECT_EQ(c.error, outcome.error) << outcome.Reason();
        EXPECT_EQ(c.refused, outcome.refusal != nullptr) << outcome.Reason();
        // No row may leave the file under a temporary name, not even one whose rename fails.
        EXPECT_EQ("", outcome.strandedAs);
        EXPECT_EQ(c.after, directory.Entries());
        EXPECT_EQ(c.calls, WithTemporaryNamesAsTemp(directory.changes));
    }
}

TEST(CExclusiveRenamer, SameNameChangesNothingOnDisk) {
    CFakeDirectory directory(kLinuxLike, {{"a.txt", 1}});
    CExclusiveRenamer renamer(directory);
    EXPECT_TRUE(renamer.Rename("/d/", "a.txt", "a.txt").Succeeded());
    EXPECT_EQ(std::vector<std::string>{}, directory.changes);
}

struct RefusedNameCase {
    std::string newName;
    std::string reason;
};

// Each reason is a fragment the message must contain. The NUL case gives its length, since without
// it the string would end at "b" and be a valid name.
const RefusedNameCase kRefusedNameCases[] = {
    {"", "empty"},
    {".", "\".\""},
    {"..", "\"..\""},
    {"sub/b.txt", "\"/\""},
    {"../b.txt", "\"/\""},
    {"/tmp/b.txt", "\"/\""},
    {std::string("b\0c", 3), "NUL"},
};

TEST(CExclusiveRenamer, RefusesNamesThatLeaveTheDirectoryUntried) {
    for (const RefusedNameCase& c : kRefusedNameCases) {
        SCOPED_TRACE(c.newName);
        CFakeDirectory directory(kLinuxLike, {{"a.txt", 1}});
        CExclusiveRenamer renamer(directory);
        const RenameOutcome outcome = renamer.Rename("/d/", "a.txt", c.newName);
        // A failure here ends the whole test, so the rows after it do not run.
        ASSERT_NE(nullptr, outcome.refusal);
        EXPECT_NE(std::string::npos, outcome.Reason().find(c.reason)) << outcome.Reason();
        // Attempts that fail are recorded as well, so an empty list proves that no changing call
        // was made at all.
        EXPECT_EQ(std::vector<std::string>{}, directory.changes);
        EXPECT_EQ((Entries{{"a.txt", 1}}), directory.Entries());
    }
}

TEST(CExclusiveRenamer, RefusesAnOldNameThatIsNoEntry) {
    CFakeDirectory directory(kLinuxLike, {{"a.txt", 1}});
    CExclusiveRenamer renamer(directory);
    // The new name b is a valid one, so the refusal can come from the old name alone.
    const RenameOutcome outcome = renamer.Rename("/d/", "..", "b");
    EXPECT_NE(nullptr, outcome.refusal);
    EXPECT_EQ(std::vector<std::string>{}, directory.changes);
}

TEST(CExclusiveRenamer, CaseOnlyRenameThatCannotFinishGoesBack) {
    CFakeDirectory directory(kCaseFolding, {{"a.txt", 1}});
    directory.failingTargets = {"A.TXT"};
    CExclusiveRenamer renamer(directory);
    const RenameOutcome outcome = renamer.Rename("/d/", "a.txt", "A.TXT");
    EXPECT_EQ(EIO, outcome.error);
    EXPECT_EQ("", outcome.strandedAs);
    EXPECT_EQ((Entries{{"a.txt", 1}}), directory.Entries());
}

TEST(CExclusiveRenamer, CaseOnlyRenameSkipsTakenTemporaryNames) {
    CFakeDirectory directory(kCaseFolding, {{"a.txt", 1}});
    // The direct rename gets EEXIST through the folded case, then three temporary names count as
    // taken while the counter falls from 3 to 0, and the fourth goes through.
    directory.takenTemporaryNames = 3;
    CExclusiveRenamer renamer(directory);
    EXPECT_TRUE(renamer.Rename("/d/", "a.txt", "A.TXT").Succeeded());
    EXPECT_EQ((Entries{{"A.TXT", 1}}), directory.Entries());
}

TEST(CExclusiveRenamer, LinkFallbackThatCannotDropTheOldNameUndoesTheLink) {
    CFakeDirectory directory(kLinksOnly, {{"a.txt", 1}});
    // The exclusive rename gives EINVAL and the link succeeds, so a.txt and b.txt both name inode
    // 1 when the unlink of a.txt fails. b.txt can still be unlinked, which leaves the starting
    // state, and the error reported is that of the failed unlink.
    directory.failingUnlinks = {"a.txt"};
    CExclusiveRenamer renamer(directory);
    const RenameOutcome outcome = renamer.Rename("/d/", "a.txt", "b.txt");
    EXPECT_EQ(EACCES, outcome.error);
    EXPECT_EQ((Entries{{"a.txt", 1}}), directory.Entries());
}

TEST(CExclusiveRenamer, OpensEachDirectoryOncePerRun) {
    CFakeDirectory directory(kLinuxLike, {{"a", 1}, {"b", 2}, {"c", 3}});
    CExclusiveRenamer renamer(directory);
    EXPECT_TRUE(renamer.Rename("/d/", "a", "x").Succeeded());
    EXPECT_TRUE(renamer.Rename("/d/", "b", "y").Succeeded());
    // The second rename names the same directory and must reuse the one already open; a new path
    // raises the count to 2.
    EXPECT_EQ(1, directory.opens);
    // The fake has one set of entries for all paths, so c is found under /e/ as well.
    EXPECT_TRUE(renamer.Rename("/e/", "c", "z").Succeeded());
    EXPECT_EQ(2, directory.opens);
}

TEST(CExclusiveRenamer, ReportsADirectoryThatCannotBeOpened) {
    CFakeDirectory directory(kLinuxLike, {{"a", 1}});
    CExclusiveRenamer renamer(directory);
    const RenameOutcome outcome = renamer.Rename("/missing/", "a", "b");
    EXPECT_EQ(ENOENT, outcome.error);
    // An errno outcome gives the system's own text as its reason, unlike a refusal, whose words
    // are the program's own.
    EXPECT_EQ(std::string(std::strerror(ENOENT)), outcome.Reason());
    EXPECT_EQ((Entries{{"a", 1}}), directory.Entries());
}

}  // namespace
