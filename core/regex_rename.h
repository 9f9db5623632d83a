// The regex page's transform of one file name, shared by the window's pass,
// its preview and list, and vexal-cli: a PCRE2 pattern (UTF, Unicode
// properties: \w, \d, \b and caseless matching follow Unicode) replaced by
// PCRE2's extended substitution ($0, $1, ${name}, $$, \U \L \u \l \E) of a
// template whose tokens each row fills in (core/name_template.h).
//
// The pattern is compiled once, with the JIT where there is one, when the
// object is made, and the replacement read into its segments then
// (core/regex_replacement.h); the match data is reused from row to row, and
// each match appends its pieces straight into the new name. A template with
// one of the library's rarer escapes is expanded for each row and handed to
// pcre2_substitute instead, with the same result. The library's
// match and depth limits end a runaway match ((a+)+$ on thirty a's and a b)
// within a small fraction of a second: such a row is left alone as too
// complex. An object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/file_dates.h"
#include "core/name_template.h"
#include "core/regex_replacement.h"
#include "core/text.h"

// Which text of the page an error is in.
enum class RegexInput : uint8_t { kPattern, kReplacement };

// Why the pattern or the template cannot be used.
struct RegexInputError {
    RegexInput input = RegexInput::kPattern;
    int32_t character = 1;  // where, counted in characters from 1
    // The library's reason (its English text), or none for a template error.
    int32_t libraryCode = 0;
    vstring libraryReason;
    TemplateError templateError = TemplateError::kNone;
};

// The reason as the window says it: the library's text, or the template
// error's text of core/messages.h.
vstring RegexErrorReason(const RegexInputError& error);
// "正規表現の誤り（N 文字目）: REASON".
vstring RegexErrorMessage(const RegexInputError& error);

// What a row's new name needs to know.
struct RegexRow {
    int32_t position = 0;        // the row's place in the list
    int32_t folderPosition = 0;  // its place among the rows of its folder
    const vchar* name = nullptr;
    const vchar* directory = nullptr;  // needed when NeedsDirectory()
    CFileDates* dates = nullptr;
};

enum class RegexResult : uint8_t {
    kNoMatch,   // the pattern finds nothing: the row is left alone
    kReplaced,  // newName holds the new name
    kTooLong,   // the new name would reach kMaxPath units
    kNoModifiedDate,
    kNoCreatedDate,
    kNoExifDate,
    kTooComplex,  // the match reached the library's limits
};

class CRegexRename {
  public:
    // regexWord carries the RegexBit bits (core/identifiers.h).
    CRegexRename(vstring_view pattern, vstring_view replacement, uint32_t regexWord);
    ~CRegexRename();
    CRegexRename(const CRegexRename&) = delete;
    CRegexRename& operator=(const CRegexRename&) = delete;

    // True when a pass would look at the rows: a pattern without error.
    bool Runs() const { return runs_; }
    const std::optional<RegexInputError>& Error() const { return error_; }
    bool NeedsDirectory() const { return template_.NeedsDirectory(); }
    bool CountsPerFolder() const { return template_.CountsPerFolder(); }

    // The new name of one row, in newName (kMaxPath units), written only
    // for kReplaced.
    RegexResult NewName(const RegexRow& row, vchar* newName);

  private:
    struct Library;
    void Compile(vstring_view pattern, uint32_t regexWord);
    void CheckReplacement();
    void ReadReplacement();
    bool CheckGroupReferences();
    bool CheckPieceReferences(vstring_view text, int32_t templateOffset, uint32_t groups);
    void FailOnUnknownGroup(int32_t templateOffset);
    RegexResult Substitute(const vchar* subject, std::size_t length, vchar* out,
                           std::size_t& outLength);
    std::size_t CharacterAfter(const vchar* subject, std::size_t length, std::size_t at) const;
    RegexResult SubstituteRow(const TemplateRow& row, std::size_t searched, int firstMatch,
                              vchar* out, std::size_t& outLength);
    RegexResult ReplaceMatches(const vchar* subject, std::size_t length, int firstMatch, vchar* out,
                               std::size_t& outLength);

    std::unique_ptr<Library> library_;
    CNameTemplate template_;
    vstring templateText_;
    bool excludeExtension_ = false;
    bool replaceAll_ = false;
    // The pattern's newline may be CR LF: an empty match never moves on to
    // between its CR and its LF.
    bool newlineHasCrLf_ = false;
    bool runs_ = false;
    std::optional<RegexInputError> error_;
    CRegexReplacement segments_;
    vstring replacement_;  // the row's template text for pcre2_substitute, reused
};

// The place of each row among the rows of its folder, counted as the rows
// come in list order.
class CFolderPositions {
  public:
    // The place of a row of this directory; the next one gets one more.
    int32_t Next(vstring_view directory);

  private:
    std::unordered_map<vstring, int32_t> counts_;
};

// The compiled pattern of the last pattern, template and regex word asked
// for: one compilation per change of the inputs, however many rows ask.
class CRegexRenameCache {
  public:
    CRegexRename& For(vstring_view pattern, vstring_view replacement, uint32_t regexWord);

  private:
    vstring pattern_;
    vstring replacement_;
    uint32_t regexWord_ = 0;
    std::unique_ptr<CRegexRename> compiled_;
};
