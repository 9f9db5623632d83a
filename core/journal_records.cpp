#include "core/journal_records.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "core/utf8.h"

namespace {

constexpr std::string_view kHeaderTag = "vexal-journal";
// IsHeader compares this exactly, so a journal whose header carries another version is reported as
// foreign.
constexpr std::string_view kFormatVersion = "1";
constexpr char kFieldSeparator = '\t';
constexpr char kLineEnd = '\n';
constexpr std::size_t kChecksumDigits = 8;
constexpr const char kHexDigits[] = "0123456789abcdef";

constexpr std::string_view kOutcomeRenamed = "ok";
constexpr std::string_view kOutcomeFailed = "failed";

struct KindName {
    PassKind kind;
    std::string_view name;
};

constexpr KindName kKindNames[] = {
    {PassKind::kReplace, "replace"}, {PassKind::kOperations, "ops"}, {PassKind::kApply, "apply"},
    {PassKind::kUndo, "undo"},       {PassKind::kRegex, "regex"},
};

// The one-letter tags of the records.
namespace Tag {
constexpr std::string_view kPass = "P";
constexpr std::string_view kDirectory = "D";
constexpr std::string_view kIntent = "I";
constexpr std::string_view kOutcome = "O";
constexpr std::string_view kEnd = "E";
}  // namespace Tag

// The control characters with an escape of their own.
struct NamedEscape {
    vchar unit;
    char letter;
};
// Tab and line feed separate fields and lines, and the backslash starts an escape, so none of them
// may stand raw in a name.
constexpr NamedEscape kNamedEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};
constexpr vchar kDelete = 0x7F;
constexpr vchar kFirstPrintable = 0x20;

constexpr uint32_t kChecksumStart = 2166136261u;  // FNV-1a's offset basis

// The checksum of bytes that follow bytes whose checksum was `hash`.
uint32_t ChecksumOn(uint32_t hash, std::string_view bytes) {
    constexpr uint32_t kPrime = 16777619u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

uint32_t Checksum(std::string_view bytes) { return ChecksumOn(kChecksumStart, bytes); }

// The digits are made from the last one back in a buffer and appended at
// once: every intent writes four hexadecimal numbers.
void AppendHex(std::string& out, uint64_t value, std::size_t minimumDigits) {
    constexpr std::size_t kMostDigits = 16;
    char digits[kMostDigits];
    std::size_t first = kMostDigits;
    do {
        digits[--first] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (kMostDigits - first < minimumDigits && first > 0) digits[--first] = '0';
    out.append(digits + first, kMostDigits - first);
}

template <typename Number>
void AppendDecimal(std::string& out, Number value) {
    // Enough for the 20 characters of the largest unsigned or the smallest signed 64-bit number,
    // so to_chars cannot run out of room.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(digits, result.ptr);
}

// Starts a line; FinishLine adds its checksum and the LF.
std::size_t StartLine(std::string& out, std::string_view tag) {
    // An offset, because out may already hold earlier records and may move in memory as it grows.
    const std::size_t start = out.size();
    out += tag;
    return start;
}

// Ends the line whose bytes from `from` on follow bytes whose checksum was
// `sum`.
void FinishLineOn(std::string& out, uint32_t sum, std::size_t from) {
    sum = ChecksumOn(sum, std::string_view(out).substr(from));
    out += kFieldSeparator;
    AppendHex(out, sum, kChecksumDigits);
    out += kLineEnd;
}

void FinishLine(std::string& out, std::size_t start) {
    // Taken before the last separator is added, so the sum covers the tag and the fields but not
    // the tab in front of the digits. CheckedFields cuts the line at the same place.
    const uint32_t sum = Checksum(std::string_view(out).substr(start));
    out += kFieldSeparator;
    AppendHex(out, sum, kChecksumDigits);
    out += kLineEnd;
}

void AppendField(std::string& out, std::string_view field) {
    out += kFieldSeparator;
    out += field;
}

bool AppendNamedEscape(std::string& out, vchar unit) {
    for (const NamedEscape& escape : kNamedEscapes) {
        if (escape.unit == unit) {
            out += '\\';
            out += escape.letter;
            return true;
        }
    }
    return false;
}

// The fields of one line, held without an allocation: a journal of a million
// renames has two million lines to read at every opening.
class CFields {
  public:
    // No record has more fields; a line with more is no record.
    static constexpr std::size_t kMost = 6;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t i) const { return fields_[i]; }
    // Past kMost the line only counts one field more, which no record has.
    void Add(std::string_view field) {
        if (count_ < kMost) fields_[count_] = field;
        if (count_ <= kMost) ++count_;
    }

  private:
    std::string_view fields_[kMost];
    std::size_t count_ = 0;
};

CFields SplitFields(std::string_view line) {
    CFields fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find(kFieldSeparator, start);
        if (tab == std::string_view::npos) {
            fields.Add(line.substr(start));
            return fields;
        }
        fields.Add(line.substr(start, tab - start));
        start = tab + 1;
    }
}

