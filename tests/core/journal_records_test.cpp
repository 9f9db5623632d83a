// The journal's line format: names of every kind survive the escaping, and
// a damaged journal is read up to its last whole record.
#include "core/journal_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// Builds a name from bare UTF-16 units. Names with a lone surrogate have to be made this way,
// since well-formed UTF-8 has no encoding for one.
vstring Units(std::initializer_list<vchar> units) { return vstring(units); }

struct NameCase {
    const char* what;
    vstring name;
};

// The order counts at both ends: the intent-start test takes the first entry and the last as its
// new names, that is, a plain name and an empty one.
std::vector<NameCase> TrickyNames() {
    return {
        {"plain", FromUtf8("photo 01.jpg")},
        {"Japanese", FromUtf8("写真　一覧.txt")},
        {"outside the BMP", FromUtf8("\xF0\x9F\x93\xB7.png")},
        {"tab", FromUtf8("a\tb")},
        {"line feed", FromUtf8("a\nb")},
        {"carriage return", FromUtf8("a\rb")},
        {"backslash", FromUtf8("a\\b")},
        {"backslash before letters of escapes", FromUtf8("\\t\\n\\x41\\u0041")},
        {"other control characters", Units({'a', 0x01, 0x1F, 0x7F, 'b'})},
        {"lone high surrogate", Units({'a', 0xD83D, 'b'})},
        {"lone low surrogate", Units({'a', 0xDCF7})},
        {"surrogates reversed", Units({0xDCF7, 0xD83D})},
        {"high surrogate at the end", Units({'x', 0xD800})},
        {"empty", vstring()},
    };
}

TEST(JournalNameEscaping, EveryNameComesBackAsItWas) {
    for (const NameCase& c : TrickyNames()) {
        std::string field;
        AppendEscapedName(field, c.name);
        // TAB separates the fields of a record and LF ends it, so either of them left raw in a
        // name would split the line in the wrong place.
        EXPECT_EQ(field.find('\t'), std::string::npos) << c.what;
        EXPECT_EQ(field.find('\n'), std::string::npos) << c.what;
        vstring back;
        ASSERT_TRUE(UnescapeName(field, back)) << c.what << ": " << field;
        EXPECT_EQ(ToUtf8(back), ToUtf8(c.name)) << c.what;
        // The UTF-8 comparison above gives a readable message; this one compares the units
        // themselves and is the exact check.
        EXPECT_TRUE(back == c.name) << c.what;
    }
}

struct WrittenNameCase {
    const char* what;
    vstring name;
    std::string field;
};

// Plain runs are written as they are, between the escapes, so that a reader
// of older journals finds the very bytes it always did.
TEST(JournalNameEscaping, EachNameIsWrittenInItsOneForm) {
    const WrittenNameCase cases[] = {
        {"plain", FromUtf8("photo 01.jpg"), "photo 01.jpg"},
        {"printable ASCII from space to tilde", FromUtf8(" !~[]{}"), " !~[]{}"},
        {"escapes between plain runs", FromUtf8("ab\\c\td\ne\rf"), "ab\\\\c\\td\\ne\\rf"},
        {"control characters at both ends", Units({0x01, 'm', 0x7F}), "\\x01m\\x7f"},
        {"Japanese after plain", FromUtf8("a\xE5\x86\x99"), "a\xE5\x86\x99"},
        {"lone surrogate between plain", Units({'a', 0xD83D, 'b'}), "a\\ud83db"},
        {"pair outside the BMP", FromUtf8("x\xF0\x9F\x93\xB7y"), "x\xF0\x9F\x93\xB7y"},
    };
    for (const WrittenNameCase& c : cases) {
        // The text already there shows that the function appends to the caller's string and leaves
        // what it held.
        std::string field = "kept";
        AppendEscapedName(field, c.name);
        EXPECT_EQ("kept" + c.field, field) << c.what;
    }
}

// An intent written from a start made ahead with the identity (vexal-cli's
// prefetch) is the very line written at once: the same fields, escapes and
// checksum, for every kind of old and new name; a start made again for
// another file leaves nothing of the one before.
TEST(JournalRecordWriting, AnIntentFromItsStartMadeAheadIsTheSameLine) {
    const std::vector<NameCase> names = TrickyNames();
    const FileId identities[] = {{0x803, 0xABCDEF0123456789, 0}, {1, 2, 0x17F00000000001}};
    // One start serves all the rounds on purpose. A long name followed by a shorter one, or a new
    // identity after the old, would show anything that MakeIntentStart failed to clear.
    IntentStart start;
    for (const FileId& identity : identities) {
        for (const NameCase& from : names) {
            // Only two new names are needed, plain and empty, because the old name is what goes
            // into the start. With 2 identities and 14 old names that makes 56 comparisons.
            for (const NameCase& to : {names.front(), names.back()}) {
                std::string whole = "before";
                AppendIntentRecord(whole, identity, from.name, to.name);
                MakeIntentStart(start, identity, from.name);
                std::string fromStart = "before";
                AppendIntentRecordFrom(fromStart, start, to.name);
                EXPECT_EQ(whole, fromStart) << from.what << " -> " << to.what;
            }
        }
    }
}

