// ApplyReplace: finds a text in a file name, as a plain substring or with the
// wildcards "*" and "?", and replaces every match.
//
// All working texts live in fixed kMaxPath buffers. The segment list and the
// match list are fixed arrays as well: a find text of at most 259 units has at
// most 259 segments, and every match covers at least one unit of a name of at
// most 259 units, so neither list can outgrow kMaxPath entries. The transform
// therefore allocates nothing.
#include "core/apply_replace.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/identifiers.h"
#include "core/name_extension.h"

namespace {

using TextView = std::basic_string_view<vchar>;

constexpr vchar kStarChar = VX_T('*');
constexpr vchar kQuestionChar = VX_T('?');
// The most units a kMaxPath buffer holds in front of its terminator.
constexpr int32_t kMaxUnits = kMaxPath - 1;
// Marks an index that has not been set, or a text that does not fit.
constexpr int32_t kUnset = -1;

// ---------------------------------------------------------------------------
// Working texts

// A copy of a text in a fixed buffer, with its length. The buffers of this
// file are left uninitialised: only the units up to the length are ever read.
struct WorkText {
    std::array<vchar, kMaxPath> units;
    int32_t length = 0;

    TextView View() const { return TextView(units.data(), static_cast<std::size_t>(length)); }
};

// Length of a null-terminated text, or kUnset when it does not fit a kMaxPath
// buffer. Never reads more than kMaxPath units.
int32_t FittingLength(const vchar* text) {
    for (int32_t i = 0; i < kMaxPath; ++i) {
        if (text[i] == 0) return i;
    }
    return kUnset;
}

// Folds a to z onto A to Z; every other unit (full-width and accented
// letters, kana, surrogates) is left as it is.
vchar UpperAscii(vchar c) {
    return (c >= VX_T('a') && c <= VX_T('z')) ? static_cast<vchar>(c - VX_T('a') + VX_T('A')) : c;
}

WorkText MakeWorkText(const vchar* text, int32_t length, bool foldCase) {
    WorkText copy;
    for (int32_t i = 0; i < length; ++i) copy.units[i] = foldCase ? UpperAscii(text[i]) : text[i];
    copy.length = length;
    return copy;
}

// Drops the extension: everything from the last dot on. A name without a dot
// keeps its length.
void CutAtLastDot(WorkText& text) {
    text.length = static_cast<int32_t>(ExtensionStart(text.View()));
}

// ---------------------------------------------------------------------------
// Match list

struct Match {
    int32_t start;
    int32_t length;
};

// The matches found, strictly increasing and without overlap.
class MatchList {
  public:
    // False when the list is full, which no valid search reaches (see the top
    // of this file); the caller then stops searching.
    bool Append(int32_t start, int32_t length) {
        if (count_ == static_cast<int32_t>(items_.size())) return false;
        items_[count_++] = Match{start, length};
        return true;
    }
    bool Empty() const { return count_ == 0; }
    const Match* begin() const { return items_.data(); }
    const Match* end() const { return items_.data() + count_; }

  private:
    std::array<Match, kMaxPath> items_;
    int32_t count_ = 0;
};

// ---------------------------------------------------------------------------
// Plain mode

// Every occurrence of find in search, left to right, without overlap.
void FindPlain(TextView search, TextView find, MatchList& matches) {
    for (std::size_t p = search.find(find); p != TextView::npos;
         p = search.find(find, p + find.size())) {
        if (!matches.Append(static_cast<int32_t>(p), static_cast<int32_t>(find.size()))) return;
    }
}

// ---------------------------------------------------------------------------
// Wildcard mode: segments

enum class SegmentKind { kLiteral, kStar, kQuestion };

// A literal segment is the units [begin, begin + length) of the find copy;
// "*" and "?" have length 0.
struct Segment {
    SegmentKind kind;
    int32_t begin;
    int32_t length;
};

// The find text split into maximal literal runs and single "*" or "?".
struct SegmentList {
    std::array<Segment, kMaxPath> items;
    int32_t count = 0;
    bool hasLiteral = false;
};

bool IsWildcard(vchar c) { return c == kStarChar || c == kQuestionChar; }

SegmentKind WildcardKind(vchar c) {
    return c == kStarChar ? SegmentKind::kStar : SegmentKind::kQuestion;
}

SegmentList SplitSegments(TextView find) {
    SegmentList segments;
    std::size_t i = 0;
    while (i < find.size()) {
        if (IsWildcard(find[i])) {
            segments.items[segments.count++] =
                Segment{WildcardKind(find[i]), static_cast<int32_t>(i), 0};
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < find.size() && !IsWildcard(find[i])) ++i;
        segments.items[segments.count++] = Segment{
            SegmentKind::kLiteral, static_cast<int32_t>(begin), static_cast<int32_t>(i - begin)};
        segments.hasLiteral = true;
    }
    return segments;
}

bool HasWildcard(TextView find) { return std::any_of(find.begin(), find.end(), IsWildcard); }

// ---------------------------------------------------------------------------
// Wildcard mode: the attempt machine
//
// The search runs as a series of attempts over the segments. Literal segments
// are searched forward from the search position P and the matcher never goes
// back to an earlier P, so every attempt either stops the search, records a
// match behind the previous one, or leaves P past at least one literal: the
// search ends after at most N + 1 attempts.

class WildcardSearch {
  public:
    WildcardSearch(TextView search, TextView find, const SegmentList& segments, MatchList& matches)
        : search_(search),
          find_(find),
          size_(static_cast<int32_t>(search.size())),
          segments_(segments),
          matches_(matches) {}

