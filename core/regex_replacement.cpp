#include "core/regex_replacement.h"

#include <pcre2.h>

#include <algorithm>

namespace {

constexpr vchar kDollar = VX_T('$');
constexpr vchar kBackslash = VX_T('\\');
constexpr vchar kOpen = VX_T('{');
constexpr vchar kClose = VX_T('}');
constexpr vchar kStar = VX_T('*');
// The library's longest group name in a replacement.
constexpr std::size_t kLongestName = 32;
// Beyond any group number, so that a long run of digits cannot overflow.
constexpr uint64_t kBeyondAnyGroup = UINT32_MAX;

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kTenBits = 0x3FF;
constexpr vchar kHighBase = 0xD800;
constexpr vchar kLowBase = 0xDC00;

bool IsAsciiDigit(vchar c) { return c >= VX_T('0') && c <= VX_T('9'); }
bool IsAsciiLetter(vchar c) {
    return (c >= VX_T('A') && c <= VX_T('Z')) || (c >= VX_T('a') && c <= VX_T('z'));
}
// The units of a group's name: the library's word characters of ASCII.
bool IsNameUnit(vchar c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == VX_T('_'); }

// The case escapes, each setting the case of the next character and of the
// ones after it.
struct CaseEscape {
    vchar letter;
    ReplacementCase change;
};

constexpr CaseEscape kCaseEscapes[] = {
    {VX_T('U'), {1, 1}},  {VX_T('L'), {-1, -1}}, {VX_T('u'), {1, 0}},
    {VX_T('l'), {-1, 0}}, {VX_T('E'), {0, 0}},
};

// The code point the library reads at `at`: a high surrogate takes the low
// ten bits of the unit after it, whichever unit that is.
char32_t ReadCodePoint(const vchar*& at) {
    const char32_t first = *at++;
    if (!IsHighSurrogate(static_cast<vchar>(first))) return first;
    const char32_t second = *at++;
    return (((first & kTenBits) << 10) | (second & kTenBits)) + kFirstSupplementary;
}

// No lone surrogate.
bool IsValidUtf16(const vchar* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CNameBuffer::Append(const vchar* units, std::size_t count) {
    if (!HasRoomFor(count)) return false;
    std::copy(units, units + count, data_ + size_);
    size_ += count;
    return true;
}

bool CNameBuffer::AppendCodePoint(char32_t codePoint) {
    if (codePoint < kFirstSupplementary) {
        if (!HasRoomFor(1)) return false;
        data_[size_++] = static_cast<vchar>(codePoint);
        return true;
    }
    const char32_t offset = codePoint - kFirstSupplementary;
    const vchar pair[] = {static_cast<vchar>(kHighBase + (offset >> 10)),
                          static_cast<vchar>(kLowBase + (offset & kTenBits))};
    return Append(pair, 2);
}

void CRegexReplacement::Read(const CNameTemplate& nameTemplate, uint32_t groupCount,
                             const GroupOfName& groupOfName) {
    segments_.clear();
    texts_.clear();
    tokenPieces_.clear();
    unknownGroupOffset_ = -1;
    reads_ = true;
    for (std::size_t piece = 0; piece < nameTemplate.PieceCount() && reads_; ++piece) {
        if (nameTemplate.IsToken(piece)) {
            Segment segment;
            segment.kind = SegmentKind::kToken;
            segment.begin = static_cast<uint32_t>(tokenPieces_.size());
            tokenPieces_.push_back(piece);
            segments_.push_back(segment);
            continue;
        }
        const vstring& text = nameTemplate.PieceText(piece);
        // A piece that is no valid UTF-16 on its own (a pair cut by a
        // token) is left to the library, which judges the whole text.
        reads_ = IsValidUtf16(text.data(), text.size()) &&
                 ReadPiece(text, nameTemplate.PieceOffset(piece), groupCount, groupOfName);
    }
    tokens_.resize(tokenPieces_.size());
}

bool CRegexReplacement::ReadPiece(vstring_view text, int32_t templateOffset, uint32_t groupCount,
                                  const GroupOfName& groupOfName) {
    std::size_t at = 0;
    while (at < text.size()) {
        const vchar c = text[at];
        if (c == kDollar) {
            at = ReadReference(text, at, templateOffset, groupCount, groupOfName);
        } else if (c == kBackslash) {
            at = ReadEscape(text, at);
        } else {
            const std::size_t end = std::min(text.find(kDollar, at), text.find(kBackslash, at));
            const std::size_t stop = std::min(end, text.size());
            AppendLiteral(text.substr(at, stop - at));
            at = stop;
        }
        if (at == vstring_view::npos) return false;
    }
    return true;
}

// $$, $N, ${N}, $name or ${name} at `at`; npos for anything else, or for a
// group the pattern does not have (UnknownGroupOffset then tells where).
std::size_t CRegexReplacement::ReadReference(vstring_view text, std::size_t at,
                                             int32_t templateOffset, uint32_t groupCount,
                                             const GroupOfName& groupOfName) {
    std::size_t end = at + 1;
    if (end >= text.size()) return vstring_view::npos;
    if (text[end] == kDollar) {
        AppendLiteral(text.substr(end, 1));
        return end + 1;
    }
    const bool braced = text[end] == kOpen;
    if (braced) ++end;
    if (end >= text.size() || text[end] == kStar) return vstring_view::npos;
    const std::size_t nameStart = end;
    bool known = false;
    uint32_t group = 0;
    if (IsAsciiDigit(text[end])) {
        uint64_t number = 0;
        while (end < text.size() && IsAsciiDigit(text[end])) {
            number = std::min<uint64_t>(number * 10 + (text[end] - VX_T('0')), kBeyondAnyGroup);
            ++end;
        }
        known = number <= groupCount;
        group = static_cast<uint32_t>(number);
    } else {
        while (end < text.size() && IsNameUnit(text[end])) ++end;
        const std::size_t length = end - nameStart;
        if (length == 0 || length > kLongestName) return vstring_view::npos;
        const int32_t number = groupOfName(text.substr(nameStart, length));
        known = number >= 0;
        group = static_cast<uint32_t>(std::max(number, 0));
    }
    if (braced) {
        // ${N:+...} and ${N:-...} are the library's.
        if (end >= text.size() || text[end] != kClose) return vstring_view::npos;
        ++end;
    }
    if (!known) {
        unknownGroupOffset_ = templateOffset + static_cast<int32_t>(at);
        return vstring_view::npos;
    }
    Segment segment;
    segment.kind = SegmentKind::kGroup;
    segment.group = group;
    segments_.push_back(segment);
    return end;
}

// A case escape, or "\" before a character that is no ASCII letter or digit
// (that character); npos for the library's other escapes.
std::size_t CRegexReplacement::ReadEscape(vstring_view text, std::size_t at) {
    if (at + 1 >= text.size()) return vstring_view::npos;
    const vchar escaped = text[at + 1];
    for (const CaseEscape& entry : kCaseEscapes) {
        if (entry.letter == escaped) {
            AppendCase(entry.change);
            return at + 2;
        }
    }
    if (IsAsciiLetter(escaped) || IsAsciiDigit(escaped)) return vstring_view::npos;
    const bool pair = IsHighSurrogate(escaped) && at + 2 < text.size();
    const std::size_t length = pair ? 2 : 1;
    AppendLiteral(text.substr(at + 1, length));
    return at + 1 + length;
}

void CRegexReplacement::AppendLiteral(vstring_view units) {
    if (units.empty()) return;
    // Joined to the text in front when nothing stands between them.
    if (segments_.empty() || segments_.back().kind != SegmentKind::kText) {
        Segment segment;
        segment.kind = SegmentKind::kText;
        segment.begin = static_cast<uint32_t>(texts_.size());
        segments_.push_back(segment);
    }
    texts_ += units;
    segments_.back().length += static_cast<uint32_t>(units.size());
}

void CRegexReplacement::AppendCase(ReplacementCase change) {
    Segment segment;
    segment.kind = SegmentKind::kCase;
    segment.change = change;
    segments_.push_back(segment);
}

TemplateOutcome CRegexReplacement::PrepareRow(const CNameTemplate& nameTemplate,
                                              const TemplateRow& row, bool& valid) {
    valid = true;
    tokenTexts_.clear();
    for (std::size_t i = 0; i < tokenPieces_.size(); ++i) {
        const std::size_t begin = tokenTexts_.size();
        const TemplateOutcome outcome =
            nameTemplate.AppendTokenText(tokenPieces_[i], row, tokenTexts_);
        if (outcome != TemplateOutcome::kExpanded) return outcome;
        tokens_[i] = TokenText{begin, tokenTexts_.size() - begin};
        valid = valid && IsValidUtf16(tokenTexts_.data() + begin, tokens_[i].length);
    }
    return TemplateOutcome::kExpanded;
}

bool CRegexReplacement::AppendMatch(const vchar* subject, const std::size_t* ovector,
                                    ReplacementCase& state, CNameBuffer& out) {
    for (const Segment& segment : segments_) {
        bool appended = true;
        switch (segment.kind) {
            case SegmentKind::kText: {
                const vchar* text = texts_.data() + segment.begin;
                appended = AppendCharacters(text, text + segment.length, state, out);
                break;
            }
            case SegmentKind::kGroup: {
                const std::size_t start = ovector[2 * segment.group];
                const std::size_t end = ovector[2 * segment.group + 1];
                if (start != PCRE2_UNSET) {
                    appended = AppendCharacters(subject + start, subject + end, state, out);
                }
                break;
            }
            case SegmentKind::kToken: {
                const TokenText& token = tokens_[segment.begin];
                const vchar* text = tokenTexts_.data() + token.begin;
                appended = AppendCharacters(text, text + token.length, state, out);
                break;
            }
            case SegmentKind::kCase:
                state = segment.change;
                break;
        }
        if (!appended) return false;
    }
    return true;
}

// The characters from `from` to `end`, each cased as the state asks. Text
// without a case to force is copied in runs between its high surrogates.
bool CRegexReplacement::AppendCharacters(const vchar* from, const vchar* end,
                                         ReplacementCase& state, CNameBuffer& out) {
    while (from < end) {
        if (state.force == 0) {
            const vchar* run = std::find_if(from, end, IsHighSurrogate);
            if (!out.Append(from, static_cast<std::size_t>(run - from))) return false;
            from = run;
            if (from == end) break;
        }
        char32_t c = ReadCodePoint(from);
        if (state.force != 0) {
            c = state.force > 0 ? caseMapping_.Upper(c) : caseMapping_.Lower(c);
            state.force = state.after;
        }
        if (!out.AppendCodePoint(c)) return false;
    }
    return true;
}
