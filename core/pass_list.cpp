#include "core/pass_list.h"

#include <set>
#include <tuple>

#include "core/undo.h"

namespace {

// A file of a pass: its directory and its identity's volume and number, the
// key by which undo tells the files of a pass apart.
using FileKey = std::tuple<vstring, uint64_t, uint64_t>;

std::size_t CountFiles(const JournalPass& pass) {
    std::set<FileKey> files;
    for (const JournalIntent& intent : pass.intents) {
        if (intent.outcome == IntentOutcome::kFailed) continue;
        files.emplace(pass.DirectoryOf(intent), intent.identity.volume, intent.identity.file);
    }
    return files.size();
}

}  // namespace

PassListing ListPasses(CJournal& journal) {
    PassListing listing;
    listing.opened = journal.Open();
    listing.damage = journal.Damage();
    listing.keptDamagedCopy = journal.KeptDamagedCopy();
    if (listing.opened != JournalOpenResult::kOpened) return listing;
    const JournalContents& contents = journal.Contents();
    std::vector<JournalPass> passes;
    for (const JournalPass& pass : contents.passes) {
        if (pass.kind != PassKind::kUndo) passes.push_back(pass);
    }
    listing.read = journal.ReadIntents(passes);
    if (listing.read) {
        for (const JournalPass& pass : passes) {
            listing.passes.push_back(
                {pass.id, pass.time, pass.kind, CountFiles(pass), IsPassUndone(contents, pass.id)});
        }
    }
    journal.Close();
    return listing;
}
