#include "core/name_template.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/name_extension.h"

namespace {

constexpr vchar kOpen = VX_T('{');
constexpr vchar kClose = VX_T('}');
constexpr vchar kDollar = VX_T('$');
constexpr vchar kBackslash = VX_T('\\');
constexpr vchar kColon = VX_T(':');
constexpr vchar kMinus = VX_T('-');
constexpr vchar kQuoteStart = VX_T('Q');
constexpr vchar kQuoteEnd = VX_T('E');
// Written in front of a token's escaped text for the library: an empty
// \Q...\E, which ends a reference ($1, $name) without changing the case.
constexpr vchar kReferenceEnd[] = VX_T("\\Q\\E");
// A counter wider than this could never fit a name.
constexpr int32_t kWidestCounter = kMaxPath;

bool IsSeparator(vchar c) { return c == VX_T('/') || c == VX_T('\\'); }

// The name of the folder a directory (ending with its separator) names.
vstring_view FolderName(vstring_view directory) {
    while (!directory.empty() && IsSeparator(directory.back())) directory.remove_suffix(1);
    std::size_t start = directory.size();
    while (start > 0 && !IsSeparator(directory[start - 1])) --start;
    return directory.substr(start);
}

// Appends text so that the library reads it literally.
void AppendEscaped(vstring_view text, vstring& out) {
    for (vchar c : text) {
        if (c == kDollar || c == kBackslash) out += c;
        out += c;
    }
}

// The decimal digits of value, zero-padded to width, its sign first.
void AppendCounter(int64_t value, int32_t width, vstring& out) {
    constexpr uint64_t kBase = 10;
    const bool negative = value < 0;
    // As unsigned, so that the smallest int64_t has its digits too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    vchar reversed[24];
    int32_t count = 0;
    do {
        reversed[count++] = static_cast<vchar>(VX_T('0') + magnitude % kBase);
        magnitude /= kBase;
    } while (magnitude != 0);
    if (negative) out += kMinus;
    if (count < width) out.append(static_cast<std::size_t>(width - count), VX_T('0'));
    while (count > 0) out += reversed[--count];
}

// A whole decimal number, its sign allowed when `sign` is true; false for
// anything else or a number out of range.
bool ReadInteger(vstring_view text, bool sign, int64_t& value) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    bool negative = false;
    if (sign && !text.empty() && text.front() == kMinus) {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t number = 0;
    for (vchar c : text) {
        if (c < VX_T('0') || c > VX_T('9')) return false;
        number = number * 10 + (c - VX_T('0'));
        if (number > kLargest) return false;
    }
    value = negative ? -number : number;
    return true;
}

// The missing-date outcome of each kind of date.
struct DateOutcome {
    FileDateKind kind;
    TemplateOutcome missing;
};

constexpr DateOutcome kDateOutcomes[] = {
    {FileDateKind::kModified, TemplateOutcome::kNoModifiedDate},
    {FileDateKind::kCreated, TemplateOutcome::kNoCreatedDate},
    {FileDateKind::kExifTaken, TemplateOutcome::kNoExifDate},
};

TemplateOutcome MissingDate(FileDateKind kind) {
    for (const DateOutcome& entry : kDateOutcomes) {
        if (entry.kind == kind) return entry.missing;
    }
    return TemplateOutcome::kNoModifiedDate;
}

}  // namespace

// The tokens by their name (the text in front of the first ":").
struct CNameTemplate::TokenName {
    const vchar* name;
    PieceKind kind;
    FileDateKind dateKind;
};

CNameTemplate::CNameTemplate(vstring_view text) { Parse(text); }

void CNameTemplate::Fail(TemplateError error, std::size_t offset) {
    error_ = error;
    errorOffset_ = static_cast<int32_t>(offset);
}

void CNameTemplate::AppendLibraryText(vstring_view units, std::size_t templateOffset) {
    Piece piece;
    piece.kind = PieceKind::kLibraryText;
    piece.text = vstring(units);
    piece.templateOffset = static_cast<int32_t>(templateOffset);
    piece.libraryOffset = static_cast<int32_t>(libraryText_.size());
    libraryText_ += units;
    pieces_.push_back(std::move(piece));
    FollowQuoting(units);
}

