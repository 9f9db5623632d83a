#include "core/regex_rename.h"

#include <pcre2.h>

#include <algorithm>
#include <iterator>

#include "core/identifiers.h"
#include "core/messages.h"
#include "core/name_extension.h"

namespace {

// Steps and backtracking depth of one match. A name holds at most 259
// units, so an honest pattern stays far below both; a runaway one stops
// within milliseconds instead of the library's default of seconds.
constexpr uint32_t kMatchLimit = 200000;
constexpr uint32_t kDepthLimit = 5000;

// The library's reasons are at most this long.
constexpr std::size_t kReasonUnits = 256;

// The substitution's options: the extended syntax, an unset group is empty.
// Every reference names a group of the pattern (CheckGroupReferences), so
// the unknown-unset option changes nothing but the syntax check.
constexpr uint32_t kSubstituteOptions = PCRE2_SUBSTITUTE_EXTENDED | PCRE2_SUBSTITUTE_UNSET_EMPTY |
                                        PCRE2_SUBSTITUTE_UNKNOWN_UNSET | PCRE2_SUBSTITUTE_MATCHED;

PCRE2_SPTR Units(const vchar* text) { return reinterpret_cast<PCRE2_SPTR>(text); }
PCRE2_UCHAR* Units(vchar* text) { return reinterpret_cast<PCRE2_UCHAR*>(text); }

// The matches that end a match as too complex rather than as no match.
bool IsLimitReached(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

// What a failed match or substitution leaves of the row.
RegexResult ResultOfLibraryError(int rc) {
    if (IsLimitReached(rc)) return RegexResult::kTooComplex;
    if (rc == PCRE2_ERROR_NOMEMORY) return RegexResult::kTooLong;
    return RegexResult::kNoMatch;
}

// After an empty match, the next match may not be empty where it starts.
constexpr uint32_t kAfterEmptyMatch = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
constexpr vchar kCarriageReturn = VX_T('\r');
constexpr vchar kLineFeed = VX_T('\n');

bool IsNewlineWithCrLf(uint32_t newline) {
    return newline != PCRE2_NEWLINE_CR && newline != PCRE2_NEWLINE_LF;
}

vstring LibraryMessage(int code) {
    PCRE2_UCHAR buffer[kReasonUnits] = {};
    const int length = pcre2_get_error_message(code, buffer, kReasonUnits);
    if (length < 0) return vstring();
    return vstring(reinterpret_cast<const vchar*>(buffer), static_cast<std::size_t>(length));
}

// The character (from 1) that holds the unit at offset: units in front of
// it, the second unit of each surrogate pair not counted.
int32_t CharacterAt(vstring_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int32_t character = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (!(IsLowSurrogate(text[i]) && i > 0 && IsHighSurrogate(text[i - 1]))) ++character;
    }
    return character;
}

struct TemplateReason {
    TemplateError error;
    const vchar* text;
};

constexpr TemplateReason kTemplateReasons[] = {
    {TemplateError::kUnknownToken, Message::kTemplateUnknownToken},
    {TemplateError::kUnclosedToken, Message::kTemplateUnclosedToken},
    {TemplateError::kLoneClosingBrace, Message::kTemplateLoneBrace},
    {TemplateError::kBadCounter, Message::kTemplateBadCounter},
};

struct DateResult {
    TemplateOutcome outcome;
    RegexResult result;
};

constexpr DateResult kDateResults[] = {
    {TemplateOutcome::kNoModifiedDate, RegexResult::kNoModifiedDate},
    {TemplateOutcome::kNoCreatedDate, RegexResult::kNoCreatedDate},
    {TemplateOutcome::kNoExifDate, RegexResult::kNoExifDate},
};

RegexResult ResultOfMissingDate(TemplateOutcome outcome) {
    for (const DateResult& entry : kDateResults) {
        if (entry.outcome == outcome) return entry.result;
    }
    return RegexResult::kNoModifiedDate;
}

bool IsDigit(vchar c) { return c >= VX_T('0') && c <= VX_T('9'); }
bool IsNameStart(vchar c) {
    return (c >= VX_T('A') && c <= VX_T('Z')) || (c >= VX_T('a') && c <= VX_T('z')) ||
           c == VX_T('_');
}
bool IsNameUnit(vchar c) { return IsNameStart(c) || IsDigit(c); }

}  // namespace

vstring RegexErrorReason(const RegexInputError& error) {
    if (error.templateError == TemplateError::kNone) return error.libraryReason;
    for (const TemplateReason& entry : kTemplateReasons) {
        if (entry.error == error.templateError) return entry.text;
    }
    return vstring();
}

vstring RegexErrorMessage(const RegexInputError& error) {
    return Message::RegexErrorText(error.character, RegexErrorReason(error));
}

