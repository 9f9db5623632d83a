/*
 * Feeds bytes or ready text to NamesLineReader and compares the lines and statuses that Next()
 * gives back. Most byte cases are tables run through LinesOf(), which puts the bytes behind a
 * source of small pieces, builds a reader on it and collects lines until some other status
 * arrives. The fallback used there marks its output, so the expected text alone shows which
 * decoder ran. Endless sources count their bytes and fail past a budget, which turns reading too
 * far into a visible error. Where a test limits the lines, it does so before the first Next().
 */
#include "core/names_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A stand-in for the front end's code-page decoder whose output tells it apart
// from every other decoding: "~" and then each byte as Latin-1.
vstring MarkedFallback(std::string_view bytes) {
    // The mark is added once per call, not once per line. An expected "~" on the first line only
    // therefore means that one call decoded all the lines.
    vstring text = VX_T("~");
    text += DecodeLatin1(bytes);
    return text;
}

// A source that hands out its bytes a few at a time, so that every unit and
// sequence of a case is cut somewhere between two pieces.
class CPiecewiseSource : public CByteSource {
  public:
    CPiecewiseSource(std::string_view bytes, std::size_t pieceSize)
        : bytes_(bytes), pieceSize_(pieceSize) {}
    // Caps the request and leaves the rest to the memory source, so count and the end of the data
    // are reported as that source does it. The piece size must be at least 1, or no byte would
    // ever be asked for.
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        return bytes_.Read(buffer, std::min(capacity, pieceSize_), count);
    }

  private:
    CMemoryByteSource bytes_;
    std::size_t pieceSize_;
};

// Every line until the end of the file; an empty line as "".
std::vector<vstring> ReadAllLines(NamesLineReader& reader) {
    std::vector<vstring> lines;
    vstring line;
    // Stops at the end of the file and at a failed read alike, without telling them apart. A test
    // that cares which one it was has to check that itself.
    for (NamesLineStatus status = reader.Next(line);
         status == NamesLineStatus::kLine || status == NamesLineStatus::kEmptyLine;
         status = reader.Next(line)) {
        lines.push_back(line);
    }
    return lines;
}

// Reads without a line limit, so an unmarked file is judged on all its bytes, except where a line
// is too long and gets cut.
std::vector<vstring> LinesOf(std::string_view bytes, const FallbackDecoder& fallback,
                             std::size_t pieceSize) {
    CPiecewiseSource source(bytes, pieceSize);
    NamesLineReader reader(source, fallback);
    return ReadAllLines(reader);
}

struct DecodeCase {
    const char* label;
    std::string bytes;
    std::vector<vstring> expected;
};

// Literal bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the literal's own terminator, which is left out. The length is passed because a
    // constructor without it would stop at the first NUL, and UTF-16 text is full of them.
    return std::string(literal, N - 1);
}