// Whether the library reads the text after these units literally: \Q starts
// that, and within it only \E ends it.
void CNameTemplate::FollowQuoting(vstring_view units) {
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        if (units[i] != kBackslash) continue;
        if (!quoted_) {
            quoted_ = units[i + 1] == kQuoteStart;
            ++i;
        } else if (units[i + 1] == kQuoteEnd) {
            quoted_ = false;
            ++i;
        }
    }
}

void CNameTemplate::Parse(vstring_view text) {
    std::size_t runStart = 0;
    std::size_t at = 0;
    // The library's text from runStart up to at, as one piece.
    auto endRun = [&] {
        if (at > runStart) AppendLibraryText(text.substr(runStart, at - runStart), runStart);
    };
    while (at < text.size() && error_ == TemplateError::kNone) {
        const vchar c = text[at];
        const bool doubled = at + 1 < text.size() && text[at + 1] == c;
        if ((c == kOpen || c == kClose) && doubled) {
            endRun();
            AppendLibraryText(text.substr(at, 1), at);
            at += 2;
            runStart = at;
        } else if (c == kOpen) {
            endRun();
            at = ReadToken(text, at);
            runStart = at;
        } else if (c == kClose) {
            Fail(TemplateError::kLoneClosingBrace, at);
        } else {
            at = ReadLibraryEscape(text, at);
        }
    }
    endRun();
}