    void Run() {
        while (RunAttempt() != Step::kStopSearch) {
        }
    }

  private:
    enum class Step { kNextSegment, kRecorded, kNoMatch, kStopSearch };

    // The state of one attempt. The placed end is the index just behind the
    // last character that a literal or a directly taken "?" has covered.
    struct Attempt {
        int32_t start = kUnset;
        int32_t length = 0;
        int32_t placedEnd = kUnset;
        bool starPending = false;
        int32_t starStart = 0;
        int32_t deferred = 0;
        bool afterDirect = false;

        bool HasPlaced() const { return placedEnd != kUnset; }
    };

    Step RunAttempt() {
        Attempt attempt;
        for (int32_t i = 0; i < segments_.count; ++i) {
            const Segment& segment = segments_.items[i];
            const bool first = i == 0;
            const bool last = i == segments_.count - 1;
            const Step step = TakeSegment(attempt, segment, first, last);
            if (step != Step::kNextSegment) return step;
        }
        return Step::kStopSearch;  // unreachable: the last segment always decides
    }

    Step TakeSegment(Attempt& attempt, const Segment& segment, bool first, bool last) {
        switch (segment.kind) {
            case SegmentKind::kQuestion:
                return TakeQuestion(attempt, first, last);
            case SegmentKind::kStar:
                return TakeStar(attempt, first, last);
            case SegmentKind::kLiteral:
                return TakeLiteral(attempt,
                                   find_.substr(static_cast<std::size_t>(segment.begin),
                                                static_cast<std::size_t>(segment.length)),
                                   last);
        }
        return Step::kStopSearch;
    }

    // "?": deferred while nothing fixes its place (at the start, behind a
    // pending star, behind other deferred marks), else it takes the character
    // at P.
    Step TakeQuestion(Attempt& attempt, bool first, bool last) {
        if (first || attempt.starPending || attempt.deferred > 0) {
            ++attempt.deferred;
        } else {
            if (position_ == size_) return Step::kStopSearch;
            const int32_t next = CharacterEnd(position_);
            attempt.length += next - position_;
            position_ = next;
            attempt.placedEnd = position_;
            attempt.afterDirect = true;
        }
        if (!last) return Step::kNextSegment;
        if (attempt.deferred == 0) return Record(attempt.start, attempt.length);
        return RecordWithTrailingQuestions(attempt, /*starRunsToEnd=*/false);
    }

    Step TakeStar(Attempt& attempt, bool first, bool last) {
        if (attempt.starPending) {
            // Consecutive stars, or stars with only deferred question marks
            // between them, act as one star. When such a star ends the find
            // text it is the trailing star ("a**" behaves like "a*"), and the
            // deferred marks in front of it take their characters right behind
            // the placed end, as trailing question marks do.
            if (!last) return Step::kNextSegment;
            return RecordWithTrailingQuestions(attempt, /*starRunsToEnd=*/true);
        }
        if (first) {
            // A leading star covers everything from the end of the previous
            // match, or from the beginning of the name.
            attempt.start = previousEnd_;
            attempt.starStart = previousEnd_;
        } else if (attempt.HasPlaced()) {
            attempt.starStart = attempt.placedEnd;
        } else if (!TakeLeadingQuestions(attempt)) {
            return Step::kStopSearch;
        }
        attempt.starPending = true;
        if (last) return Record(attempt.start, size_ - attempt.start);
        return Step::kNextSegment;
    }