// The outcome of a rename that happened, without change time, is the same
// line every time, with its checksum; a failure and a change time have
// their own.
TEST(JournalRecordWriting, OutcomesCarryTheirOwnChecksums) {
    std::string first;
    AppendOutcomeRecord(first, true);
    std::string second = "kept";
    AppendOutcomeRecord(second, true);
    EXPECT_EQ("kept" + first, second);
    std::string failed;
    AppendOutcomeRecord(failed, false);
    std::string changed;
    AppendOutcomeRecord(changed, true, 0x1F);
    std::string bytes;
    AppendHeaderRecord(bytes);
    AppendPassRecord(bytes, 1, 0, PassKind::kReplace, 0);
    AppendDirectoryRecord(bytes, FromUtf8("/d/"));
    // Each outcome gets an intent before it, since a second outcome for the same intent would end
    // the reading. The three outcome lines were made apart from this journal and are only pasted
    // in, so the checksum of a line cannot depend on what precedes it.
    for (const std::string* outcome : {&first, &failed, &changed}) {
        AppendIntentRecord(bytes, {1, 10}, FromUtf8("a"), FromUtf8("b"));
        bytes += *outcome;
    }
    const JournalContents contents = ParseJournal(bytes);
    // An outcome with a wrong checksum would have ended the journal there, so an undamaged tail
    // proves all three checksums right.
    EXPECT_FALSE(contents.damagedTail);
    ASSERT_EQ(1u, contents.passes.size());
    ASSERT_EQ(3u, contents.passes[0].intents.size());
    EXPECT_EQ(IntentOutcome::kRenamed, contents.passes[0].intents[0].outcome);
    EXPECT_EQ(IntentOutcome::kFailed, contents.passes[0].intents[1].outcome);
    EXPECT_EQ(0x1Fu, contents.passes[0].intents[2].change);
}

// The identity's numbers are plain lowercase hexadecimal, without leading
// zeros, and the checksum always has its eight digits.
TEST(JournalRecordWriting, AnIntentIsWrittenWithItsIdentityInHexadecimal) {
    std::string line;
    AppendIntentRecord(line, {0x803, 0xABCDEF0123456789, 0}, FromUtf8("a"), FromUtf8("b"));
    ASSERT_EQ('\n', line.back());
    const std::size_t checksum = line.rfind('\t');
    ASSERT_NE(std::string::npos, checksum);
    EXPECT_EQ("I\t803\tabcdef0123456789\t0\ta\tb", line.substr(0, checksum));
    EXPECT_EQ(8u, line.size() - checksum - 2);
    std::string outcome;
    AppendOutcomeRecord(outcome, true, 0x1F);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(0u, outcome.rfind("O\tok\t1f\t", 0)) << outcome;
}

TEST(JournalNameEscaping, FieldsNoWriterMakesAreRefused) {
    // The reader is as strict as the writer: a name has one written form, so a needless escape is
    // refused just like a broken one. That way the same name can never stand in a journal under
    // two spellings.
    const char* const refused[] = {
        "a\\",           // a backslash at the end
        "a\\q",          // an escape that does not exist
        "\\x4",          // cut short
        "\\x41",         // a printable character needs no escape
        "\\u0041",       // nor does anything that is not a surrogate
        "\\uD83",        // cut short
        "a\x01z",        // a raw control character
        "\xC3",          // UTF-8 cut short
        "\xED\xA0\x80",  // an encoded surrogate
    };
    for (const char* field : refused) {
        vstring name;
        EXPECT_FALSE(UnescapeName(field, name)) << field;
    }
}

// A journal of two passes, every kind of record in it.
std::string TwoPassJournal() {
    // Thirteen lines, and several tests find a record by its place among them: with LineEnds,
    // ends[k] is where line k + 1 starts, counted from 0. So ends[4] is the start of pass 1's
    // second intent, ends[7] of pass 2's first record and ends[9] of the undo's intent. Adding or
    // moving a record here shifts those indexes.
    std::string bytes;
    AppendHeaderRecord(bytes);
    AppendPassRecord(bytes, 1, 1000, PassKind::kReplace, 0);
    AppendDirectoryRecord(bytes, FromUtf8("/d/"));
    AppendIntentRecord(bytes, {1, 10}, FromUtf8("a"), FromUtf8("b"));
    AppendOutcomeRecord(bytes, true);
    AppendIntentRecord(bytes, {1, 11}, FromUtf8("c"), FromUtf8("d"));
    AppendOutcomeRecord(bytes, false);
    AppendEndRecord(bytes, 1);
    AppendPassRecord(bytes, 2, 2000, PassKind::kUndo, 1);
    AppendDirectoryRecord(bytes, FromUtf8("/d/"));
    AppendIntentRecord(bytes, {1, 10}, FromUtf8("b"), FromUtf8("a"));
    AppendOutcomeRecord(bytes, true);
    AppendEndRecord(bytes, 2);
    return bytes;
}