template <typename Number>
bool ParseNumber(std::string_view field, Number& value, int base) {
    if (field.empty()) return false;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value, base);
    // The whole field has to be used up: 12x is refused, as is a number too large for its type. In
    // the first case value has already been changed, so callers must not use it after false.
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

bool ParseKind(std::string_view field, PassKind& kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.name == field) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

std::string_view KindNameOf(PassKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    // A kind without an entry is written under the first name in the table, so a new kind needs
    // its own entry to be read back as itself.
    return kKindNames[0].name;
}

bool HexValue(char c, unsigned& value) {
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else {
        return false;
    }
    return true;
}

bool ReadHexUnits(std::string_view field, std::size_t pos, std::size_t digits, unsigned& value) {
    // Checked before any digit is read, so an escape cut off at the end of the field is refused.
    // For the digits 1f the loop gives 1 * 16 + 15 = 31.
    if (pos + digits > field.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        unsigned digit = 0;
        if (!HexValue(field[pos + i], digit)) return false;
        value = value * 16 + digit;
    }
    return true;
}

// Shared by both directions: AppendEscapedName escapes these units, and UnescapeName refuses a
// field that holds one raw.
bool MustBeEscaped(vchar unit) { return unit < kFirstPrintable || unit == kDelete; }

// Reads the escape that starts with the backslash at field[pos]; advances pos.
bool ReadEscape(std::string_view field, std::size_t& pos, vstring& name) {
    // A backslash at the very end has no letter after it. On each refusal pos stays where it was.
    if (pos + 1 >= field.size()) return false;
    const char letter = field[pos + 1];
    for (const NamedEscape& escape : kNamedEscapes) {
        if (escape.letter == letter) {
            name += escape.unit;
            pos += 2;
            return true;
        }
    }
    constexpr std::size_t kByteDigits = 2;
    constexpr std::size_t kUnitDigits = 4;
    unsigned value = 0;
    // This form is accepted only for control characters: \x1b is read, while \x41 is refused
    // because a capital A is written as itself.
    if (letter == 'x' && ReadHexUnits(field, pos + 2, kByteDigits, value) &&
        MustBeEscaped(static_cast<vchar>(value))) {
        name += static_cast<vchar>(value);
        pos += 2 + kByteDigits;
        return true;
    }
    if (letter == 'u' && ReadHexUnits(field, pos + 2, kUnitDigits, value) &&
        (IsHighSurrogate(static_cast<vchar>(value)) || IsLowSurrogate(static_cast<vchar>(value)))) {
        name += static_cast<vchar>(value);
        pos += 2 + kUnitDigits;
        return true;
    }
    return false;
}

// The identity and names of an I record's fields.
bool ParseIntentFields(const CFields& fields, JournalIntent& intent) {
    constexpr std::size_t kIntentFields = 6;
    return fields.size() == kIntentFields && ParseNumber(fields[1], intent.identity.volume, 16) &&
           ParseNumber(fields[2], intent.identity.file, 16) &&
           ParseNumber(fields[3], intent.identity.birth, 16) &&
           UnescapeName(fields[4], intent.oldName) && UnescapeName(fields[5], intent.newName);
}

