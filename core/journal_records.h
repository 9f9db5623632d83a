// The records of the rename journal and their line format.
//
// The journal is a UTF-8 text file of lines, each ended by LF. The fields of
// a line are separated by TAB; the last field is the FNV-1a 32-bit checksum
// of everything before the TAB that precedes it, as 8 lowercase hex digits.
//
//   vexal-journal  1                         first line: the format and its version
//   P  ID  TIME  KIND [TARGET]               a pass begins (KIND replace, ops, apply,
//                                            undo; an undo names the pass it reverts)
//   D  DIRECTORY                             the directory of the intents that follow
//   I  VOLUME  FILE  BIRTH  OLD  NEW         a rename is about to be tried
//   O  ok [CHANGE] | failed                  the outcome of the intent before it
//   E  ID                                    the pass ended
//
// ID and TIME (seconds since 1970, UTC) are decimal; VOLUME, FILE and BIRTH,
// the file's identity, are hexadecimal. CHANGE, hexadecimal too, is the
// file's status change time read right after the rename, written only for a
// file whose BIRTH is 0 (a file system that keeps no birth time): a new file
// given the freed number of a deleted one is made later, so it has another
// (unless the file system keeps whole seconds and it came within the same
// one). Names and directories are escaped so that every name a file system
// allows survives: "\\" for a backslash, "\t", "\n", "\r", "\xHH" for any
// other control character, "\uHHHH" for a UTF-16 surrogate without its
// partner (Windows names may hold one); everything else is plain UTF-8.
// DIRECTORY is an absolute path.
//
// A reader trusts the journal up to the first line that is not whole: no LF
// at its end, a wrong checksum, a record it cannot read, or one out of place
// (a second outcome of one intent among them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_id.h"
#include "core/text.h"

enum class PassKind { kReplace, kOperations, kApply, kUndo, kRegex };

enum class IntentOutcome { kUnknown, kRenamed, kFailed };

struct JournalIntent {
    std::size_t directory = 0;  // its D record among the pass's directories
    vstring oldName;
    vstring newName;
    FileId identity;
    IntentOutcome outcome = IntentOutcome::kUnknown;
    // The CHANGE of its outcome record: the file's status change time right
    // after the rename; 0 when none was written.
    uint64_t change = 0;
};

struct JournalPass {
    uint64_t id = 0;
    int64_t time = 0;
    PassKind kind = PassKind::kReplace;
    uint64_t target = 0;  // the pass an undo reverts
    // Filled only when the intents were asked for (JournalDetail::kIntents,
    // ParsePassIntents): one directory per D record, shared by its intents.
    std::vector<vstring> directories;
    std::vector<JournalIntent> intents;
    bool ended = false;
    // Where its records lie in the journal's bytes.
    std::size_t begin = 0;
    std::size_t end = 0;

    const vstring& DirectoryOf(const JournalIntent& intent) const {
        return directories[intent.directory];
    }
};

// What follows the last whole record, as far as it can be told. The lines
// from the first one that is not whole on are counted by their tags
// whatever their state, so that a reader can say how much it could not use.
struct JournalDamage {
    // True when anything but NUL bytes follows the last whole record. A
    // killed vexal-cli leaves only NUL bytes behind (room it had allocated
    // for the records), which hold nothing.
    bool found = false;
    std::size_t at = 0;           // where it starts: the bytes before are whole records
    std::size_t lostPasses = 0;   // P lines after the damage
    std::size_t lostRenames = 0;  // I lines after the damage
    // The last pass read when the damage cut it short (it has no end
    // record): its renames after the damage are not known. 0 when none.
    uint64_t cutPass = 0;
};

struct JournalContents {
    std::vector<JournalPass> passes;
    // The bytes up to the end of the last whole record (0 when not even the
    // first line is whole).
    std::size_t validBytes = 0;
    // True when bytes follow the last whole record.
    bool damagedTail = false;
    JournalDamage damage;
    // True when the bytes are not a journal at all: a first line that is
    // neither the journal's nor the start of it.
    bool foreign = false;
};