TEST(JournalParsing, AWholeJournalGivesEveryRecord) {
    const JournalContents contents = ParseJournal(TwoPassJournal());
    EXPECT_FALSE(contents.damagedTail);
    EXPECT_FALSE(contents.foreign);
    ASSERT_EQ(contents.passes.size(), 2u);
    const JournalPass& first = contents.passes[0];
    EXPECT_EQ(first.id, 1u);
    EXPECT_EQ(first.time, 1000);
    EXPECT_EQ(first.kind, PassKind::kReplace);
    EXPECT_TRUE(first.ended);
    ASSERT_EQ(first.intents.size(), 2u);
    EXPECT_EQ(ToUtf8(first.DirectoryOf(first.intents[1])), "/d/");
    EXPECT_EQ(ToUtf8(first.intents[1].oldName), "c");
    EXPECT_EQ(ToUtf8(first.intents[1].newName), "d");
    // The intent's identity and its outcome come from two different records; the parser joins an
    // outcome to the intent before it.
    EXPECT_TRUE(first.intents[1].identity == (FileId{1, 11}));
    EXPECT_EQ(first.intents[0].outcome, IntentOutcome::kRenamed);
    EXPECT_EQ(first.intents[1].outcome, IntentOutcome::kFailed);
    EXPECT_EQ(contents.passes[1].kind, PassKind::kUndo);
    EXPECT_EQ(contents.passes[1].target, 1u);
}

// The byte offsets at which the lines of bytes end (one past each LF).
std::vector<std::size_t> LineEnds(const std::string& bytes) {
    // Names are written with their line feeds escaped, so each raw LF in a journal is the end of a
    // record.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') ends.push_back(i + 1);
    }
    return ends;
}

TEST(JournalParsing, ATruncatedJournalIsReadUpToItsLastWholeRecord) {
    const std::string whole = TwoPassJournal();
    const std::vector<std::size_t> ends = LineEnds(whole);
    // Cuts after each byte but the last, so a cut falls at each place within a record as well as
    // exactly between two of them.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        const JournalContents contents = ParseJournal(whole.substr(0, cut));
        // The expected length is the last line end that is not beyond the cut, or 0 while the
        // header itself is incomplete. A cut exactly on a line end loses nothing half-written and
        // is therefore no damage, although the pass may lack its end record.
        std::size_t expected = 0;
        for (const std::size_t end : ends) {
            if (end <= cut) expected = end;
        }
        EXPECT_EQ(contents.validBytes, expected) << "cut at " << cut;
        EXPECT_EQ(contents.damagedTail, expected != cut) << "cut at " << cut;
        EXPECT_FALSE(contents.foreign) << "cut at " << cut;
    }
}

// The second field is a tail to append in one test, but the complete bytes to read in the test of
// a pass that is no longer there.
struct DamageCase {
    const char* what;
    std::string tail;
};

TEST(JournalParsing, GarbageAfterTheLastWholeRecordIsLeftOut) {
    const std::string whole = TwoPassJournal();
    std::string wrongChecksum;
    AppendOutcomeRecord(wrongChecksum, true);
    // The last byte is the LF and the one before it the final checksum digit. Flipping its lowest
    // bit always gives another character, so the checksum no longer fits while the line keeps its
    // shape.
    wrongChecksum[wrongChecksum.size() - 2] ^= 1;
    std::string secondEnd;
    // A well-formed record with a right checksum can still be refused for its place. This one, the
    // directory and the older pass number all break the order of records: pass 2 has already
    // ended, nothing may follow outside a pass, and pass numbers must grow.
    AppendEndRecord(secondEnd, 2);
    std::string intentWithoutPass;
    AppendDirectoryRecord(intentWithoutPass, FromUtf8("/d/"));
    std::string olderPassNumber;
    AppendPassRecord(olderPassNumber, 2, 3000, PassKind::kApply, 0);
    const DamageCase cases[] = {
        {"text", "garbage\n"},
        {"zero bytes", std::string(64, '\0')},
        {"a record with a wrong checksum", wrongChecksum},
        {"a second end of the same pass", secondEnd},
        {"a directory after the pass's end", intentWithoutPass},
        {"a pass number that does not grow", olderPassNumber},
        {"half a line", "P\t3\t30"},
    };
    for (const DamageCase& c : cases) {
        const JournalContents contents = ParseJournal(whole + c.tail);
        // Whatever the tail holds, the valid length stops exactly at the old end, which is where a
        // later write could go on.
        EXPECT_EQ(contents.validBytes, whole.size()) << c.what;
        EXPECT_TRUE(contents.damagedTail) << c.what;
        EXPECT_EQ(contents.passes.size(), 2u) << c.what;
    }
}