// The outcome and change time of an O record's fields.
bool ParseOutcomeFields(const CFields& fields, IntentOutcome& outcome, uint64_t& change) {
    constexpr std::size_t kPlainFields = 2;
    constexpr std::size_t kChangeFields = 3;
    change = 0;
    if (fields.size() == kPlainFields && fields[1] == kOutcomeRenamed) {
        outcome = IntentOutcome::kRenamed;
    } else if (fields.size() == kChangeFields && fields[1] == kOutcomeRenamed &&
               ParseNumber(fields[2], change, 16) && change != 0) {
        outcome = IntentOutcome::kRenamed;
    } else if (fields.size() == kPlainFields && fields[1] == kOutcomeFailed) {
        outcome = IntentOutcome::kFailed;
    } else {
        return false;
    }
    return true;
}

// The state of the reader between lines.
class CJournalReader {
  public:
    CJournalReader(JournalContents& contents, JournalDetail detail)
        : contents_(contents), keepIntents_(detail == JournalDetail::kIntents) {}
    // A reader that tells each directory and intent to sink as it reads
    // them and keeps none.
    CJournalReader(JournalContents& contents, CPassRecordSink& sink)
        : contents_(contents), keepIntents_(false), sink_(&sink) {}

    bool ReadRecord(const CFields& fields, std::size_t begin, std::size_t end) {
        const std::string_view tag = fields[0];
        if (tag == Tag::kPass) return ReadPass(fields, begin, end);
        if (current_ == nullptr) return false;
        bool read = false;
        if (tag == Tag::kDirectory) read = ReadDirectory(fields, begin);
        if (tag == Tag::kIntent) read = ReadIntent(fields, begin);
        if (tag == Tag::kOutcome) read = ReadOutcome(fields);
        if (tag == Tag::kEnd) read = ReadEnd(fields);
        if (read) current_->end = end;
        return read;
    }

    // Tells the sink the last intent read, once its outcome is known: with
    // the next record, or at the end of the reading.
    void TellIntent() {
        if (sink_ != nullptr && intentUntold_) sink_->Intent(intent_, intentAt_);
        intentUntold_ = false;
    }

  private:
    bool ReadPass(const CFields& fields, std::size_t begin, std::size_t end) {
        constexpr std::size_t kPlainFields = 4;
        constexpr std::size_t kUndoFields = 5;
        if (fields.size() != kPlainFields && fields.size() != kUndoFields) return false;
        JournalPass pass;
        if (!ParseNumber(fields[1], pass.id, 10) || !ParseNumber(fields[2], pass.time, 10) ||
            !ParseKind(fields[3], pass.kind)) {
            return false;
        }
        const bool undo = pass.kind == PassKind::kUndo;
        if (undo != (fields.size() == kUndoFields)) return false;
        if (undo && !ParseNumber(fields[4], pass.target, 10)) return false;
        // Pass numbers only grow.
        if (!contents_.passes.empty() && pass.id <= contents_.passes.back().id) return false;
        TellIntent();
        pass.begin = begin;
        pass.end = end;
        contents_.passes.push_back(std::move(pass));
        current_ = &contents_.passes.back();
        directoryCount_ = 0;
        haveDirectory_ = false;
        haveIntent_ = false;
        return true;
    }

    bool ReadDirectory(const CFields& fields, std::size_t begin) {
        if (current_->ended || fields.size() != 2) return false;
        if (!UnescapeName(fields[1], directory_)) return false;
        TellIntent();
        if (keepIntents_) current_->directories.push_back(directory_);
        if (sink_ != nullptr) sink_->Directory(directory_, begin);
        ++directoryCount_;
        haveDirectory_ = true;
        return true;
    }

    bool ReadIntent(const CFields& fields, std::size_t begin) {
        if (current_->ended || !haveDirectory_) return false;
        TellIntent();
        // Read into the same strings each time, so that a reading without
        // intents checks the names without keeping them.
        JournalIntent& intent = intent_;
        if (!ParseIntentFields(fields, intent)) return false;
        haveIntent_ = true;
        outcomeRead_ = false;
        intent.directory = directoryCount_ - 1;
        intent.outcome = IntentOutcome::kUnknown;
        intent.change = 0;
        if (keepIntents_) current_->intents.push_back(intent);
        intentUntold_ = true;
        intentAt_ = begin;
        return true;
    }

