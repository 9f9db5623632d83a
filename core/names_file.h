// The names file: a text file whose lines become new names (or texts to add)
// for the listed files, line k going with list row k - 1.
//
// NamesLineReader reads the file's bytes from a CByteSource as a stream,
// decodes them and hands out the lines one at a time. It reads only as far as
// the lines it hands out need (a piece of the source at a time), so that a
// names file of any size, one that never ends (/dev/zero) included, costs no
// more memory than the lines the pass uses.
//
// Encoding, chosen by the first bytes:
//   FF FE     UTF-16 little-endian (what the list export writes). A trailing
//             lone byte (an odd byte count) is dropped. Unpaired surrogates are
//             kept as they are: they are valid units of a file name.
//   FE FF     UTF-16 big-endian, the same way. Read as such rather than as
//             unmarked bytes, which could only give nonsense names.
//   EF BB BF  UTF-8. Each ill-formed part (a maximal subpart of a sequence, as
//             Unicode recommends) becomes one U+FFFD.
//   no mark   UTF-8 when the bytes are well-formed UTF-8, otherwise the
//             front end's fallback decoder (Windows: the ANSI code page; the
//             command line: Latin-1).
// The mark itself is not part of the text.
//
// Which bytes "well-formed" is judged on, for a file without a mark: the
// bytes of the lines the reader may hand out (LimitLines), line ends
// included, and no others. The reader first reads those lines as bytes (LF
// and CR are the same single bytes in UTF-8 and in every ANSI code page), then
// judges and decodes them in one go, so that each line is decoded the same
// way and the fallback sees whole characters. A file that holds no more lines
// than that is judged whole, as it would be read whole; bytes after the last
// line used cannot change how the used lines are read. A line cut short for
// its length (below) is judged without a sequence its cut splits.
//
// Line ends: LF, CR LF and a lone CR each end a line. A lone CR is taken as
// an old-style line end rather than kept as part of a name, since no file
// name may usefully hold one.
//
// U+FEFF at the start of a line is dropped, however many there are: two
// exports joined into one file carry the second one's mark at the start of a
// line, and a name must not begin with an invisible character.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/byte_source.h"
#include "core/text.h"

// Decodes bytes without a mark that are not well-formed UTF-8.
using FallbackDecoder = std::function<vstring(std::string_view bytes)>;

// Each byte as the code point of the same value (ISO 8859-1).
vstring DecodeLatin1(std::string_view bytes);

enum class NamesLineStatus {
    kLine,        // a line with at least one character
    kEmptyLine,   // a line end right at the start of the line
    kEndOfFile,   // the text ended before the first character of a line
    kReadFailed,  // the source failed before the line was complete
};

// The longest line handed out whole. Every longer line is too long for a name
// (a name and its directory must stay below kMaxPath units), so a longer one
// is handed out cut to this length, and the reader reads nothing after it:
// the pass stops at such a line in any case.
inline constexpr std::size_t kLongestNamesLine = static_cast<std::size_t>(kMaxPath);

// Hands out the lines of a names file one at a time. A line is the text up to
// the next line end or the end of the text, without the line end; a last line
// without a line end counts like any other.
class NamesLineReader {
  public:
    // Reads the file from `source`, which must outlive the reader. An empty
    // fallback decodes as Latin-1.
    NamesLineReader(CByteSource& source, FallbackDecoder fallback);
    // Lines of a text decoded already.
    explicit NamesLineReader(vstring text);

    // At most `count` more lines are handed out; after them every Next
    // answers kEndOfFile, and nothing behind them is read. Call it before the
    // first Next for it to bound what an unmarked file is judged on.
    void LimitLines(std::size_t count) { linesLeft_ = count; }

    // Reads the next line into line (emptied for every status but kLine).
    NamesLineStatus Next(vstring& line);

  private:
    enum class Encoding { kUnknown, kUtf16LittleEndian, kUtf16BigEndian, kUtf8, kUnmarked };

    bool HasUnit();
    bool ReadPiece();
    void TakeMark();
    void DecodeHeldBytes();
    void ReadUnmarkedLines();
    NamesLineStatus Finish(NamesLineStatus status, vstring& line);

    CByteSource* source_ = nullptr;  // null once everything is decoded
    FallbackDecoder fallback_;
    Encoding encoding_ = Encoding::kUnknown;
    bool sourceEnded_ = false;
    bool failed_ = false;
    bool finished_ = false;      // after a cut line: nothing more is handed out
    bool skipLineFeed_ = false;  // the last line ended with a CR
    std::string bytes_;          // read, not decoded yet
    vstring units_;              // decoded, not handed out yet from position_ on
    std::size_t position_ = 0;
    std::size_t linesLeft_ = std::numeric_limits<std::size_t>::max();
};
