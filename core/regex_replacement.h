// The regex page's replacement read once per pattern rather than by the
// library at each match: the template's library text ($0 $1 ${1} $name
// ${name} $$, \U \L \u \l \E, "\" before a character that is no ASCII letter
// or digit) and its tokens become a list of segments, each group resolved to
// its number once, and each match appends its pieces straight into the new
// name. What it appends is what the library's extended substitution makes
// of the same text: the same case mapping (core/regex_case_mapping.h), case
// state that runs on from one match of a name to the next, an unset group
// empty, and a lone high surrogate in a group's text read with the unit
// after it, as the library reads it.
//
// The library's rarer escapes (\Q...\E, \x{..}, \n and the other letters,
// ${1:+set:unset}, ${1:-default}, $*MARK) are not read here: such a template
// is left to the library (Reads() false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/name_template.h"
#include "core/regex_case_mapping.h"
#include "core/text.h"

// Where the new name is made: at most `capacity` units, the library's rule
// for its output buffer.
class CNameBuffer {
  public:
    CNameBuffer(vchar* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
    // False, appending nothing, when the units would not fit.
    bool Append(const vchar* units, std::size_t count);
    bool AppendCodePoint(char32_t codePoint);
    std::size_t Size() const { return size_; }
    bool HasRoomFor(std::size_t count) const { return capacity_ - size_ >= count; }

  private:
    vchar* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// The state of \U \L \u \l \E: the case forced on the next character, and the
// one forced after it (the library's forcecase and forcecasereset).
struct ReplacementCase {
    int8_t force = 0;  // 1 upper, -1 lower, 0 none
    int8_t after = 0;
};

class CRegexReplacement {
  public:
    // The number of the group a name names, negative for none.
    using GroupOfName = std::function<int32_t(vstring_view name)>;

    // Reads the template; groupCount is the pattern's number of groups.
    void Read(const CNameTemplate& nameTemplate, uint32_t groupCount,
              const GroupOfName& groupOfName);
    // True when every construct of the template was read.
    bool Reads() const { return reads_; }
    // The template unit of a "$" that names no group of the pattern, or -1.
    int32_t UnknownGroupOffset() const { return unknownGroupOffset_; }

    // The texts of the row's tokens, made once for all the row's matches.
    // kExpanded with valid false: a token's text is no valid UTF-16 (a lone
    // surrogate of a name), which the library refuses in a replacement.
    TemplateOutcome PrepareRow(const CNameTemplate& nameTemplate, const TemplateRow& row,
                               bool& valid);
    // Appends the replacement of one match: ovector holds the match's pairs
    // of offsets into subject (a pair of the library's unset value for an
    // unset group). False when the buffer is full.
    bool AppendMatch(const vchar* subject, const std::size_t* ovector, ReplacementCase& state,
                     CNameBuffer& out);

  private:
    enum class SegmentKind : uint8_t { kText, kGroup, kToken, kCase };
    struct Segment {
        SegmentKind kind = SegmentKind::kText;
        uint32_t begin = 0;   // kText: where in texts_; kToken: which token
        uint32_t length = 0;  // kText
        uint32_t group = 0;   // kGroup
        ReplacementCase change;
    };
    struct TokenText {
        std::size_t begin = 0;
        std::size_t length = 0;
    };

    bool ReadPiece(vstring_view text, int32_t templateOffset, uint32_t groupCount,
                   const GroupOfName& groupOfName);
    std::size_t ReadReference(vstring_view text, std::size_t at, int32_t templateOffset,
                              uint32_t groupCount, const GroupOfName& groupOfName);
    std::size_t ReadEscape(vstring_view text, std::size_t at);
    void AppendLiteral(vstring_view units);
    void AppendCase(ReplacementCase change);
    bool AppendCharacters(const vchar* from, const vchar* end, ReplacementCase& state,
                          CNameBuffer& out);

    std::vector<Segment> segments_;
    vstring texts_;                         // the literal texts of all kText segments
    std::vector<std::size_t> tokenPieces_;  // the template piece of each token
    vstring tokenTexts_;                    // this row's token texts, reused
    std::vector<TokenText> tokens_;
    CRegexCaseMapping caseMapping_;
    bool reads_ = false;
    int32_t unknownGroupOffset_ = -1;
};