    bool ReadOutcome(const CFields& fields) {
        if (current_->ended || !haveIntent_ || outcomeRead_) return false;
        IntentOutcome outcome = IntentOutcome::kUnknown;
        uint64_t change = 0;
        if (!ParseOutcomeFields(fields, outcome, change)) return false;
        outcomeRead_ = true;
        intent_.outcome = outcome;
        intent_.change = change;
        if (keepIntents_) {
            current_->intents.back().outcome = outcome;
            current_->intents.back().change = change;
        }
        TellIntent();
        return true;
    }

    bool ReadEnd(const CFields& fields) {
        uint64_t id = 0;
        if (current_->ended || fields.size() != 2 || !ParseNumber(fields[1], id, 10) ||
            id != current_->id) {
            return false;
        }
        TellIntent();
        current_->ended = true;
        return true;
    }

    JournalContents& contents_;
    const bool keepIntents_;
    CPassRecordSink* const sink_ = nullptr;
    JournalPass* current_ = nullptr;
    vstring directory_;
    JournalIntent intent_;
    std::size_t intentAt_ = 0;
    std::size_t directoryCount_ = 0;
    bool intentUntold_ = false;
    bool haveDirectory_ = false;
    bool haveIntent_ = false;
    bool outcomeRead_ = false;
};

// The fields of a whole line (without its LF) whose checksum is right; empty
// when the line is damaged.
// The fields of a line found whole before, without its checksum, which is
// not checked again.
CFields FieldsOfWholeLine(std::string_view line) {
    const std::size_t tab = line.rfind(kFieldSeparator);
    if (tab == std::string_view::npos) return {};
    return SplitFields(line.substr(0, tab));
}

CFields CheckedFields(std::string_view line) {
    const std::size_t tab = line.rfind(kFieldSeparator);
    if (tab == std::string_view::npos) return {};
    const std::string_view body = line.substr(0, tab);
    uint32_t sum = 0;
    const std::string_view digits = line.substr(tab + 1);
    if (digits.size() != kChecksumDigits || !ParseNumber(digits, sum, 16) ||
        sum != Checksum(body)) {
        return {};
    }
    return SplitFields(body);
}

bool IsHeader(const CFields& fields) {
    return fields.size() == 2 && fields[0] == kHeaderTag && fields[1] == kFormatVersion;
}

// True when the bytes could be the first line of a journal cut short.
bool IsStartOfHeader(std::string_view bytes) {
    std::string header;
    AppendHeaderRecord(header);
    // With vexal-jou the journal counts as cut short, with hello as foreign. A complete line does
    // not count as a start, hence the length test.
    return header.compare(0, bytes.size(), bytes) == 0 && bytes.size() < header.size();
}

// The bytes up to the last one that is not zero.
std::string_view WithoutTrailingZeros(std::string_view bytes) {
    const std::size_t last = bytes.find_last_not_of('\0');
    return last == std::string_view::npos ? std::string_view() : bytes.substr(0, last + 1);
}

// Reads the records from pos on up to the first one that is not whole;
// returns where that one starts (the end of the last whole record).
std::size_t ReadRecords(std::string_view bytes, std::size_t pos, CJournalReader& reader) {
    while (pos < bytes.size()) {
        const std::size_t lineEnd = bytes.find(kLineEnd, pos);
        if (lineEnd == std::string_view::npos) break;
        const CFields fields = CheckedFields(bytes.substr(pos, lineEnd - pos));
        if (fields.empty() || !reader.ReadRecord(fields, pos, lineEnd + 1)) break;
        pos = lineEnd + 1;
    }
    return pos;
}

constexpr std::string_view kPassLineStart = "P\t";
constexpr std::string_view kIntentLineStart = "I\t";

bool StartsWith(std::string_view line, std::string_view start) {
    return line.substr(0, start.size()) == start;
}

// Counts the pass and intent lines of the damaged tail, the first line that
// is not whole among them.
JournalDamage ExamineTail(std::string_view tail) {
    JournalDamage damage;
    damage.found = tail.find_first_not_of('\0') != std::string_view::npos;
    if (!damage.found) return damage;
    std::size_t pos = 0;
    while (pos < tail.size()) {
        std::size_t lineEnd = tail.find(kLineEnd, pos);
        if (lineEnd == std::string_view::npos) lineEnd = tail.size();
        const std::string_view line = tail.substr(pos, lineEnd - pos);
        if (StartsWith(line, kPassLineStart)) ++damage.lostPasses;
        if (StartsWith(line, kIntentLineStart)) ++damage.lostRenames;
        pos = lineEnd + 1;
    }
    return damage;
}