// The library's objects of one compiled pattern.
struct CRegexRename::Library {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* matchContext = nullptr;

    ~Library() {
        pcre2_match_data_free(matchData);
        pcre2_match_context_free(matchContext);
        pcre2_code_free(code);
    }
};

CRegexRename::CRegexRename(vstring_view pattern, vstring_view replacement, uint32_t regexWord)
    : library_(std::make_unique<Library>()), template_(replacement), templateText_(replacement) {
    excludeExtension_ = (regexWord & RegexBit::kExcludeExtension) != 0;
    replaceAll_ = (regexWord & RegexBit::kReplaceAll) != 0;
    // An empty pattern does nothing, and is no error.
    if (pattern.empty()) return;
    Compile(pattern, regexWord);
    if (error_) return;
    if (template_.Error() != TemplateError::kNone) {
        RegexInputError error;
        error.input = RegexInput::kReplacement;
        error.character =
            CharacterAt(replacement, static_cast<std::size_t>(template_.ErrorOffset()));
        error.templateError = template_.Error();
        error_ = error;
        return;
    }
    CheckReplacement();
    if (!error_) ReadReplacement();
    runs_ = !error_;
}

CRegexRename::~CRegexRename() = default;

void CRegexRename::Compile(vstring_view pattern, uint32_t regexWord) {
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if ((regexWord & RegexBit::kCaseSensitive) == 0) options |= PCRE2_CASELESS;
    int code = 0;
    PCRE2_SIZE offset = 0;
    library_->code =
        pcre2_compile(Units(pattern.data()), pattern.size(), options, &code, &offset, nullptr);
    if (library_->code == nullptr) {
        RegexInputError error;
        error.input = RegexInput::kPattern;
        error.character = CharacterAt(pattern, offset);
        error.libraryCode = code;
        error.libraryReason = LibraryMessage(code);
        error_ = error;
        return;
    }
    // Without a JIT (a platform the library has none for) the interpreter
    // runs the same pattern, more slowly.
    pcre2_jit_compile(library_->code, PCRE2_JIT_COMPLETE);
    library_->matchData = pcre2_match_data_create_from_pattern(library_->code, nullptr);
    library_->matchContext = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(library_->matchContext, kMatchLimit);
    pcre2_set_depth_limit(library_->matchContext, kDepthLimit);
    uint32_t newline = 0;
    pcre2_pattern_info(library_->code, PCRE2_INFO_NEWLINE, &newline);
    newlineHasCrLf_ = IsNewlineWithCrLf(newline);
}

// The library checks the substitution's syntax only as it substitutes: the
// template (its tokens left out) is substituted once for the empty match of
// an empty pattern, so that a syntax error shows before any row.
void CRegexRename::CheckReplacement() {
    const vstring& text = template_.LibraryText();
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* empty = pcre2_compile(Units(VX_T("")), 0, PCRE2_UTF, &code, &offset, nullptr);
    if (empty == nullptr) return;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(empty, nullptr);
    const vchar kSubject[] = VX_T("");
    const int matched = pcre2_match(empty, Units(kSubject), 0, 0, 0, data, nullptr);
    PCRE2_UCHAR out[kMaxPath] = {};
    PCRE2_SIZE outLength = kMaxPath;
    const int rc =
        matched < 0 ? 0
                    : pcre2_substitute(empty, Units(kSubject), 0, 0,
                                       kSubstituteOptions | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, data,
                                       nullptr, Units(text.c_str()), text.size(), out, &outLength);
    pcre2_match_data_free(data);
    pcre2_code_free(empty);
    if (rc >= 0) return;
    // For an error in the replacement the library gives its offset there.
    RegexInputError error;
    error.input = RegexInput::kReplacement;
    const int32_t inTemplate = template_.TemplateOffset(static_cast<int32_t>(outLength));
    error.character = CharacterAt(templateText_, static_cast<std::size_t>(inTemplate));
    error.libraryCode = rc;
    error.libraryReason = LibraryMessage(rc);
    error_ = error;
}

// The replacement's segments, each group resolved to its number; every
// group it names must be one of the pattern's. A template read only in part
// is checked by CheckGroupReferences and left to the library.
void CRegexRename::ReadReplacement() {
    uint32_t groups = 0;
    pcre2_pattern_info(library_->code, PCRE2_INFO_CAPTURECOUNT, &groups);
    const pcre2_code* code = library_->code;
    segments_.Read(template_, groups, [code](vstring_view name) {
        const vstring terminated(name);
        return static_cast<int32_t>(
            pcre2_substring_number_from_name(code, Units(terminated.c_str())));
    });
    if (segments_.UnknownGroupOffset() >= 0) {
        FailOnUnknownGroup(segments_.UnknownGroupOffset());
    } else if (!segments_.Reads()) {
        CheckGroupReferences();
    }
}