TEST(JournalParsing, AByteChangedInARecordEndsTheJournalBeforeThatRecord) {
    const std::string whole = TwoPassJournal();
    const std::vector<std::size_t> ends = LineEnds(whole);
    // The third intent record of the file: the undo's.
    const std::size_t lineStart = ends[9];
    std::string damaged = whole;
    // The line starts with I, TAB, 1, TAB, so offset 3 is the TAB after the volume; 0x09 ^ 0x20
    // makes it 0x29, a closing parenthesis. No line feed is added or removed, so the line itself
    // stays in one piece.
    damaged[lineStart + 3] ^= 0x20;
    const JournalContents contents = ParseJournal(damaged);
    EXPECT_EQ(contents.validBytes, lineStart);
    ASSERT_EQ(contents.passes.size(), 2u);
    // The second pass is kept, since its own record and its directory come before the damage, but
    // it has neither an intent nor an end.
    EXPECT_TRUE(contents.passes[1].intents.empty());
    EXPECT_FALSE(contents.passes[1].ended);
}

// The journal of TwoPassJournal cut at every byte and followed by damage.
std::vector<std::string> DamagedJournals() {
    const std::string whole = TwoPassJournal();
    std::vector<std::string> journals;
    // The upper limit is included, so the last of these is the undamaged journal, and the tests
    // that use this list cover the good case too.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) journals.push_back(whole.substr(0, cut));
    for (const char* tail : {"garbage\n", "P\t3\t30"}) journals.push_back(whole + tail);
    std::string flipped = whole;
    flipped[LineEnds(whole)[9] + 3] ^= 0x20;
    journals.push_back(flipped);
    journals.push_back("my notes\n");
    return journals;
}

TEST(JournalParsing, ReadingOnlyThePassesFindsTheSamePassesAndDamage) {
    for (const std::string& bytes : DamagedJournals()) {
        const JournalContents full = ParseJournal(bytes);
        // The short reading leaves out the intents and directories but must check as much as the
        // full one, or the two would disagree about where the journal ends. The begin and end it
        // gives for a pass are what the later functions use to find that pass's records.
        const JournalContents summary = ParseJournal(bytes, JournalDetail::kPasses);
        EXPECT_EQ(summary.validBytes, full.validBytes) << bytes;
        EXPECT_EQ(summary.damagedTail, full.damagedTail) << bytes;
        EXPECT_EQ(summary.foreign, full.foreign) << bytes;
        ASSERT_EQ(summary.passes.size(), full.passes.size()) << bytes;
        for (std::size_t p = 0; p < full.passes.size(); ++p) {
            const JournalPass& a = summary.passes[p];
            const JournalPass& b = full.passes[p];
            EXPECT_EQ(a.id, b.id) << bytes;
            EXPECT_EQ(a.time, b.time) << bytes;
            EXPECT_EQ(a.kind, b.kind) << bytes;
            EXPECT_EQ(a.target, b.target) << bytes;
            EXPECT_EQ(a.ended, b.ended) << bytes;
            EXPECT_EQ(a.begin, b.begin) << bytes;
            EXPECT_EQ(a.end, b.end) << bytes;
            EXPECT_EQ(a.intents.size(), 0u) << bytes;
            EXPECT_EQ(a.directories.size(), 0u) << bytes;
        }
    }
}

// An intent as one line of text, its directory included.
std::string Described(const JournalPass& pass, const JournalIntent& intent) {
    // The directory is looked up through the pass because an intent does not hold its text. Two
    // readings may number their directories differently and still give the same line here.
    return ToUtf8(pass.DirectoryOf(intent)) + "|" + ToUtf8(intent.oldName) + ">" +
           ToUtf8(intent.newName) + "|" + std::to_string(intent.identity.volume) + ":" +
           std::to_string(intent.identity.file) + ":" + std::to_string(intent.identity.birth) +
           "|" + std::to_string(static_cast<int>(intent.outcome));
}

std::vector<std::string> DescribedIntents(const JournalPass& pass) {
    std::vector<std::string> lines;
    for (const JournalIntent& intent : pass.intents) lines.push_back(Described(pass, intent));
    return lines;
}

TEST(JournalParsing, APassesIntentsAreReadFromItsRecordsAlone) {
    for (const std::string& bytes : DamagedJournals()) {
        const JournalContents full = ParseJournal(bytes);
        JournalContents summary = ParseJournal(bytes, JournalDetail::kPasses);
        for (std::size_t p = 0; p < summary.passes.size(); ++p) {
            JournalPass& pass = summary.passes[p];
            // Fills in the intents that the short reading left out, using the byte range stored in
            // the pass. The bytes must be the ones the pass was found in.
            ASSERT_TRUE(ParsePassIntents(bytes, pass)) << bytes;
            EXPECT_EQ(DescribedIntents(pass), DescribedIntents(full.passes[p])) << bytes;
        }
    }
}

TEST(JournalParsing, TheIntentsUnderOneDirectoryRecordShareItsDirectory) {
    // The pass is copied out before the temporary journal goes away. Its offsets still fit the
    // next call, because TwoPassJournal builds the same bytes each time.
    JournalPass first = ParseJournal(TwoPassJournal(), JournalDetail::kPasses).passes.front();
    ASSERT_TRUE(ParsePassIntents(TwoPassJournal(), first));
    ASSERT_EQ(first.intents.size(), 2u);
    EXPECT_EQ(first.directories.size(), 1u);
    // The two values are places in the pass's list of directories; being equal, they point to its
    // single entry.
    EXPECT_EQ(first.intents[0].directory, first.intents[1].directory);
}