// The damage of contents read from bytes: the tail examined, and the last
// pass named when the damage cut it short.
void NoteDamage(std::string_view bytes, JournalContents& contents) {
    contents.damagedTail = contents.validBytes < bytes.size();
    if (!contents.damagedTail) return;
    contents.damage = ExamineTail(bytes.substr(contents.validBytes));
    contents.damage.at = contents.validBytes;
    if (contents.damage.found && !contents.passes.empty() && !contents.passes.back().ended) {
        contents.damage.cutPass = contents.passes.back().id;
    }
}

}  // namespace

JournalContents ParseJournal(std::string_view bytes, JournalDetail detail) {
    JournalContents contents;
    if (bytes.empty()) return contents;
    const std::size_t headerEnd = bytes.find(kLineEnd);
    if (headerEnd == std::string_view::npos ||
        !IsHeader(CheckedFields(bytes.substr(0, headerEnd)))) {
        // A journal whose first write was cut short holds a start of the
        // header, maybe followed by the zeros of the room its pass had made
        // (a journal killed before its first write holds nothing else);
        // anything else was never a journal.
        contents.foreign = !IsStartOfHeader(WithoutTrailingZeros(bytes));
        if (!contents.foreign) NoteDamage(bytes, contents);
        return contents;
    }
    CJournalReader reader(contents, detail);
    contents.validBytes = ReadRecords(bytes, headerEnd + 1, reader);
    NoteDamage(bytes, contents);
    return contents;
}

std::string_view PassKindName(PassKind kind) { return KindNameOf(kind); }

namespace {

// True when the records of bytes from pass.begin on are that pass whole, up
// to pass.end, read by reader into read.
bool ReadsAsThePass(std::string_view bytes, const JournalPass& pass, CJournalReader& reader,
                    const JournalContents& read) {
    if (pass.begin >= pass.end || pass.end > bytes.size()) return false;
    if (ReadRecords(bytes.substr(0, pass.end), pass.begin, reader) != pass.end ||
        read.passes.size() != 1) {
        return false;
    }
    const JournalPass& found = read.passes.front();
    return found.id == pass.id && found.kind == pass.kind && found.target == pass.target &&
           found.ended == pass.ended;
}

}  // namespace

bool ParsePassIntents(std::string_view bytes, JournalPass& pass) {
    pass.directories.clear();
    pass.intents.clear();
    JournalContents read;
    CJournalReader reader(read, JournalDetail::kIntents);
    if (!ReadsAsThePass(bytes, pass, reader, read)) return false;
    JournalPass& found = read.passes.front();
    pass.directories = std::move(found.directories);
    pass.intents = std::move(found.intents);
    return true;
}

bool ReadPassRecords(std::string_view bytes, const JournalPass& pass, CPassRecordSink& sink) {
    JournalContents read;
    CJournalReader reader(read, sink);
    const bool whole = ReadsAsThePass(bytes, pass, reader, read);
    reader.TellIntent();
    return whole;
}

bool ReadIntentAt(std::string_view bytes, std::size_t at, JournalIntent& intent) {
    const std::size_t lineEnd = bytes.find(kLineEnd, at);
    if (at >= bytes.size() || lineEnd == std::string_view::npos) return false;
    const CFields fields = FieldsOfWholeLine(bytes.substr(at, lineEnd - at));
    if (fields.empty() || fields[0] != Tag::kIntent || !ParseIntentFields(fields, intent)) {
        return false;
    }
    intent.outcome = IntentOutcome::kUnknown;
    intent.change = 0;
    const std::size_t next = lineEnd + 1;
    const std::size_t nextEnd = bytes.find(kLineEnd, next);
    if (nextEnd == std::string_view::npos) return true;
    const CFields outcome = FieldsOfWholeLine(bytes.substr(next, nextEnd - next));
    if (!outcome.empty() && outcome[0] == Tag::kOutcome) {
        ParseOutcomeFields(outcome, intent.outcome, intent.change);
    }
    return true;
}

