#include "core/names_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in for the front end's code-page decoder whose output tells it apart
// from every other decoding: "~" and then each byte as Latin-1.
vstring MarkedFallback(std::string_view bytes) {
    vstring text = VX_T("~");
    text += DecodeLatin1(bytes);
    return text;
}

struct DecodeCase {
    const char* label;
    std::string bytes;
    vstring expected;
};

// Literal bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

const std::vector<DecodeCase> kDecodeCases = {
    {"UTF-16LE mark",
     Bytes("\xFF\xFE"
           "a\0b\0"),
     VX_T("ab")},
    {"UTF-16LE mark, kana", Bytes("\xFF\xFE\x42\x30"), VX_T("\u3042")},
    {"UTF-16LE mark, surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), VX_T("\U0001F600")},
    {"UTF-16LE mark, odd byte count drops the last byte",
     Bytes("\xFF\xFE"
           "a\0b"),
     VX_T("a")},
    {"UTF-16LE mark, line ends kept as units",
     Bytes("\xFF\xFE"
           "a\0\r\0\n\0"),
     VX_T("a\r\n")},
    {"UTF-16LE mark only", Bytes("\xFF\xFE"), VX_T("")},
    {"UTF-16BE mark", Bytes("\xFE\xFF\0a\0b"), VX_T("ab")},
    {"UTF-16BE mark, kana", Bytes("\xFE\xFF\x30\x42"), VX_T("\u3042")},
    {"UTF-16BE mark, odd byte count drops the last byte", Bytes("\xFE\xFF\0a\0"), VX_T("a")},
    {"UTF-8 mark",
     Bytes("\xEF\xBB\xBF"
           "a\xE3\x81\x82"),
     VX_T("a\u3042")},
    {"UTF-8 mark, four-byte sequence", Bytes("\xEF\xBB\xBF\xF0\x9F\x98\x80"), VX_T("\U0001F600")},
    {"UTF-8 mark, a second mark is text",
     Bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
           "a"),
     VX_T("\uFEFFa")},
    {"UTF-8 mark, stray byte",
     Bytes("\xEF\xBB\xBF"
           "a\xFF"
           "b"),
     VX_T("a\uFFFDb")},
    {"UTF-8 mark, lone continuation byte",
     Bytes("\xEF\xBB\xBF"
           "a\x80"
           "b"),
     VX_T("a\uFFFDb")},
    {"UTF-8 mark, cut sequence at the end",
     Bytes("\xEF\xBB\xBF"
           "a\xE3\x81"),
     VX_T("a\uFFFD")},
    {"UTF-8 mark, cut sequence before ASCII",
     Bytes("\xEF\xBB\xBF\xE3\x81"
           "b"),
     VX_T("\uFFFDb")},
    {"UTF-8 mark, overlong slash", Bytes("\xEF\xBB\xBF\xC0\xAF"), VX_T("\uFFFD\uFFFD")},
    {"UTF-8 mark, overlong three-byte form", Bytes("\xEF\xBB\xBF\xE0\x80\xAF"),
     VX_T("\uFFFD\uFFFD\uFFFD")},
    {"UTF-8 mark, encoded surrogate", Bytes("\xEF\xBB\xBF\xED\xA0\x80"),
     VX_T("\uFFFD\uFFFD\uFFFD")},
    {"UTF-8 mark, above U+10FFFF", Bytes("\xEF\xBB\xBF\xF4\x90\x80\x80"),
     VX_T("\uFFFD\uFFFD\uFFFD\uFFFD")},
    {"UTF-8 mark, highest code point", Bytes("\xEF\xBB\xBF\xF4\x8F\xBF\xBF"), VX_T("\U0010FFFF")},
    {"UTF-8 mark only", Bytes("\xEF\xBB\xBF"), VX_T("")},
    {"no mark, ASCII", Bytes("x\r\ny"), VX_T("x\r\ny")},
    {"no mark, valid UTF-8", Bytes("\xE5\x86\x99\xE7\x9C\x9F.jpg"), VX_T("\u5199\u771F.jpg")},
    {"no mark, empty file", Bytes(""), VX_T("")},
    {"no mark, code-page bytes go to the fallback",
     Bytes("\x82\xA0"
           "a"),
     VX_T("~\u0082\u00A0a")},
    {"no mark, one bad byte sends the whole file to the fallback", Bytes("\xE3\x81\x82\n\xE9"),
     VX_T("~\u00E3\u0081\u0082\n\u00E9")},
    {"no mark, cut sequence at the end goes to the fallback", Bytes("ab\xE3\x81"),
     VX_T("~ab\u00E3\u0081")},
};

TEST(DecodeNamesFileTest, DecodesByMarkOrContent) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.expected, DecodeNamesFile(c.bytes, MarkedFallback));
    }
}

TEST(DecodeNamesFileTest, EmptyFallbackDecodesAsLatin1) {
    EXPECT_EQ(VX_T("\u00E9t\u00E9"), DecodeNamesFile(Bytes("\xE9t\xE9"), FallbackDecoder()));
}

TEST(DecodeNamesFileTest, FallbackSeesTheWholeFileOnce) {
    std::vector<std::string> seen;
    const FallbackDecoder recording = [&](std::string_view bytes) {
        seen.emplace_back(bytes);
        return DecodeLatin1(bytes);
    };
    DecodeNamesFile(Bytes("a\n\xE9\nb"), recording);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(Bytes("a\n\xE9\nb"), seen[0]);
}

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
    {"a line of 260 units comes whole",
     vstring(260, VX_T('n')) + VX_T("\nz"),
     {{kLine, vstring(260, VX_T('n'))}, {kLine, VX_T("z")}, {kEnd, VX_T("")}}},
};

TEST(NamesLineReaderTest, SplitsTextIntoLines) {
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.label);
        NamesLineReader reader(c.text);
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
    EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
    EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
}

// The same two lines, however the file was written.
struct EncodedCase {
    const char* label;
    std::string bytes;
};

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
        NamesLineReader reader(DecodeNamesFile(c.bytes, MarkedFallback));
        vstring line;
        EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
        EXPECT_EQ(VX_T("x"), line);
        EXPECT_EQ(NamesLineStatus::kLine, reader.Next(line));
        EXPECT_EQ(VX_T("y"), line);
        EXPECT_EQ(NamesLineStatus::kEndOfFile, reader.Next(line));
    }
}

}  // namespace