TEST(JournalParsing, APassIsNotReadFromBytesThatNoLongerHoldIt) {
    const std::string whole = TwoPassJournal();
    const JournalPass undo = ParseJournal(whole, JournalDetail::kPasses).passes[1];
    std::string changedByte = whole;
    // Counted back from the end, the LF, eight checksum digits and their TAB take ten bytes, so
    // the twelfth lies in the part that the checksum covers.
    changedByte[undo.end - 12] ^= 0x20;
    // The same records, but pass 3 where pass 2 was.
    const std::vector<std::size_t> ends = LineEnds(whole);
    std::string otherPass = whole.substr(0, undo.begin);
    AppendPassRecord(otherPass, 3, 2000, PassKind::kUndo, 1);
    const std::size_t passEnd =
        ends[std::distance(ends.begin(), std::find(ends.begin(), ends.end(), undo.begin)) + 1];
    // Takes over the directory, intent and outcome records unchanged, from the end of the old pass
    // record to the last line end but one. Only the old end record is left off, as the next line
    // writes one for pass 3.
    otherPass.append(whole.substr(passEnd, ends[ends.size() - 2] - passEnd));
    AppendEndRecord(otherPass, 3);
    // Both numbers have one digit, so each record keeps its length. With equal sizes the refusal
    // must come from what the records say, not from a range that no longer fits.
    ASSERT_EQ(otherPass.size(), whole.size());
    const DamageCase cases[] = {
        {"cut short", whole.substr(0, undo.end - 1)},
        {"a byte changed", changedByte},
        {"another pass there", otherPass},
        {"nothing", ""},
    };
    for (const DamageCase& c : cases) {
        // A fresh copy for each case, since the call may change the pass it is given. After a
        // refusal it must hold no intents, not even those read before the mismatch.
        JournalPass pass = undo;
        EXPECT_FALSE(ParsePassIntents(c.tail, pass)) << c.what;
        EXPECT_EQ(pass.intents.size(), 0u) << c.what;
    }
}

// Collects what a reading of a pass's records tells, each intent described
// as DescribedIntents does, and where each I record starts.
class CToldRecords : public CPassRecordSink {
  public:
    // Directories and intents are told in the order of the file, so the directory kept here
    // applies to the intents that follow until another is told.
    void Directory(const vstring& directory, std::size_t) override { directory_ = directory; }
    void Intent(const JournalIntent& intent, std::size_t at) override {
        // Described looks the directory up in a pass, so a pass with this one directory is made
        // for it. The copied intent's index has to become 0, the only entry there is.
        JournalPass described;
        described.directories.push_back(directory_);
        JournalIntent copy = intent;
        copy.directory = 0;
        lines.push_back(Described(described, copy) + "|" + std::to_string(intent.change));
        places.push_back(at);
    }
    std::vector<std::string> lines;
    std::vector<std::size_t> places;

  private:
    vstring directory_;
};

// DescribedIntents with the change time of each outcome.
std::vector<std::string> DescribedWithChange(const JournalPass& pass) {
    std::vector<std::string> lines;
    for (const JournalIntent& intent : pass.intents) {
        lines.push_back(Described(pass, intent) + "|" + std::to_string(intent.change));
    }
    return lines;
}

// One pass over two directories, the first named again after the second,
// with a rename that has a change time and one killed before its outcome.
std::string PassOverTwoDirectories() {
    // The pass has no end record and its last intent no outcome, as a killed run leaves them. The
    // first directory comes back after the second, so a sink that ignored the later directory
    // records would report the wrong one.
    std::string bytes;
    AppendHeaderRecord(bytes);
    AppendPassRecord(bytes, 1, 1000, PassKind::kApply, 0);
    AppendDirectoryRecord(bytes, FromUtf8("/one/"));
    AppendIntentRecord(bytes, {1, 10}, FromUtf8("a"), FromUtf8("t"));
    AppendOutcomeRecord(bytes, true, 0x5A);
    AppendDirectoryRecord(bytes, FromUtf8("/two/"));
    AppendIntentRecord(bytes, {1, 11}, FromUtf8("b"), FromUtf8("c"));
    AppendOutcomeRecord(bytes, false);
    AppendDirectoryRecord(bytes, FromUtf8("/one/"));
    AppendIntentRecord(bytes, {1, 10}, FromUtf8("t"), FromUtf8("A"));
    return bytes;
}