    // Question marks that open the find text in front of a star ("?*c"):
    // there is no literal in front of which they could be placed without
    // squeezing out the star, so they take the first characters of the
    // attempt from the previous end E, one character each, and the match
    // starts at E. Their characters count as placed, so the star starts behind
    // them and the next literal is searched no earlier than that (and never
    // earlier than P). False when the name ends before every mark has a
    // character.
    bool TakeLeadingQuestions(Attempt& attempt) {
        const int32_t end = TakeCharacters(previousEnd_, attempt.deferred);
        if (end == kUnset) return false;
        attempt.start = previousEnd_;
        attempt.length += end - previousEnd_;
        attempt.deferred = 0;
        attempt.placedEnd = end;
        attempt.starStart = end;
        return true;
    }

    Step TakeLiteral(Attempt& attempt, TextView literal, bool last) {
        // The placed end lies ahead of P only behind leading question marks
        // taken for a star (TakeLeadingQuestions).
        const int32_t from =
            attempt.HasPlaced() ? std::max(position_, attempt.placedEnd) : position_;
        const std::size_t found = search_.find(literal, static_cast<std::size_t>(from));
        if (found == TextView::npos) return Step::kStopSearch;
        const int32_t at = static_cast<int32_t>(found);
        const int32_t literalLength = static_cast<int32_t>(literal.size());
        attempt.length += literalLength;

        const bool placesQuestions = attempt.deferred > 0;
        int32_t questionsStart = at;
        if (placesQuestions) {
            questionsStart = StepBack(at, attempt.deferred);
            const int32_t floor = attempt.HasPlaced() ? attempt.placedEnd : previousEnd_;
            if (questionsStart < floor) return Step::kStopSearch;
            if (!attempt.starPending) attempt.length += at - questionsStart;
            attempt.deferred = 0;
        }
        // A literal behind a directly taken "?" must follow it at once; the
        // attempt gives up rather than search again from an earlier place.
        if (attempt.afterDirect && !attempt.starPending && at != position_) {
            return Step::kNoMatch;
        }
        attempt.afterDirect = false;
        if (attempt.starPending) {
            // The star stands for the shortest run up to this literal.
            attempt.length += at - attempt.starStart;
            attempt.starPending = false;
        }
        if (attempt.start == kUnset) attempt.start = questionsStart;
        position_ = at + literalLength;
        attempt.placedEnd = position_;
        if (last) return Record(attempt.start, attempt.length);
        return Step::kNextSegment;
    }

    // Ends an attempt whose deferred question marks come last (behind the
    // find text's final star when starRunsToEnd): they take one character
    // each right behind the placed end. A surrogate pair is taken whole, so a
    // match never splits one. A pending star stays empty unless it runs to
    // the end.
    Step RecordWithTrailingQuestions(Attempt& attempt, bool starRunsToEnd) {
        if (!attempt.HasPlaced()) return Step::kStopSearch;
        const int32_t end = TakeCharacters(attempt.placedEnd, attempt.deferred);
        if (end == kUnset) return Step::kNoMatch;
        if (starRunsToEnd) return Record(attempt.start, size_ - attempt.start);
        return Record(attempt.start, attempt.length + (end - attempt.placedEnd));
    }

    Step Record(int32_t start, int32_t length) {
        if (!matches_.Append(start, length)) return Step::kStopSearch;
        previousEnd_ = start + length;
        position_ = previousEnd_;
        return Step::kRecorded;
    }

    bool IsPairAt(int32_t index) const {
        return index + 1 < size_ && IsHighSurrogate(search_[index]) &&
               IsLowSurrogate(search_[index + 1]);
    }

    // The index just behind the character that starts at index (< size_).
    int32_t CharacterEnd(int32_t index) const { return index + (IsPairAt(index) ? 2 : 1); }

    // The index behind count characters from index, or kUnset when the
    // search copy ends first.
    int32_t TakeCharacters(int32_t index, int32_t count) const {
        for (int32_t i = 0; i < count; ++i) {
            if (index >= size_) return kUnset;
            index = CharacterEnd(index);
        }
        return index;
    }

