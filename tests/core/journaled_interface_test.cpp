// CJournaledInterface telling the journal's files of its renames: made with
// RenameTelling::kTellFiles it tells every rename it lets the front end make,
// in the order made, journaled or not, and each step of a rename through a
// temporary name; made silent it tells none.
#include "core/journaled_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/identifiers.h"
#include "core/journal.h"
#include "core/memory_interface.h"
#include "tests/core/memory_journal_files.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::CMemoryJournalFiles;
using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

const char kDir[] = "/work/";
using Told = std::vector<std::pair<std::string, std::string>>;

// The file system in memory, keeping what it was told.
class CTellingRecorder : public CMemoryJournalFiles {
  public:
    explicit CTellingRecorder(bool foldCase) : CMemoryJournalFiles(foldCase) {}
    void NoteRenamed(vstring_view from, vstring_view to) override {
        told.emplace_back(ToUtf8(vstring(from)), ToUtf8(vstring(to)));
    }
    Told told;
};

struct TellingCase {
    const char* what;
    bool foldCase;
    const char* present;  // the file there before the rename, or "" for none
    const char* from;
    const char* to;
    bool renamed;
};

// What the pass tells: the front end's rename of the row, whatever its
// outcome, or the two steps through the temporary name.
const TellingCase kTellingCases[] = {
    {"a journaled rename", false, "a.txt", "a.txt", "b.txt", true},
    {"a rename of a file that is not there", false, "", "a.txt", "b.txt", false},
    {"a rename to the same name", false, "a.txt", "a.txt", "a.txt", false},
};

// Renames one file in a pass of one row, the interface told or not.
Told RenameInAPass(CTellingRecorder& files, RenameTelling telling, const TellingCase& c,
                   bool* renamed) {
    if (*c.present != '\0') files.AddFile(kDir, c.present);
    CMemoryInterface ui;
    ui.SetRenameResult([&files](const RenameRequest& r) {
        return files.Rename(r.directory, r.oldName, r.newName);
    });
    CJournal journal(files);
    CJournaledInterface journaled(ui, journal, telling);
    EXPECT_TRUE(journaled.BeginPass(PassKind::kReplace, 1));
    *renamed = journaled.RenameFile(FromUtf8(c.from).c_str(), FromUtf8(c.to).c_str(),
                                    FromUtf8(kDir).c_str());
    EXPECT_TRUE(journaled.EndPass());
    return files.told;
}

TEST(JournaledInterfaceTelling, TellsEachRenameOfThePass) {
    for (const TellingCase& c : kTellingCases) {
        SCOPED_TRACE(c.what);
        CTellingRecorder files(c.foldCase);
        bool renamed = false;
        const Told told = RenameInAPass(files, RenameTelling::kTellFiles, c, &renamed);
        EXPECT_EQ(c.renamed, renamed);
        EXPECT_EQ((Told{{c.from, c.to}}), told);
    }
}

TEST(JournaledInterfaceTelling, TellsBothStepsThroughATemporaryName) {
    CTellingRecorder files(/*foldCase=*/true);
    const TellingCase c{"a case-only rename", true, "a.txt", "a.txt", "A.txt", true};
    bool renamed = false;
    const Told told = RenameInAPass(files, RenameTelling::kTellFiles, c, &renamed);
    EXPECT_TRUE(renamed);
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ("a.txt", told[0].first);
    EXPECT_EQ(told[0].second, told[1].first);
    EXPECT_NE("a.txt", told[0].second);
    EXPECT_EQ("A.txt", told[1].second);
    EXPECT_EQ((std::vector<std::string>{"A.txt"}), files.Names(kDir));
}

TEST(JournaledInterfaceTelling, SilentTellsNothing) {
    for (const TellingCase& c : kTellingCases) {
        SCOPED_TRACE(c.what);
        CTellingRecorder files(c.foldCase);
        bool renamed = false;
        const Told told = RenameInAPass(files, RenameTelling::kSilent, c, &renamed);
        EXPECT_EQ(c.renamed, renamed);
        EXPECT_EQ(Told{}, told);
    }
}

}  // namespace
