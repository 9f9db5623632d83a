// The names file: a text file whose lines become new names (or texts to add)
// for the listed files, line k going with list row k - 1.
//
// DecodeNamesFile turns the file's bytes into UTF-16 text; NamesLineReader
// then hands out its lines one at a time.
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
//             command line: its locale or Latin-1).
// The mark itself is not part of the text.
//
// Line ends: LF, CR LF and a lone CR each end a line. A lone CR is taken as
// an old-style line end rather than kept as part of a name, since no file
// name may usefully hold one.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "core/text.h"

// Decodes bytes without a mark that are not well-formed UTF-8.
using FallbackDecoder = std::function<vstring(std::string_view bytes)>;

// Each byte as the code point of the same value (ISO 8859-1).
vstring DecodeLatin1(std::string_view bytes);

// The text of a names file, without its mark. An empty fallback decodes as
// Latin-1.
vstring DecodeNamesFile(std::string_view bytes, const FallbackDecoder& fallback);

enum class NamesLineStatus {
    kLine,       // a line with at least one character
    kEmptyLine,  // a line end right at the start of the line
    kEndOfFile,  // the text ended before the first character of a line
};

// Hands out the lines of a names text one at a time. A line is the text up to
// the next line end or the end of the text, without the line end; a last line
// without a line end counts like any other. Lines are returned at their full
// length; the caller decides what is too long.
class NamesLineReader {
  public:
    explicit NamesLineReader(vstring text) : text_(std::move(text)) {}

    // Reads the next line into line (emptied for kEmptyLine and kEndOfFile).
    NamesLineStatus Next(vstring& line);

  private:
    vstring text_;
    std::size_t position_ = 0;
};