TEST(JournalParsing, APassReadAsItComesTellsWhatAWholeReadingKeeps) {
    std::vector<std::string> journals = DamagedJournals();
    journals.push_back(PassOverTwoDirectories());
    for (const std::string& bytes : journals) {
        // The loop may run over a member of the temporary directly: binding that member keeps the
        // whole result alive until the loop ends. It would not if the list came out of a function
        // call on the temporary.
        for (const JournalPass& summary : ParseJournal(bytes, JournalDetail::kPasses).passes) {
            JournalPass whole = summary;
            ASSERT_TRUE(ParsePassIntents(bytes, whole)) << bytes;
            CToldRecords told;
            ASSERT_TRUE(ReadPassRecords(bytes, summary, told)) << bytes;
            EXPECT_EQ(told.lines, DescribedWithChange(whole)) << bytes;
            // Each intent is read back alone where its record starts.
            ASSERT_EQ(told.places.size(), whole.intents.size()) << bytes;
            for (std::size_t k = 0; k < told.places.size(); ++k) {
                JournalIntent again;
                ASSERT_TRUE(ReadIntentAt(bytes, told.places[k], again)) << bytes;
                // A single record does not tell its directory, so that is filled in from the full
                // reading. The outcome and the change time are compared as they come, which means
                // that ReadIntentAt has to take them from the record after the intent.
                again.directory = whole.intents[k].directory;
                EXPECT_EQ(Described(whole, again) + "|" + std::to_string(again.change),
                          DescribedWithChange(whole)[k])
                    << bytes;
            }
        }
    }
}

TEST(JournalParsing, APassIsNotReadAsItComesFromBytesThatNoLongerHoldIt) {
    const std::string whole = PassOverTwoDirectories();
    const JournalPass pass = ParseJournal(whole, JournalDetail::kPasses).passes.front();
    std::string changedByte = whole;
    changedByte[pass.end - 12] ^= 0x20;
    for (const std::string& bytes : {whole.substr(0, pass.end - 1), changedByte, std::string()}) {
        CToldRecords told;
        // Only the answer is checked here, not what the sink was told before it. A caller should
        // act on told records only once the answer is true.
        EXPECT_FALSE(ReadPassRecords(bytes, pass, told)) << bytes;
    }
}

TEST(JournalParsing, APassesIntentsAreWalkedLastFirst) {
    for (const std::string& bytes : {PassOverTwoDirectories(), TwoPassJournal()}) {
        for (const JournalPass& pass : ParseJournal(bytes, JournalDetail::kPasses).passes) {
            CToldRecords told;
            ASSERT_TRUE(ReadPassRecords(bytes, pass, told));
            std::vector<std::size_t> walked;
            // Each search ends where the last found intent starts, so that one is not found again
            // and the walk moves towards the pass's beginning. npos means that no intent is left,
            // which stops the loop.
            for (std::size_t at = PreviousIntentAt(bytes, pass.begin, pass.end);
                 at != std::string::npos; at = PreviousIntentAt(bytes, pass.begin, at)) {
                walked.push_back(at);
            }
            // The walk goes backwards and the sink was told forwards, so one of the two must be
            // turned round before they can be compared.
            std::reverse(walked.begin(), walked.end());
            EXPECT_EQ(walked, told.places) << bytes;
        }
    }
}

TEST(JournalParsing, NoIntentIsReadWhereNoIntentRecordStarts) {
    const std::string bytes = PassOverTwoDirectories();
    const JournalPass pass = ParseJournal(bytes, JournalDetail::kPasses).passes.front();
    JournalIntent intent;
    // The pass record, the middle of an intent record, and the end.
    for (const std::size_t at : {pass.begin, bytes.find("\tt\t"), bytes.size()}) {
        EXPECT_FALSE(ReadIntentAt(bytes, at, intent)) << at;
    }
}

TEST(JournalParsing, AFileThatIsNoJournalIsForeign) {
    EXPECT_TRUE(ParseJournal("my notes\n").foreign);
    // This line begins with the journal's own word but is complete and still not the header that
    // the parser expects. That makes it foreign, whereas an unfinished piece of the right header
    // is not.
    EXPECT_TRUE(ParseJournal("vexal-journal\t2\t00000000\n").foreign);
    EXPECT_FALSE(ParseJournal("").foreign);
    // A first write cut short is still a journal's start.
    EXPECT_FALSE(ParseJournal("vexal-jour").foreign);
}

// A run killed after it made room for its records but before its first
// write leaves only zeros: the next run must still use the journal, and the
// zeros are no damage to report.
TEST(JournalParsing, AJournalOfZerosAloneIsAnEmptyJournal) {
    const JournalContents contents = ParseJournal(std::string(4096, '\0'));
    EXPECT_FALSE(contents.foreign);
    // The two flags answer different questions. damagedTail says that the bytes go on beyond the
    // valid ones, here 4096 against 0; damage.found says whether there is a loss worth reporting,
    // which zeros alone are not.
    EXPECT_TRUE(contents.damagedTail);
    EXPECT_FALSE(contents.damage.found);
    EXPECT_EQ(0u, contents.validBytes);
    // A header cut short before the zeros is a write cut short: damage, but
    // still a journal.
    EXPECT_FALSE(ParseJournal(std::string("vexal-jour") + std::string(100, '\0')).foreign);
}

// --- The room a pass makes for its records ---------------------------------------