std::size_t PreviousIntentAt(std::string_view bytes, std::size_t begin, std::size_t before) {
    before = std::min(before, bytes.size());
    // Each line starts after the LF of the one before it; a name holds no LF
    // of its own (it is escaped), so none can pass for a line's start.
    std::size_t lineEnd = before;
    while (lineEnd > begin) {
        const std::size_t previousEnd =
            lineEnd >= 2 ? bytes.rfind(kLineEnd, lineEnd - 2) : std::string_view::npos;
        const std::size_t start = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        if (start < begin) break;
        if (StartsWith(bytes.substr(start, lineEnd - start), kIntentLineStart)) return start;
        lineEnd = start;
    }
    return std::string_view::npos;
}

void AppendHeaderRecord(std::string& out) {
    const std::size_t start = StartLine(out, kHeaderTag);
    AppendField(out, kFormatVersion);
    FinishLine(out, start);
}

void AppendPassRecord(std::string& out, uint64_t id, int64_t time, PassKind kind, uint64_t target) {
    const std::size_t start = StartLine(out, Tag::kPass);
    out += kFieldSeparator;
    AppendDecimal(out, id);
    out += kFieldSeparator;
    AppendDecimal(out, time);
    AppendField(out, KindNameOf(kind));
    // The reader expects five fields for an undo and four otherwise, so the target must not be
    // written for other kinds.
    if (kind == PassKind::kUndo) {
        out += kFieldSeparator;
        AppendDecimal(out, target);
    }
    FinishLine(out, start);
}

void AppendDirectoryRecord(std::string& out, const vstring& directory) {
    const std::size_t start = StartLine(out, Tag::kDirectory);
    out += kFieldSeparator;
    // An empty directory gives an empty field, which SplitFields keeps.
    AppendEscapedName(out, directory);
    FinishLine(out, start);
}

namespace {

// An intent's fields up to the TAB before its new name.
void AppendIntentFieldsBeforeNewName(std::string& out, const FileId& identity,
                                     const vstring& oldName) {
    out += Tag::kIntent;
    out += kFieldSeparator;
    AppendHex(out, identity.volume, 1);
    out += kFieldSeparator;
    AppendHex(out, identity.file, 1);
    out += kFieldSeparator;
    AppendHex(out, identity.birth, 1);
    out += kFieldSeparator;
    AppendEscapedName(out, oldName);
    out += kFieldSeparator;
}

}  // namespace

void AppendIntentRecord(std::string& out, const FileId& identity, const vstring& oldName,
                        const vstring& newName) {
    const std::size_t start = out.size();
    AppendIntentFieldsBeforeNewName(out, identity, oldName);
    AppendEscapedName(out, newName);
    FinishLine(out, start);
}

void MakeIntentStart(IntentStart& start, const FileId& identity, const vstring& oldName) {
    start.bytes.clear();
    AppendIntentFieldsBeforeNewName(start.bytes, identity, oldName);
    start.checksum = Checksum(start.bytes);
}

void AppendIntentRecordFrom(std::string& out, const IntentStart& start, const vstring& newName) {
    out += start.bytes;
    const std::size_t from = out.size();
    AppendEscapedName(out, newName);
    FinishLineOn(out, start.checksum, from);
}

namespace {

// The outcome of most renames, the same line every time: made once.
std::string RenamedOutcomeLine() {
    std::string line;
    const std::size_t start = StartLine(line, Tag::kOutcome);
    AppendField(line, kOutcomeRenamed);
    FinishLine(line, start);
    return line;
}

}  // namespace

void AppendOutcomeRecord(std::string& out, bool renamed, uint64_t change) {
    if (renamed && change == 0) {
        static const std::string renamedLine = RenamedOutcomeLine();
        out += renamedLine;
        return;
    }
    const std::size_t start = StartLine(out, Tag::kOutcome);
    AppendField(out, renamed ? kOutcomeRenamed : kOutcomeFailed);
    if (renamed && change != 0) {
        out += kFieldSeparator;
        AppendHex(out, change, 1);
    }
    FinishLine(out, start);
}

void AppendEndRecord(std::string& out, uint64_t id) {
    const std::size_t start = StartLine(out, Tag::kEnd);
    out += kFieldSeparator;
    AppendDecimal(out, id);
    FinishLine(out, start);
}