void CRegexRename::FailOnUnknownGroup(int32_t templateOffset) {
    RegexInputError error;
    error.input = RegexInput::kReplacement;
    error.character = CharacterAt(templateText_, static_cast<std::size_t>(templateOffset));
    error.libraryCode = PCRE2_ERROR_NOSUBSTRING;
    error.libraryReason = LibraryMessage(PCRE2_ERROR_NOSUBSTRING);
    error_ = error;
}

// Every $N, ${N}, $name and ${name} must name a group of the pattern. Each
// run of the library's text is checked on its own: a reference ends where a
// token starts.
bool CRegexRename::CheckGroupReferences() {
    uint32_t groups = 0;
    pcre2_pattern_info(library_->code, PCRE2_INFO_CAPTURECOUNT, &groups);
    for (std::size_t piece = 0; piece < template_.PieceCount(); ++piece) {
        if (template_.IsToken(piece)) continue;
        if (!CheckPieceReferences(template_.PieceText(piece), template_.PieceOffset(piece),
                                  groups)) {
            return false;
        }
    }
    return true;
}

bool CRegexRename::CheckPieceReferences(vstring_view text, int32_t templateOffset,
                                        uint32_t groups) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == VX_T('\\')) {
            i += 2;
            continue;
        }
        if (text[i] != VX_T('$') || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        const std::size_t dollar = i;
        std::size_t at = i + 1;
        if (text[at] == VX_T('$')) {
            i = at + 1;
            continue;
        }
        if (text[at] == VX_T('{')) ++at;
        std::size_t end = at;
        bool known = true;
        if (end < text.size() && IsDigit(text[end])) {
            uint64_t number = 0;
            while (end < text.size() && IsDigit(text[end])) {
                number = std::min<uint64_t>(number * 10 + (text[end] - VX_T('0')), UINT32_MAX);
                ++end;
            }
            known = number <= groups;
        } else if (end < text.size() && IsNameStart(text[end])) {
            while (end < text.size() && IsNameUnit(text[end])) ++end;
            const vstring name(text.substr(at, end - at));
            known = pcre2_substring_number_from_name(library_->code, Units(name.c_str())) >= 0;
        }
        if (!known) {
            FailOnUnknownGroup(templateOffset + static_cast<int32_t>(dollar));
            return false;
        }
        i = std::max(end, dollar + 1);
    }
    return true;
}

RegexResult CRegexRename::Substitute(const vchar* subject, std::size_t length, vchar* out,
                                     std::size_t& outLength) {
    uint32_t options = kSubstituteOptions;
    if (replaceAll_) options |= PCRE2_SUBSTITUTE_GLOBAL;
    PCRE2_SIZE size = kMaxPath;
    const int rc =
        pcre2_substitute(library_->code, Units(subject), length, 0, options, library_->matchData,
                         library_->matchContext, Units(replacement_.c_str()), replacement_.size(),
                         Units(out), &size);
    if (rc < 0) return ResultOfLibraryError(rc);
    outLength = size;
    return RegexResult::kReplaced;
}

// The substitution of the replacement's segments for the first match
// (firstMatch, its result, in the match data) and, replacing all, every
// match after it, as pcre2_substitute goes from match to match: after an
// empty match the next may not be empty at the same place, and when none is
// found there the search moves on by one character; the case state runs on
// from match to match. The new name holds at most kMaxPath units with its
// terminating zero.
RegexResult CRegexRename::ReplaceMatches(const vchar* subject, std::size_t length, int firstMatch,
                                         vchar* out, std::size_t& outLength) {
    CNameBuffer buffer(out, kMaxPath);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(library_->matchData);
    ReplacementCase state;
    PCRE2_SIZE start = 0;
    uint32_t retry = 0;
    // The last match's start, end and the place its search started.
    PCRE2_SIZE lastStart = PCRE2_UNSET;
    PCRE2_SIZE lastEnd = PCRE2_UNSET;
    PCRE2_SIZE lastSearch = PCRE2_UNSET;
    int rc = firstMatch;
    for (bool first = true;; first = false) {
        if (!first) {
            if (!replaceAll_) break;
            rc = pcre2_match(library_->code, Units(subject), length, start,
                             PCRE2_NO_UTF_CHECK | retry, library_->matchData,
                             library_->matchContext);
        }
        if (rc == PCRE2_ERROR_NOMATCH && retry != 0 && start < length) {
            // No other match where the empty one was: one character on.
            const PCRE2_SIZE from = start;
            start = CharacterAfter(subject, length, start);
            if (!buffer.Append(subject + from, start - from)) return RegexResult::kTooLong;
            retry = 0;
            continue;
        }
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) return ResultOfLibraryError(rc);
        // A match that \K makes end before it starts, or start before the
        // search, is none the library substitutes.
        if (ovector[1] < ovector[0] || ovector[0] < start) return RegexResult::kNoMatch;
        if (ovector[0] == lastStart && ovector[1] == lastEnd) {
            // The same empty match again, from a later search: searched
            // once more from its place, no longer empty there.
            if (ovector[0] != ovector[1] || lastSearch == start) return RegexResult::kNoMatch;
            retry = kAfterEmptyMatch;
            lastSearch = start;
            continue;
        }
        if (!buffer.Append(subject + start, ovector[0] - start) ||
            !segments_.AppendMatch(subject, ovector, state, buffer)) {
            return RegexResult::kTooLong;
        }
        lastStart = ovector[0];
        lastEnd = ovector[1];
        lastSearch = start;
        retry = (ovector[0] != ovector[1] || ovector[0] > start) ? 0 : kAfterEmptyMatch;
        start = ovector[1];
    }
    if (!buffer.Append(subject + start, length - start) || !buffer.HasRoomFor(1)) {
        return RegexResult::kTooLong;
    }
    outLength = buffer.Size();
    return RegexResult::kReplaced;
}