    // The index count characters in front of index; kUnset (below every
    // index) when the text begins first.
    int32_t StepBack(int32_t index, int32_t count) const {
        for (int32_t i = 0; i < count; ++i) {
            if (index <= 0) return kUnset;
            index -= (index >= 2 && IsPairAt(index - 2)) ? 2 : 1;
        }
        return index;
    }

    const TextView search_;
    const TextView find_;
    const int32_t size_;  // N
    const SegmentList& segments_;
    MatchList& matches_;
    int32_t position_ = 0;     // P: where literal segments are searched from
    int32_t previousEnd_ = 0;  // E: the end of the last recorded match
};

void FindWildcard(TextView search, TextView find, MatchList& matches) {
    const SegmentList segments = SplitSegments(find);
    // Without a literal segment ("**", "?*", "??") nothing anchors an
    // attempt and nothing would ever move the search forward: such a find
    // text matches nothing.
    if (!segments.hasLiteral) return;
    WildcardSearch(search, find, segments, matches).Run();
}

// ---------------------------------------------------------------------------
// Building the result

// A text under construction in a kMaxPath buffer; refuses to grow past
// kMaxUnits, so the terminator always fits.
class ResultText {
  public:
    bool Append(const vchar* text, int32_t count) {
        if (count > kMaxUnits - length_) return false;
        std::copy(text, text + count, units_.data() + length_);
        length_ += count;
        return true;
    }

    void CopyTo(vchar* buffer) const {
        std::copy(units_.data(), units_.data() + length_, buffer);
        buffer[length_] = 0;
    }

  private:
    std::array<vchar, kMaxPath> units_;
    int32_t length_ = 0;
};

// The old name with every match replaced; the text between matches comes
// from the old name itself, in its own case. False when the result would
// reach kMaxPath units; newName is written only on success.
bool WriteResult(vchar* newName, const vchar* oldName, int32_t nameLength, const MatchList& matches,
                 const vchar* replacement, int32_t replacementLength) {
    ResultText result;
    int32_t pos = 0;
    for (const Match& match : matches) {
        if (!result.Append(oldName + pos, match.start - pos)) return false;
        if (!result.Append(replacement, replacementLength)) return false;
        pos = match.start + match.length;
    }
    if (!result.Append(oldName + pos, nameLength - pos)) return false;
    result.CopyTo(newName);
    return true;
}

}  // namespace

bool ApplyReplace(vchar* newName, const vchar* oldName, const vchar* findText, uint32_t replaceWord,
                  const vchar* replacement) {
    return ReplaceName(newName, oldName, findText, replaceWord, replacement) ==
           ReplaceResult::kReplaced;
}

ReplaceResult ReplaceName(vchar* newName, const vchar* oldName, const vchar* findText,
                          uint32_t replaceWord, const vchar* replacement) {
    if (newName == nullptr || oldName == nullptr || findText == nullptr || replacement == nullptr) {
        return ReplaceResult::kNoMatch;
    }
    // Texts that do not fit their buffers, and an empty find text (which
    // would match everywhere and never advance), are refused outright.
    const int32_t nameLength = FittingLength(oldName);
    const int32_t findLength = FittingLength(findText);
    const int32_t replacementLength = FittingLength(replacement);
    if (nameLength == kUnset || findLength == kUnset || findLength == 0 ||
        replacementLength == kUnset) {
        return ReplaceResult::kNoMatch;
    }

    const bool foldCase = (replaceWord & ReplaceBit::kCaseSensitive) == 0;
    WorkText search = MakeWorkText(oldName, nameLength, foldCase);
    if ((replaceWord & ReplaceBit::kExcludeExtension) != 0) CutAtLastDot(search);
    const WorkText find = MakeWorkText(findText, findLength, foldCase);

    MatchList matches;
    if ((replaceWord & ReplaceBit::kWildcards) != 0 && HasWildcard(find.View())) {
        FindWildcard(search.View(), find.View(), matches);
    } else {
        FindPlain(search.View(), find.View(), matches);
    }
    if (matches.Empty()) return ReplaceResult::kNoMatch;
    return WriteResult(newName, oldName, nameLength, matches, replacement, replacementLength)
               ? ReplaceResult::kReplaced
               : ReplaceResult::kTooLong;
}