namespace {

// A unit that stands for itself in a field: printable ASCII other than the
// backslash (IsPlainByte's bytes).
bool IsPlainUnit(vchar unit) { return unit >= kFirstPrintable && unit < kDelete && unit != '\\'; }

// How far from `from` the units of the name are plain.
std::size_t PlainRunEnd(const vstring& name, std::size_t from) {
    while (from < name.size() && IsPlainUnit(name[from])) ++from;
    return from;
}

// Appends the plain units [from, to) of the name, one byte each, at once:
// most names are mostly made of them, and every rename writes two.
void AppendPlainRun(std::string& out, const vstring& name, std::size_t from, std::size_t to) {
    const std::size_t at = out.size();
    out.resize(at + (to - from));
    for (std::size_t i = from; i < to; ++i) out[at + (i - from)] = static_cast<char>(name[i]);
}

}  // namespace

void AppendEscapedName(std::string& out, const vstring& name) {
    const std::size_t n = name.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (const std::size_t plainEnd = PlainRunEnd(name, i); plainEnd != i) {
            AppendPlainRun(out, name, i, plainEnd);
            i = plainEnd - 1;
            continue;
        }
        const vchar unit = name[i];
        if (IsHighSurrogate(unit) && i + 1 < n && IsLowSurrogate(name[i + 1])) {
            const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                               (static_cast<char32_t>(name[i + 1]) - 0xDC00);
            AppendUtf8(out, c);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out += "\\u";
            AppendHex(out, unit, 4);
        } else if (AppendNamedEscape(out, unit)) {
        } else if (MustBeEscaped(unit)) {
            out += "\\x";
            AppendHex(out, unit, 2);
        } else {
            AppendUtf8(out, unit);
        }
    }
}

namespace {

// A text of the list written at its widest: a lone surrogate takes six bytes
// ("\uHHHH") for its one unit, more than any other unit.
vstring WidestListText() { return vstring(kMaxPath - 1, vchar{0xD800}); }

constexpr uint64_t kWidestNumber = std::numeric_limits<uint64_t>::max();
constexpr FileId kWidestIdentity{kWidestNumber, kWidestNumber, kWidestNumber};

}  // namespace

std::size_t DirectoryRecordBound() {
    std::string record;
    AppendDirectoryRecord(record, WidestListText());
    return record.size();
}

std::size_t IntentRecordsBound() {
    const vstring widest = WidestListText();
    std::string intent;
    AppendIntentRecord(intent, kWidestIdentity, widest, widest);
    std::size_t outcome = 0;
    for (const bool renamed : {true, false}) {
        std::string record;
        // A rename on a file system without birth times carries its change time.
        AppendOutcomeRecord(record, renamed, kWidestNumber);
        outcome = std::max(outcome, record.size());
    }
    return intent.size() + outcome;
}

std::size_t PassFrameBound() {
    std::string header;
    AppendHeaderRecord(header);
    std::size_t pass = 0;
    for (const KindName& entry : kKindNames) {
        std::string record;
        AppendPassRecord(record, kWidestNumber, std::numeric_limits<int64_t>::min(), entry.kind,
                         kWidestNumber);
        pass = std::max(pass, record.size());
    }
    std::string end;
    AppendEndRecord(end, kWidestNumber);
    return header.size() + pass + end.size();
}

// True for a byte that stands for itself in a field: printable ASCII other
// than the backslash, which starts an escape.
bool IsPlainByte(char c) { return c >= kFirstPrintable && c < kDelete && c != '\\'; }

bool UnescapeName(std::string_view field, vstring& name) {
    name.clear();
    std::size_t pos = 0;
    while (pos < field.size()) {
        const char c = field[pos];
        // Most names are plain ASCII: each such byte is its own unit.
        if (IsPlainByte(c)) {
            name += static_cast<vchar>(c);
            ++pos;
            continue;
        }
        if (c == '\\') {
            if (!ReadEscape(field, pos, name)) return false;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = ReadUtf8CodePoint(field, pos, codePoint);
        if (length == 0) return false;
        if (codePoint < 0x10000 && MustBeEscaped(static_cast<vchar>(codePoint))) return false;
        AppendUtf16(name, codePoint);
        pos += length;
    }
    return true;
}