// Literals are split after a hex escape because the escape would swallow a following "a" or "b" as
// a digit. In little-endian order 42 30 is U+3042, and 3D D8 00 DE is the pair D83D DE00, U+1F600.
// After a UTF-8 mark, bad bytes become U+FFFD: the cut sequence E3 81 could have become a
// character and counts as one, while in C0 AF, E0 80 AF or F4 90 80 80 each byte counts alone.
// Without a mark, one bad byte anywhere sends even the valid lines to the fallback.
const std::vector<DecodeCase> kDecodeCases = {
    {"UTF-16LE mark",
     Bytes("\xFF\xFE"
           "a\0b\0"),
     {VX_T("ab")}},
    {"UTF-16LE mark, kana", Bytes("\xFF\xFE\x42\x30"), {VX_T("\u3042")}},
    {"UTF-16LE mark, surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), {VX_T("\U0001F600")}},
    {"UTF-16LE mark, odd byte count drops the last byte",
     Bytes("\xFF\xFE"
           "a\0b"),
     {VX_T("a")}},
    {"UTF-16LE mark, line ends are units",
     Bytes("\xFF\xFE"
           "a\0\r\0\n\0b\0"),
     {VX_T("a"), VX_T("b")}},
    {"UTF-16LE mark only", Bytes("\xFF\xFE"), {}},
    {"UTF-16BE mark", Bytes("\xFE\xFF\0a\0b"), {VX_T("ab")}},
    {"UTF-16BE mark, kana", Bytes("\xFE\xFF\x30\x42"), {VX_T("\u3042")}},
    {"UTF-16BE mark, odd byte count drops the last byte", Bytes("\xFE\xFF\0a\0"), {VX_T("a")}},
    {"UTF-8 mark",
     Bytes("\xEF\xBB\xBF"
           "a\xE3\x81\x82"),
     {VX_T("a\u3042")}},
    {"UTF-8 mark, four-byte sequence", Bytes("\xEF\xBB\xBF\xF0\x9F\x98\x80"), {VX_T("\U0001F600")}},
    {"UTF-8 mark, a second mark at the start of the line is dropped",
     Bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
           "a"),
     {VX_T("a")}},
    {"UTF-8 mark, stray byte",
     Bytes("\xEF\xBB\xBF"
           "a\xFF"
           "b"),
     {VX_T("a\uFFFDb")}},
    {"UTF-8 mark, lone continuation byte",
     Bytes("\xEF\xBB\xBF"
           "a\x80"
           "b"),
     {VX_T("a\uFFFDb")}},
    {"UTF-8 mark, cut sequence at the end",
     Bytes("\xEF\xBB\xBF"
           "a\xE3\x81"),
     {VX_T("a\uFFFD")}},
    {"UTF-8 mark, cut sequence before ASCII",
     Bytes("\xEF\xBB\xBF\xE3\x81"
           "b"),
     {VX_T("\uFFFDb")}},
    {"UTF-8 mark, cut sequence before a line end",
     Bytes("\xEF\xBB\xBF\xE3\x81\n"
           "b"),
     {VX_T("\uFFFD"), VX_T("b")}},
    {"UTF-8 mark, overlong slash", Bytes("\xEF\xBB\xBF\xC0\xAF"), {VX_T("\uFFFD\uFFFD")}},
    {"UTF-8 mark, overlong three-byte form",
     Bytes("\xEF\xBB\xBF\xE0\x80\xAF"),
     {VX_T("\uFFFD\uFFFD\uFFFD")}},
    {"UTF-8 mark, encoded surrogate",
     Bytes("\xEF\xBB\xBF\xED\xA0\x80"),
     {VX_T("\uFFFD\uFFFD\uFFFD")}},
    {"UTF-8 mark, above U+10FFFF",
     Bytes("\xEF\xBB\xBF\xF4\x90\x80\x80"),
     {VX_T("\uFFFD\uFFFD\uFFFD\uFFFD")}},
    {"UTF-8 mark, highest code point", Bytes("\xEF\xBB\xBF\xF4\x8F\xBF\xBF"), {VX_T("\U0010FFFF")}},
    {"UTF-8 mark only", Bytes("\xEF\xBB\xBF"), {}},
    {"no mark, ASCII", Bytes("x\r\ny"), {VX_T("x"), VX_T("y")}},
    {"no mark, valid UTF-8", Bytes("\xE5\x86\x99\xE7\x9C\x9F.jpg"), {VX_T("\u5199\u771F.jpg")}},
    {"no mark, empty file", Bytes(""), {}},
    {"no mark, code-page bytes go to the fallback",
     Bytes("\x82\xA0"
           "a"),
     {VX_T("~\u0082\u00A0a")}},
    {"no mark, one bad byte sends the whole file to the fallback",
     Bytes("\xE3\x81\x82\n\xE9"),
     {VX_T("~\u00E3\u0081\u0082"), VX_T("\u00E9")}},
    {"no mark, cut sequence at the end goes to the fallback",
     Bytes("ab\xE3\x81"),
     {VX_T("~ab\u00E3\u0081")}},
};

TEST(NamesLineReaderTest, DecodesByMarkOrContent) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.label);
        // One more than the length lets the whole file come in a single piece, and keeps the piece
        // size above zero for the empty file.
        EXPECT_EQ(c.expected, LinesOf(c.bytes, MarkedFallback, c.bytes.size() + 1));
    }
}

// Pieces of one, two and three bytes cut every UTF-16 unit, UTF-8 sequence,
// mark and CR LF pair somewhere; the lines must not change.
TEST(NamesLineReaderTest, DecodesTheSameInPiecesOfAnySize) {
    for (const DecodeCase& c : kDecodeCases) {
        // With pieces of two, for example, the mark EF BB BF arrives as EF BB and then BF, so the
        // reader cannot decide on the encoding from the first piece alone.
        for (std::size_t pieceSize = 1; pieceSize <= 3; ++pieceSize) {
            SCOPED_TRACE(std::string(c.label) + ", pieces of " + std::to_string(pieceSize));
            EXPECT_EQ(c.expected, LinesOf(c.bytes, MarkedFallback, pieceSize));
        }
    }
}