// Names and directories of the list's longest (kMaxPath - 1 units), each
// made of one unit again and again: one case for every way a unit is written.
std::vector<NameCase> LongestTexts() {
    // One unit takes 1 byte as ASCII, 2 as a named escape, 3 as this UTF-8 character, 4 as another
    // control character and 6 as a lone surrogate, while a pair takes 4 for its two units. The
    // last case is therefore the widest.
    const std::size_t longest = kMaxPath - 1;
    return {
        {"ASCII", vstring(longest, 'a')},
        {"three UTF-8 bytes", vstring(longest, vchar{0x5199})},
        {"surrogate pairs",
         [&] {
             // Adds whole pairs only. If the longest length is odd, the text stays one unit short
             // instead of ending in half a pair, which would be written as an escape.
             vstring pairs;
             while (pairs.size() + 2 <= longest) pairs += Units({0xD83D, 0xDCF7});
             return pairs;
         }()},
        {"named escapes", vstring(longest, '\t')},
        {"other control characters", vstring(longest, vchar{0x01})},
        {"lone surrogates", vstring(longest, vchar{0xDCF7})},
    };
}

TEST(JournalRecordBounds, NoRecordOfTheListsNamesOutgrowsItsBound) {
    // All bits set gives sixteen hexadecimal digits, the most that a 64-bit field can need.
    constexpr uint64_t kLargest = ~uint64_t{0};
    std::size_t widestDirectory = 0;
    std::size_t widestIntent = 0;
    for (const NameCase& c : LongestTexts()) {
        std::string directory;
        AppendDirectoryRecord(directory, c.name);
        EXPECT_LE(directory.size(), DirectoryRecordBound()) << c.what;
        widestDirectory = std::max(widestDirectory, directory.size());
        // Both outcomes are measured because their lengths differ: a failure has the longer word
        // but no change time, while ok is followed by up to sixteen digits and so gives the wider
        // line.
        for (const bool renamed : {true, false}) {
            std::string intent;
            AppendIntentRecord(intent, FileId{kLargest, kLargest, kLargest}, c.name, c.name);
            // A rename's outcome carries the change time where the file
            // system keeps no birth time.
            AppendOutcomeRecord(intent, renamed, renamed ? kLargest : 0);
            EXPECT_LE(intent.size(), IntentRecordsBound()) << c.what;
            widestIntent = std::max(widestIntent, intent.size());
        }
    }
    // The widest of them reaches the bound: it is no guess from above.
    EXPECT_EQ(widestDirectory, DirectoryRecordBound());
    EXPECT_EQ(widestIntent, IntentRecordsBound());
}

TEST(JournalRecordBounds, ThePassRecordsOfEveryKindFitTheirBound) {
    constexpr uint64_t kLargest = ~uint64_t{0};
    // The kinds need not take equal room in the record, so each is tried, with the largest numbers
    // and the most negative time, whose sign adds to its length. Unlike the two bounds above, this
    // one need not be reached.
    for (const PassKind kind :
         {PassKind::kReplace, PassKind::kOperations, PassKind::kApply, PassKind::kUndo}) {
        std::string frame;
        AppendHeaderRecord(frame);
        AppendPassRecord(frame, kLargest, std::numeric_limits<int64_t>::min(), kind, kLargest);
        AppendEndRecord(frame, kLargest);
        EXPECT_LE(frame.size(), PassFrameBound()) << static_cast<int>(kind);
    }
}

// A journal whose one pass has not ended: header, pass, directory, intent.
std::string OpenPassJournal() {
    // The last record is an intent without an outcome, so a test can append one outcome line and
    // see how it is taken.
    std::string bytes;
    AppendHeaderRecord(bytes);
    AppendPassRecord(bytes, 1, 1000, PassKind::kReplace, 0);
    AppendDirectoryRecord(bytes, FromUtf8("/d/"));
    AppendIntentRecord(bytes, {1, 10}, FromUtf8("a"), FromUtf8("b"));
    return bytes;
}

TEST(JournalParsing, ASecondOutcomeOfOneIntentEndsTheJournalBeforeIt) {
    std::string bytes = OpenPassJournal();
    AppendOutcomeRecord(bytes, true);
    const std::size_t whole = bytes.size();
    AppendOutcomeRecord(bytes, false);
    const JournalContents contents = ParseJournal(bytes);
    // The first outcome stands. The second, though well formed, is left out of the valid bytes
    // instead of replacing it.
    EXPECT_EQ(contents.validBytes, whole);
    EXPECT_TRUE(contents.damage.found);
    ASSERT_EQ(contents.passes.size(), 1u);
    ASSERT_EQ(contents.passes[0].intents.size(), 1u);
    EXPECT_EQ(contents.passes[0].intents[0].outcome, IntentOutcome::kRenamed);
}