// How much of each pass a reading keeps. Either way every line is checked
// the same, so the whole records, the damaged end and the passes found are
// the same; kPasses keeps a pass's summary without its directories and
// intents, which a journal of a million renames holds a million of.
enum class JournalDetail { kIntents, kPasses };

JournalContents ParseJournal(std::string_view bytes,
                             JournalDetail detail = JournalDetail::kIntents);

// Fills pass.directories and pass.intents from its records in bytes (the
// journal that ParseJournal found the pass in); false, leaving them empty,
// when those bytes no longer hold that pass whole.
bool ParsePassIntents(std::string_view bytes, JournalPass& pass);

// What a reading of one pass's records tells as it goes (ReadPassRecords),
// so that a pass of a million renames is read without holding them.
class CPassRecordSink {
  public:
    virtual ~CPassRecordSink() = default;
    // A D record starting at byte `at`: the directory of the intents after it.
    virtual void Directory(const vstring& directory, std::size_t at) = 0;
    // An I record starting at byte `at`, with the outcome that follows it
    // (kUnknown when none does); intent.directory is not filled in.
    virtual void Intent(const JournalIntent& intent, std::size_t at) = 0;
};

// Reads the records of the pass from bytes as ParsePassIntents does, telling
// each directory and intent to sink in the journal's order instead of
// keeping them; false when those bytes no longer hold that pass whole (what
// was told up to the damage is to be dropped then).
bool ReadPassRecords(std::string_view bytes, const JournalPass& pass, CPassRecordSink& sink);

// The intent whose I record starts at byte `at` of bytes, with its outcome
// when an O record follows it; false when no whole intent record starts
// there. For records a reading found whole: they are not checked again in
// their place.
bool ReadIntentAt(std::string_view bytes, std::size_t at, JournalIntent& intent);

// Where the last I record that starts in [begin, before) starts, `before`
// being the start of a line (or the end of the bytes); npos when none does.
// Walks the lines back to front, so that a pass's intents are read last
// first.
std::size_t PreviousIntentAt(std::string_view bytes, std::size_t begin, std::size_t before);

// The name of a pass's kind in its P record ("replace", "ops", ...).
std::string_view PassKindName(PassKind kind);

// The record writers, each appending one whole line.
void AppendHeaderRecord(std::string& out);
void AppendPassRecord(std::string& out, uint64_t id, int64_t time, PassKind kind, uint64_t target);
void AppendDirectoryRecord(std::string& out, const vstring& directory);
void AppendIntentRecord(std::string& out, const FileId& identity, const vstring& oldName,
                        const vstring& newName);
// The start of an intent record made ahead of its rename (vexal-cli's
// identity prefetch makes it on its own thread with the identity): the line
// up to and with the TAB before the new name, and the checksum of those
// bytes, so that the renaming thread only adds the new name. The bytes
// depend on nothing but the identity and the old name it was made of.
struct IntentStart {
    std::string bytes;
    uint32_t checksum = 0;
};
void MakeIntentStart(IntentStart& start, const FileId& identity, const vstring& oldName);
// The same line as AppendIntentRecord of the start's identity and old name.
void AppendIntentRecordFrom(std::string& out, const IntentStart& start, const vstring& newName);
// `change` goes into the record of a rename that happened, unless it is 0.
void AppendOutcomeRecord(std::string& out, bool renamed, uint64_t change = 0);
void AppendEndRecord(std::string& out, uint64_t id);

// The most bytes a record can take for names and directories the list can
// hold (at most kMaxPath - 1 units each, every unit escaped at its widest):
// a directory record; an intent with its outcome; and the records a pass
// writes once (the header of a new journal, the pass record, the end record).
std::size_t DirectoryRecordBound();
std::size_t IntentRecordsBound();
std::size_t PassFrameBound();

// A name or directory in the journal's escaped form, and back; false when
// the field is not one the writer could have produced.
void AppendEscapedName(std::string& out, const vstring& name);
bool UnescapeName(std::string_view field, vstring& name);