TEST(NamesLineReaderTest, EmptyFallbackDecodesAsLatin1) {
    // E9 followed by "t" is not valid UTF-8, so the file does go to the fallback. With an empty
    // function there, the reader must decode as Latin-1 itself instead of calling it.
    EXPECT_EQ((std::vector<vstring>{VX_T("\u00E9t\u00E9")}),
              LinesOf(Bytes("\xE9t\xE9"), FallbackDecoder(), 16));
}

TEST(NamesLineReaderTest, FallbackSeesTheWholeFileOnce) {
    std::vector<std::string> seen;
    const FallbackDecoder recording = [&](std::string_view bytes) {
        // Copies the bytes, since a string_view does not own them and they are compared after the
        // reader is gone.
        seen.emplace_back(bytes);
        return DecodeLatin1(bytes);
    };
    // The first line is plain ASCII and the bad byte comes only in the second, in pieces of one
    // byte. Calling the decoder per piece or per line would record more than one entry, or one
    // without the "a".
    LinesOf(Bytes("a\n\xE9\nb"), recording, 1);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(Bytes("a\n\xE9\nb"), seen[0]);
}

// The result of one Next() call: its status and what it leaves in the line.
struct ReadStep {
    NamesLineStatus status;
    vstring line;
};

struct ReaderCase {
    const char* label;
    vstring text;
    std::vector<ReadStep> steps;  // up to and including the first end of file
};

constexpr auto kLine = NamesLineStatus::kLine;
constexpr auto kEmpty = NamesLineStatus::kEmptyLine;
constexpr auto kEnd = NamesLineStatus::kEndOfFile;