// Steps over one unit of the library's text, or the whole of a "\" escape,
// "$$" or "${...}", so that none of their braces or dollars is taken for a
// token's.
std::size_t CNameTemplate::ReadLibraryEscape(vstring_view text, std::size_t at) {
    const vchar c = text[at];
    if (at + 1 >= text.size()) return at + 1;
    if (c == kBackslash || (c == kDollar && text[at + 1] == kDollar)) return at + 2;
    if (c != kDollar || text[at + 1] != kOpen) return at + 1;
    // ${...}: up to its matching brace; the library tells of one missing.
    int32_t depth = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == kBackslash) {
            ++i;
        } else if (text[i] == kOpen) {
            ++depth;
        } else if (text[i] == kClose && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

std::size_t CNameTemplate::ReadToken(vstring_view text, std::size_t at) {
    static constexpr TokenName kTokens[] = {
        {VX_T("n"), PieceKind::kCounter, FileDateKind::kModified},
        {VX_T("nd"), PieceKind::kFolderCounter, FileDateKind::kModified},
        {VX_T("name"), PieceKind::kName, FileDateKind::kModified},
        {VX_T("ext"), PieceKind::kExtension, FileDateKind::kModified},
        {VX_T("folder"), PieceKind::kFolder, FileDateKind::kModified},
        {VX_T("mtime"), PieceKind::kDate, FileDateKind::kModified},
        {VX_T("ctime"), PieceKind::kDate, FileDateKind::kCreated},
        {VX_T("exif"), PieceKind::kDate, FileDateKind::kExifTaken},
        {VX_T("now"), PieceKind::kPassStart, FileDateKind::kModified},
    };
    const std::size_t close = text.find(kClose, at + 1);
    if (close == vstring_view::npos) {
        Fail(TemplateError::kUnclosedToken, at);
        return text.size();
    }
    const vstring_view inside = text.substr(at + 1, close - at - 1);
    const std::size_t colon = inside.find(kColon);
    const vstring_view name = inside.substr(0, colon);
    const bool hasParameters = colon != vstring_view::npos;
    const vstring_view parameters = hasParameters ? inside.substr(colon + 1) : vstring_view();
    const auto token = std::find_if(std::begin(kTokens), std::end(kTokens),
                                    [&](const TokenName& entry) { return name == entry.name; });
    if (token == std::end(kTokens)) {
        Fail(TemplateError::kUnknownToken, at);
        return text.size();
    }
    Piece piece;
    piece.kind = token->kind;
    piece.dateKind = token->dateKind;
    piece.templateOffset = static_cast<int32_t>(at);
    piece.libraryOffset = static_cast<int32_t>(libraryText_.size());
    const bool counter =
        piece.kind == PieceKind::kCounter || piece.kind == PieceKind::kFolderCounter;
    const bool date = piece.kind == PieceKind::kDate || piece.kind == PieceKind::kPassStart;
    if (counter && hasParameters && !ReadCounter(parameters, piece)) {
        Fail(TemplateError::kBadCounter, at);
        return text.size();
    }
    if (!counter && !date && hasParameters) {
        Fail(TemplateError::kUnknownToken, at);
        return text.size();
    }
    if (date) piece.text = vstring(parameters);
    piece.endsReference = !quoted_;
    hasTokens_ = true;
    countsPerFolder_ = countsPerFolder_ || piece.kind == PieceKind::kFolderCounter;
    needsDirectory_ = needsDirectory_ || piece.kind == PieceKind::kFolderCounter ||
                      piece.kind == PieceKind::kFolder || piece.kind == PieceKind::kDate;
    pieces_.push_back(std::move(piece));
    return close + 1;
}

// W, W:S or W:S:T.
bool CNameTemplate::ReadCounter(vstring_view parameters, Piece& piece) const {
    vstring_view fields[3];
    std::size_t count = 0;
    for (;;) {
        if (count == std::size(fields)) return false;
        const std::size_t colon = parameters.find(kColon);
        fields[count++] = parameters.substr(0, colon);
        if (colon == vstring_view::npos) break;
        parameters.remove_prefix(colon + 1);
    }
    int64_t width = 0;
    if (!ReadInteger(fields[0], false, width) || width > kWidestCounter) return false;
    piece.width = static_cast<int32_t>(width);
    if (count > 1 && !ReadInteger(fields[1], true, piece.start)) return false;
    if (count > 2 && !ReadInteger(fields[2], true, piece.step)) return false;
    return true;
}

int32_t CNameTemplate::TemplateOffset(int32_t libraryOffset) const {
    // The last library piece that starts at or before the offset; behind
    // the last one, the end of the template's text.
    const Piece* found = nullptr;
    for (const Piece& piece : pieces_) {
        if (piece.kind != PieceKind::kLibraryText) continue;
        if (piece.libraryOffset > libraryOffset) break;
        found = &piece;
    }
    if (found == nullptr) return libraryOffset;
    return found->templateOffset + (libraryOffset - found->libraryOffset);
}

TemplateOutcome CNameTemplate::Expand(const TemplateRow& row, vstring& replacement) const {
    replacement.clear();
    if (!hasTokens_) {
        replacement = libraryText_;
        return TemplateOutcome::kExpanded;
    }
    for (const Piece& piece : pieces_) {
        if (piece.endsReference) replacement += kReferenceEnd;
        const TemplateOutcome outcome = AppendPiece(piece, row, true, replacement);
        if (outcome != TemplateOutcome::kExpanded) return outcome;
    }
    return TemplateOutcome::kExpanded;
}

TemplateOutcome CNameTemplate::AppendTokenText(std::size_t piece, const TemplateRow& row,
                                               vstring& out) const {
    return AppendPiece(pieces_[piece], row, false, out);
}

// A piece's text, escaped for the library when the library reads it, as it
// is when it goes straight into the new name.
TemplateOutcome CNameTemplate::AppendPiece(const Piece& piece, const TemplateRow& row, bool escaped,
                                           vstring& out) const {
    // Only the tokens of the name and the folder look at those texts.
    const auto name = [&row] {
        return row.name != nullptr ? vstring_view(row.name) : vstring_view();
    };
    const auto append = [escaped, &out](vstring_view text) {
        if (escaped) {
            AppendEscaped(text, out);
        } else {
            out += text;
        }
    };
    switch (piece.kind) {
        case PieceKind::kLibraryText:
            out += piece.text;
            break;
        case PieceKind::kCounter:
            AppendCounter(piece.start + piece.step * row.position, piece.width, out);
            break;
        case PieceKind::kFolderCounter:
            AppendCounter(piece.start + piece.step * row.folderPosition, piece.width, out);
            break;
        case PieceKind::kName:
            append(name().substr(0, ExtensionStart(name())));
            break;
        case PieceKind::kExtension: {
            const std::size_t extension = ExtensionStart(name());
            if (extension < name().size()) append(name().substr(extension + 1));
            break;
        }
        case PieceKind::kFolder:
            if (row.directory != nullptr) append(FolderName(row.directory));
            break;
        case PieceKind::kDate:
        case PieceKind::kPassStart: {
            std::optional<LocalDateTime> date;
            if (row.dates != nullptr && piece.kind == PieceKind::kPassStart) {
                date = row.dates->PassStart();
            } else if (row.dates != nullptr && row.name != nullptr && row.directory != nullptr) {
                date = row.dates->Date(piece.dateKind, row.directory, row.name);
            }
            if (!date) return MissingDate(piece.dateKind);
            append(FormatDate(*date, piece.text));
            break;
        }
    }
    return TemplateOutcome::kExpanded;
}