// The place one character after `at`: a surrogate pair, and a CR LF where
// that is a newline, are one character.
std::size_t CRegexRename::CharacterAfter(const vchar* subject, std::size_t length,
                                         std::size_t at) const {
    const std::size_t from = at++;
    if (newlineHasCrLf_ && subject[from] == kCarriageReturn && at < length &&
        subject[at] == kLineFeed) {
        return at + 1;
    }
    while (at < length && IsLowSurrogate(subject[at])) ++at;
    return at;
}

// The substituted text of a matched row: by the replacement's segments, or
// by the library for a template they do not read.
RegexResult CRegexRename::SubstituteRow(const TemplateRow& row, std::size_t searched,
                                        int firstMatch, vchar* out, std::size_t& outLength) {
    if (!segments_.Reads()) {
        const TemplateOutcome expanded = template_.Expand(row, replacement_);
        if (expanded != TemplateOutcome::kExpanded) return ResultOfMissingDate(expanded);
        return Substitute(row.name, searched, out, outLength);
    }
    bool valid = true;
    const TemplateOutcome prepared = segments_.PrepareRow(template_, row, valid);
    if (prepared != TemplateOutcome::kExpanded) return ResultOfMissingDate(prepared);
    // The library refuses a replacement that is no valid UTF-16.
    if (!valid) return RegexResult::kNoMatch;
    return ReplaceMatches(row.name, searched, firstMatch, out, outLength);
}

RegexResult CRegexRename::NewName(const RegexRow& row, vchar* newName) {
    if (!runs_ || row.name == nullptr || newName == nullptr) return RegexResult::kNoMatch;
    const vstring_view name(row.name);
    const std::size_t searched = excludeExtension_ ? ExtensionStart(name) : name.size();
    const int matched = pcre2_match(library_->code, Units(row.name), searched, 0, 0,
                                    library_->matchData, library_->matchContext);
    if (IsLimitReached(matched)) return RegexResult::kTooComplex;
    if (matched < 0) return RegexResult::kNoMatch;
    // Only a row that matches needs its tokens, and asks for its dates.
    const TemplateRow templateRow{row.position, row.folderPosition, row.name, row.directory,
                                  row.dates};
    vchar out[kMaxPath];
    std::size_t outLength = 0;
    const RegexResult substituted = SubstituteRow(templateRow, searched, matched, out, outLength);
    if (substituted != RegexResult::kReplaced) return substituted;
    // The extension left out of the search is kept as it was.
    const vstring_view extension = name.substr(searched);
    if (ReachesMaxPath(outLength + extension.size())) return RegexResult::kTooLong;
    std::copy(out, out + outLength, newName);
    std::copy(extension.begin(), extension.end(), newName + outLength);
    newName[outLength + extension.size()] = 0;
    return RegexResult::kReplaced;
}

int32_t CFolderPositions::Next(vstring_view directory) {
    auto found = counts_.find(vstring(directory));
    if (found == counts_.end()) found = counts_.emplace(vstring(directory), 0).first;
    return found->second++;
}

CRegexRename& CRegexRenameCache::For(vstring_view pattern, vstring_view replacement,
                                     uint32_t regexWord) {
    if (compiled_ == nullptr || pattern != pattern_ || replacement != replacement_ ||
        regexWord != regexWord_) {
        compiled_ = std::make_unique<CRegexRename>(pattern, replacement, regexWord);
        pattern_ = vstring(pattern);
        replacement_ = vstring(replacement);
        regexWord_ = regexWord;
    }
    return *compiled_;
}