// A line end closes a line and does not open another, so "a\n" is one line. In "a\r\r\nb" the
// first CR closes "a" and the CR LF pair closes an empty line; in "a\n\rb" LF and CR each close
// one. The limit is 260 units: a line of exactly 260 is followed by the next as usual, while one
// of 261 is cut and ends the file, so "z" is never handed out.
const std::vector<ReaderCase> kReaderCases = {
    {"empty text", VX_T(""), {{kEnd, VX_T("")}}},
    {"one line without a line end", VX_T("abc"), {{kLine, VX_T("abc")}, {kEnd, VX_T("")}}},
    {"LF lines", VX_T("a\nb\n"), {{kLine, VX_T("a")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"CR LF counts as one line end",
     VX_T("a\r\nb\r\n"),
     {{kLine, VX_T("a")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"last line without a line end",
     VX_T("a\r\nb"),
     {{kLine, VX_T("a")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"empty second line",
     VX_T("a\n\nb"),
     {{kLine, VX_T("a")}, {kEmpty, VX_T("")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"empty second line with CR LF",
     VX_T("a\r\n\r\nb"),
     {{kLine, VX_T("a")}, {kEmpty, VX_T("")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"a line end right at the start", VX_T("\n"), {{kEmpty, VX_T("")}, {kEnd, VX_T("")}}},
    {"lone CR ends a line",
     VX_T("a\rb"),
     {{kLine, VX_T("a")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"CR before CR LF leaves an empty line",
     VX_T("a\r\r\nb"),
     {{kLine, VX_T("a")}, {kEmpty, VX_T("")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"LF CR is two line ends",
     VX_T("a\n\rb"),
     {{kLine, VX_T("a")}, {kEmpty, VX_T("")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"trailing lone CR", VX_T("a\r"), {{kLine, VX_T("a")}, {kEnd, VX_T("")}}},
    {"spaces make a line", VX_T(" \n"), {{kLine, VX_T(" ")}, {kEnd, VX_T("")}}},
    {"marks at the start of a line are dropped",
     VX_T("\uFEFFa\n\uFEFF\uFEFFb"),
     {{kLine, VX_T("a")}, {kLine, VX_T("b")}, {kEnd, VX_T("")}}},
    {"a line of 261 units is cut to 260, and nothing follows",
     vstring(261, VX_T('n')) + VX_T("\nz"),
     {{kLine, vstring(260, VX_T('n'))}, {kEnd, VX_T("")}}},
    {"a line of 260 units comes whole",
     vstring(260, VX_T('n')) + VX_T("\nz"),
     {{kLine, vstring(260, VX_T('n'))}, {kLine, VX_T("z")}, {kEnd, VX_T("")}}},
};

TEST(NamesLineReaderTest, SplitsTextIntoLines) {
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.label);
        NamesLineReader reader(c.text);
        // Starts with old contents, so that a status without text, such as the end of an empty
        // file, must be seen to clear the line.
        vstring line = VX_T("stale");
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE("read " + std::to_string(k));
            EXPECT_EQ(c.steps[k].status, reader.Next(line));
            EXPECT_EQ(c.steps[k].line, line);
        }
    }
}

TEST(NamesLineReaderTest, KeepsAnsweringEndOfFile) {
    NamesLineReader reader(VX_T("a"));
    vstring line;
    reader.Next(line);
    // Asks twice, because callers may read on after the end and must not get the last line again.
    EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
    EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
}

// The same two lines, however the file was written.
struct EncodedCase {
    const char* label;
    std::string bytes;
};

// The files differ in mark, byte order, kind of line end and whether the last line has one; none
// of that may show in the lines.
const std::vector<EncodedCase> kEncodedTwoLines = {
    {"UTF-16LE, CR LF", Bytes("\xFF\xFE"
                              "x\0\r\0\n\0y\0\r\0\n\0")},
    {"UTF-16LE, LF, no final line end", Bytes("\xFF\xFE"
                                              "x\0\n\0y\0")},
    {"UTF-16BE, CR LF", Bytes("\xFE\xFF\0x\0\r\0\n\0y")},
    {"UTF-8 mark, CR LF", Bytes("\xEF\xBB\xBF"
                                "x\r\ny\r\n")},
    {"no mark, LF", Bytes("x\ny\n")},
};

TEST(NamesLineReaderTest, ReadsTheSameLinesFromEveryEncoding) {
    for (const EncodedCase& c : kEncodedTwoLines) {
        SCOPED_TRACE(c.label);
        CMemoryByteSource source(c.bytes);
        NamesLineReader reader(source, MarkedFallback);
        vstring line;
        EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
        EXPECT_EQ(VX_T("x"), line);
        EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
        EXPECT_EQ(VX_T("y"), line);
        EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
    }
}

// --- Reading no more than the lines handed out ---

// A names file that never ends: its head, then `repeat` over and over. It
// counts what it hands out and fails once that passes `budget`, so that a
// reader that reads on past the lines it needs gets kReadFailed instead of
// its lines, and the test ends either way.
class CEndlessSource : public CByteSource {
  public:
    // The repeated part must not be empty, because Read() takes a remainder by its size.
    CEndlessSource(std::string head, std::string repeat, std::size_t budget)
        : head_(std::move(head)), repeat_(std::move(repeat)), budget_(budget) {}

    // The call that uses up the budget still succeeds, perhaps with a short piece; only the next
    // one fails. With head "a\nb", repeat "c" and budget 4, a large enough buffer gets "a\nbc"
    // first and a failure after that.
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        count = 0;
        if (given_ >= budget_) return false;
        for (; count < capacity && given_ < budget_; ++count, ++given_) {
            // Past the head, the position wraps around in the repeated part: with a head of 3 and
            // a repeat of 2, byte 5 is (5 - 3) % 2 = 0, its first byte again. The position carries
            // over between calls, so piece sizes do not change the data.
            buffer[count] = given_ < head_.size()
                                ? head_[given_]
                                : repeat_[(given_ - head_.size()) % repeat_.size()];
        }
        return true;
    }
    std::size_t Given() const { return given_; }

  private:
    std::string head_;
    std::string repeat_;
    std::size_t budget_;
    std::size_t given_ = 0;
};

// Far more than one piece of the reader, far less than a test may take.
constexpr std::size_t kEndlessBudget = std::size_t{16} << 20;

struct EndlessCase {
    const char* label;
    std::string head;
    std::string repeat;
};

// Three lines "a", "b", "c" in each encoding, then lines "zz" for ever.
const std::vector<EndlessCase> kEndlessLines = {
    {"UTF-16LE",
     Bytes("\xFF\xFE"
           "a\0\r\0\n\0b\0\r\0\n\0c\0\r\0\n\0"),
     Bytes("z\0z\0\r\0\n\0")},
    {"UTF-16BE", Bytes("\xFE\xFF\0a\0\n\0b\0\n\0c\0\n"), Bytes("\0z\0z\0\n")},
    {"UTF-8 mark",
     Bytes("\xEF\xBB\xBF"
           "a\nb\nc\n"),
     "zz\n"},
    {"no mark", "a\r\nb\r\nc\r\n", "zz\r\n"},
    {"no mark, Latin-1", "a\nb\nc\n", "\xE9\n"},
};

TEST(NamesLineReaderTest, ReadsNoFurtherThanTheLinesLimited) {
    for (const EndlessCase& c : kEndlessLines) {
        SCOPED_TRACE(c.label);
        CEndlessSource source(c.head, c.repeat, kEndlessBudget);
        NamesLineReader reader(source, MarkedFallback);
        // Comes before the first Next(), since for an unmarked file the limit also settles which
        // bytes are judged. In the Latin-1 case the first bad byte is in the fourth line, so "a"
        // must come without the fallback's "~".
        reader.LimitLines(3);
        EXPECT_EQ((std::vector<vstring>{VX_T("a"), VX_T("b"), VX_T("c")}), ReadAllLines(reader));
        // ReadAllLines() would stop quietly at a failed read too. A count below the budget shows
        // that no read failed and that the reader stopped by itself.
        EXPECT_LT(source.Given(), kEndlessBudget);
    }
}

// Line after line of bytes that never hold a line end: /dev/zero, or one
// endless name.
const std::vector<EndlessCase> kEndlessLine = {
    {"no mark, NULs", "", std::string(1, '\0')},
    {"no mark, kana", "", "\xE3\x81\x82"},
    {"no mark, Latin-1", "", "\xE9"},
    {"UTF-8 mark", "\xEF\xBB\xBF", "x"},
    {"UTF-16LE", "\xFF\xFE", Bytes("x\0")},
};

TEST(NamesLineReaderTest, CutsAnEndlessLineAndReadsNoMore) {
    for (const EndlessCase& c : kEndlessLine) {
        SCOPED_TRACE(c.label);
        CEndlessSource source(c.head, c.repeat, kEndlessBudget);
        // The marking fallback is not used here, because its "~" would take up one of the units of
        // the cut line.
        NamesLineReader reader(source, FallbackDecoder());
        vstring line;
        EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
        // The limit counts decoded units, not bytes: the kana case needs three bytes for each
        // unit, the UTF-16 case two. NULs are ordinary units and end nothing.
        EXPECT_EQ(kLongestNamesLine, line.size());
        // The rest of the cut line is not handed out as further lines; the file counts as
        // finished.
        EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
        EXPECT_LT(source.Given(), kEndlessBudget);
    }
}

// A cut line stays the text it is: a UTF-8 sequence that the cut splits does
// not send the file to the fallback.
TEST(NamesLineReaderTest, JudgesACutLineWithoutTheSequenceItsCutSplits) {
    std::string kana;
    // A thousand characters of three bytes each, well past the longest line, with no line end
    // anywhere.
    for (int i = 0; i < 1000; ++i) kana += "\xE3\x81\x82";
    CMemoryByteSource source(kana);
    NamesLineReader reader(source, MarkedFallback);
    vstring line;
    EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
    // No "~" in front: had the bytes of a split character been judged as bad, the fallback would
    // have decoded the text.
    EXPECT_EQ(vstring(kLongestNamesLine, VX_T('\u3042')), line);
}

// limit goes to LimitLines(). fallbackSaw holds the bytes of each fallback call, so an empty list
// means that the file was taken as UTF-8 and the fallback was never called.
struct JudgedCase {
    const char* label;
    std::string bytes;
    std::size_t limit;
    std::vector<vstring> lines;
    std::vector<std::string> fallbackSaw;
};

// An unmarked file is judged on the lines the reader may hand out, line ends
// included, and on nothing after them.
const std::vector<JudgedCase> kJudgedCases = {
    {"a bad byte after the lines used",
     "a\n\xE3\x81\x82\n\xE9\n",
     2,
     {VX_T("a"), VX_T("\u3042")},
     {}},
    {"a bad byte in the lines used",
     "\xE9\na\n\xE3\x81\x82\n",
     2,
     {VX_T("~\u00E9"), VX_T("a")},
     {"\xE9\na\n"}},
    {"a CR LF pair cut by the limit", "a\r\nb\r\n\xE9", 2, {VX_T("a"), VX_T("b")}, {}},
    {"fewer lines than the limit: the whole file",
     "a\n\xE9",
     5,
     {VX_T("~a"), VX_T("\u00E9")},
     {"a\n\xE9"}},
};

TEST(NamesLineReaderTest, JudgesAnUnmarkedFileOnTheLinesItMayHandOut) {
    for (const JudgedCase& c : kJudgedCases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> seen;
        // Records and decodes, so that both the input of the fallback and its effect on the lines
        // can be checked.
        const FallbackDecoder recording = [&](std::string_view bytes) {
            seen.emplace_back(bytes);
            return MarkedFallback(bytes);
        };
        CMemoryByteSource source(c.bytes);
        NamesLineReader reader(source, recording);
        reader.LimitLines(c.limit);
        EXPECT_EQ(c.lines, ReadAllLines(reader));
        // For the bad byte in the first of two lines, the fallback gets E9, LF, "a", LF and not
        // the kana line behind them. With a limit of 5 and only two lines, it gets the whole file,
        // and "a" is decoded by it too.
        EXPECT_EQ(c.fallbackSaw, seen);
    }
}

// --- Marks at the start of a line ---

const std::vector<DecodeCase> kJoinedExports = {
    {"two UTF-16LE exports",
     Bytes("\xFF\xFE"
           "a\0\r\0\n\0\xFF\xFE"
           "b\0\r\0\n\0"),
     {VX_T("a"), VX_T("b")}},
    {"an empty UTF-16LE export between two",
     Bytes("\xFF\xFE"
           "a\0\r\0\n\0\xFF\xFE\xFF\xFE"
           "b\0"),
     {VX_T("a"), VX_T("b")}},
    {"two UTF-8 files with marks",
     Bytes("\xEF\xBB\xBF"
           "a\n\xEF\xBB\xBF"
           "b\n"),
     {VX_T("a"), VX_T("b")}},
    {"a UTF-8 file with its mark after an unmarked one",
     Bytes("a\n\xEF\xBB\xBF"
           "b"),
     {VX_T("a"), VX_T("b")}},
    {"a mark inside a line stays",
     Bytes("\xFF\xFE"
           "a\0\xFF\xFE"
           "b\0"),
     {VX_T("a\uFEFFb")}},
    {"a mark alone at the end is no line",
     Bytes("\xFF\xFE"
           "a\0\n\0\xFF\xFE"),
     {VX_T("a")}},
    {"a mark before a line end leaves an empty line",
     Bytes("\xFF\xFE"
           "a\0\n\0\xFF\xFE\n\0"
           "b\0"),
     {VX_T("a"), VX_T(""), VX_T("b")}},
};

TEST(NamesLineReaderTest, DropsMarksAtTheStartOfEveryLine) {
    for (const DecodeCase& c : kJoinedExports) {
        SCOPED_TRACE(c.label);
        // Pieces of one byte also split the marks in the middle of the file. Two marks in a row,
        // as an empty export leaves them, are both dropped; one inside a line stays as U+FEFF. A
        // mark with nothing behind it makes no line, but with a line end behind it the line exists
        // and is empty.
        EXPECT_EQ(c.expected, LinesOf(c.bytes, MarkedFallback, 1));
    }
}

// --- A source that fails ---

TEST(NamesLineReaderTest, ReportsAFailedReadAfterTheLinesReadBeforeIt) {
    // The budget covers the mark, fifteen full lines of four bytes and one more "a" without its
    // line end. The lines are not counted below, so the test does not settle whether that last "a"
    // is handed out.
    CEndlessSource source("\xFF\xFE", Bytes("a\0\n\0"), 64);
    NamesLineReader reader(source, FallbackDecoder());
    vstring line;
    NamesLineStatus status = NamesLineStatus::kLine;
    while (status == NamesLineStatus::kLine) status = reader.Next(line);
    EXPECT_EQ(NamesLineStatus::kReadFailed, status);
    // The failure clears the line, so no earlier text can be taken for a new one.
    EXPECT_EQ(VX_T(""), line);
    // The failure is reported once; after it the reader answers as at the end of a file.
    EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
}

TEST(NamesLineReaderTest, ReportsAFailedReadOfAnUnmarkedFile) {
    // Four bytes, "a\nbc", arrive before the source fails.
    CEndlessSource source("a\nb", "c", 4);
    NamesLineReader reader(source, FallbackDecoder());
    vstring line;
    // Although "a" arrived complete, the very first call reports the failure. Without a mark the
    // encoding depends on all the lines that may be handed out, so none can be given before they
    // have been read. A marked file differs: there the lines before the failure still come.
    EXPECT_EQ(NamesLineStatus::kReadFailed, reader.Next(line));
}

}  // namespace