// An outcome line of the given fields with its right checksum (FNV-1a 32 of
// the line before its last TAB), whether a writer would make it or not.
std::string OutcomeLine(const std::vector<std::string>& fields) {
    // For the fields ok and abc the body is O, ok and abc with a TAB between them; the checksum
    // covers exactly this and follows after one more TAB. It is worked out here without the
    // journal's own code, so a mistake in that code cannot hide itself.
    std::string body = "O";
    for (const std::string& field : fields) body += "\t" + field;
    uint32_t hash = 2166136261u;
    for (const char c : body) {
        // A plain char may be signed; without the cast a byte above 0x7F would be sign-extended
        // and change the upper bits of the hash as well. The multiplication below relies on
        // uint32_t wrapping round.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Eight digits and the terminating NUL.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return body + "\t" + digits + "\n";
}

struct OutcomeCase {
    std::vector<std::string> fields;
    bool read;
    IntentOutcome outcome;
    uint64_t change;
};

TEST(JournalParsing, AnOutcomeIsReadWithTheChangeTimeOfARenameThatHappened) {
    // The checksum is right in all rows, so a refusal can only come from the fields. A change time
    // belongs to ok alone, must be hexadecimal and is not written when it is 0, and no field may
    // follow it.
    const OutcomeCase cases[] = {
        {{"ok"}, true, IntentOutcome::kRenamed, 0},
        {{"failed"}, true, IntentOutcome::kFailed, 0},
        {{"ok", "17a2b3c4d5e6f708"}, true, IntentOutcome::kRenamed, 0x17a2b3c4d5e6f708u},
        // What no writer makes.
        {{"failed", "5"}, false, IntentOutcome::kUnknown, 0},
        {{"ok", "0"}, false, IntentOutcome::kUnknown, 0},
        {{"ok", ""}, false, IntentOutcome::kUnknown, 0},
        {{"ok", "12g"}, false, IntentOutcome::kUnknown, 0},
        {{"ok", "1", "2"}, false, IntentOutcome::kUnknown, 0},
        {{"done"}, false, IntentOutcome::kUnknown, 0},
    };
    for (const OutcomeCase& c : cases) {
        const std::string line = OutcomeLine(c.fields);
        SCOPED_TRACE(line);
        const std::string bytes = OpenPassJournal() + line;
        const JournalContents contents = ParseJournal(bytes);
        // A refused line is left out whole: the valid bytes end before it and the intent stays as
        // if no outcome had been written.
        EXPECT_EQ(contents.validBytes, c.read ? bytes.size() : bytes.size() - line.size());
        ASSERT_EQ(contents.passes.size(), 1u);
        ASSERT_EQ(contents.passes[0].intents.size(), 1u);
        EXPECT_EQ(contents.passes[0].intents[0].outcome, c.outcome);
        EXPECT_EQ(contents.passes[0].intents[0].change, c.change);
    }
}

TEST(JournalParsing, TheWriterPutsTheChangeTimeOnlyIntoTheRecordOfARename) {
    std::string written;
    AppendOutcomeRecord(written, true, 0xabc);
    EXPECT_EQ(written, OutcomeLine({"ok", "abc"}));
    written.clear();
    // A change time of 0 means that there is none, so the field is left out; writing it as 0 would
    // make a line that the parser refuses.
    AppendOutcomeRecord(written, true, 0);
    EXPECT_EQ(written, OutcomeLine({"ok"}));
    written.clear();
    AppendOutcomeRecord(written, false, 0xabc);
    EXPECT_EQ(written, OutcomeLine({"failed"}));
}

// lostPasses and lostRenames count the pass and intent lines from the damage onwards, a broken
// line included if its start can still be told. cutPass is the number of the pass that was open
// where the damage begins, or 0 if none was.
struct TailCase {
    const char* what;
    std::string bytes;
    bool found;
    std::size_t lostPasses;
    std::size_t lostRenames;
    uint64_t cutPass;
};

TEST(JournalParsing, TheDamagedEndIsCountedByThePassesAndRenamesAfterIt) {
    const std::string whole = TwoPassJournal();
    const std::vector<std::size_t> ends = LineEnds(whole);
    // The second intent of pass 1 (line 6) with a byte changed: pass 2 and
    // its intent follow it.
    std::string flipped = whole;
    // Two renames are lost, this intent and the one in pass 2. Pass 2 is the one lost pass, and
    // pass 1, still open at this point, is the one cut.
    flipped[ends[4] + 3] ^= 0x20;
    const TailCase cases[] = {
        {"whole", whole, false, 0, 0, 0},
        {"NUL bytes after the records, as a killed run leaves them", whole + std::string(100, '\0'),
         false, 0, 0, 0},
        {"garbage after the end of the last pass", whole + "garbage\n", true, 0, 0, 0},
        {"cut in the middle of the undo's intent", whole.substr(0, ends[9] + 4), true, 0, 1, 2},
        {"cut in half a pass record, NUL bytes after it",
         whole.substr(0, ends[7] + 3) + std::string(10, '\0'), true, 1, 0, 0},
        {"a changed byte in the first pass", flipped, true, 1, 2, 1},
        {"a header cut short", whole.substr(0, 5), true, 0, 0, 0},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalContents contents = ParseJournal(c.bytes);
        EXPECT_EQ(contents.damage.found, c.found);
        EXPECT_EQ(contents.damage.lostPasses, c.lostPasses);
        EXPECT_EQ(contents.damage.lostRenames, c.lostRenames);
        EXPECT_EQ(contents.damage.cutPass, c.cutPass);
        if (c.found) {
            // The damage begins right where the valid bytes end. The place is only checked when
            // damage was found, since otherwise it has nothing to point to.
            EXPECT_EQ(contents.damage.at, contents.validBytes);
        }
    }
}

}  // namespace
