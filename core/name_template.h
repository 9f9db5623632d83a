// The replacement template of the regex page: the regular-expression
// library's own substitution text ($1, ${name}, \U ...) with tokens in braces
// that each row fills in before the substitution:
//
//   {n} {n:W} {n:W:S} {n:W:S:T}  a counter, S + T x the row's place in the
//                                list (S and T 1 by default), W digits
//                                zero-padded (no padding by default), a
//                                negative value's sign first
//   {nd...}                      the same, counted among the rows of the
//                                row's folder
//   {name} {ext} {folder}        the name without its extension, the
//                                extension without its dot, the folder's name
//   {mtime:F} {ctime:F}          last write time, creation time
//   {exif:F} {now:F}             EXIF date taken, the time the pass started;
//                                F of YYYY YY MM DD hh mm ss and literal
//                                characters, YYYYMMDD when left out
//   {{ }}                        a brace
//
// A token's text is literal: it is escaped for the library, so a "$" or "\"
// in a name is never read as a reference, and a reference in front of a
// token ends where the token starts ($1{n}: group 1, then the counter). "$" followed by "{" is the
// library's own (a group by name or number) and is no token.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_dates.h"
#include "core/text.h"

// Why a template cannot be used.
enum class TemplateError : uint8_t {
    kNone,
    kUnknownToken,      // "{" starts no token this file knows
    kUnclosedToken,     // "{" without its "}"
    kLoneClosingBrace,  // "}" outside a token (a brace is written "}}")
    kBadCounter,        // {n...} whose width, start or step is no number
};

// What a token needs to know of one row.
struct TemplateRow {
    int32_t position = 0;              // the row's place in the list, from 0
    int32_t folderPosition = 0;        // its place among the rows of its folder, from 0
    const vchar* name = nullptr;       // the whole name
    const vchar* directory = nullptr;  // ends with the separator
    CFileDates* dates = nullptr;       // nullptr: no date at all, {now} too
};

enum class TemplateOutcome : uint8_t {
    kExpanded,
    // The date a token asks for is missing.
    kNoModifiedDate,
    kNoCreatedDate,
    kNoExifDate,
};

class CNameTemplate {
  public:
    // Reads a template; an error leaves Error() and ErrorOffset() set.
    explicit CNameTemplate(vstring_view text);

    TemplateError Error() const { return error_; }
    // The unit of the template where the error starts, from 0.
    int32_t ErrorOffset() const { return errorOffset_; }

    // True when a token needs the row's directory: {folder}, {nd...} and the
    // dates of a file.
    bool NeedsDirectory() const { return needsDirectory_; }
    // True when a token counts within the row's folder.
    bool CountsPerFolder() const { return countsPerFolder_; }

    // The library's substitution text for one row, the tokens' texts
    // escaped. A template without tokens costs no work per row.
    TemplateOutcome Expand(const TemplateRow& row, vstring& replacement) const;

    // The template without its tokens, for the library to check its own
    // syntax; TemplateOffset maps a unit of it back to the template.
    const vstring& LibraryText() const { return libraryText_; }
    int32_t TemplateOffset(int32_t libraryOffset) const;

    // The template's pieces in order, for a substitution that reads the
    // library's syntax itself (core/regex_replacement.h): each a run of the
    // library's text or one token.
    std::size_t PieceCount() const { return pieces_.size(); }
    bool IsToken(std::size_t piece) const { return pieces_[piece].kind != PieceKind::kLibraryText; }
    // The library text of a piece that is no token.
    const vstring& PieceText(std::size_t piece) const { return pieces_[piece].text; }
    // Where the piece starts in the template, in units from 0.
    int32_t PieceOffset(std::size_t piece) const { return pieces_[piece].templateOffset; }
    // Appends a token's text for one row as it is, not escaped.
    TemplateOutcome AppendTokenText(std::size_t piece, const TemplateRow& row, vstring& out) const;

  private:
    enum class PieceKind : uint8_t {
        kLibraryText,  // copied as it is
        kCounter,
        kFolderCounter,
        kName,
        kExtension,
        kFolder,
        kDate,
        kPassStart,
    };
    struct Piece {
        PieceKind kind = PieceKind::kLibraryText;
        vstring text;  // the library text, or a date's format
        int32_t width = 0;
        int64_t start = 1;
        int64_t step = 1;
        FileDateKind dateKind = FileDateKind::kModified;
        int32_t templateOffset = 0;  // where the piece starts in the template
        int32_t libraryOffset = 0;   // where its text starts in LibraryText
        // A token outside the library's \Q...\E: a reference in front of it
        // ends where it starts.
        bool endsReference = false;
    };
    struct TokenName;

    void Parse(vstring_view text);
    std::size_t ReadLibraryEscape(vstring_view text, std::size_t at);
    std::size_t ReadToken(vstring_view text, std::size_t at);
    bool ReadCounter(vstring_view parameters, Piece& piece) const;
    void AppendLibraryText(vstring_view units, std::size_t templateOffset);
    void FollowQuoting(vstring_view units);
    void Fail(TemplateError error, std::size_t offset);
    TemplateOutcome AppendPiece(const Piece& piece, const TemplateRow& row, bool escaped,
                                vstring& out) const;

    std::vector<Piece> pieces_;
    vstring libraryText_;
    bool hasTokens_ = false;
    bool quoted_ = false;  // the library text so far ends inside \Q...\E
    bool needsDirectory_ = false;
    bool countsPerFolder_ = false;
    TemplateError error_ = TemplateError::kNone;
    int32_t errorOffset_ = 0;
};
