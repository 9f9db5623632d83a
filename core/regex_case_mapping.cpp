/*
 * Finds the upper or lower case of one code point, giving back the code point itself when the
 * library yields no mapping. Mapped settles ASCII and surrogates first, then consults the caller's
 * table, and only on a miss runs LibraryMapped and stores its answer. Lookups change the tables
 * and the compiled pattern, so threads sharing an object must take turns.
 */
#include "core/regex_case_mapping.h"

#include <pcre2.h>

#include "core/text.h"
#include "core/utf8.h"

namespace {

constexpr char32_t kLastAscii = 0x7F;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kAsciiCaseBit = 0x20;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr unsigned kSurrogateBits = 10;

bool IsAsciiLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsAsciiUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }

char32_t AsciiMapped(char32_t c, bool upper) {
    if (upper && IsAsciiLower(c)) return c - kAsciiCaseBit;
    if (!upper && IsAsciiUpper(c)) return c + kAsciiCaseBit;
    return c;
}

}  // namespace

struct CRegexCaseMapping::Library {
    pcre2_code* empty = nullptr;

    ~Library() { pcre2_code_free(empty); }
};

CRegexCaseMapping::CRegexCaseMapping() = default;
// Defined here because destroying library_ needs the complete Library type, which the header only
// declares.
CRegexCaseMapping::~CRegexCaseMapping() = default;

// The library's \U or \L of one code point: the substitution of "\Uc" for
// the empty match of an empty pattern, with the options of Vexal's patterns
// that decide the mapping (UTF and Unicode properties).
char32_t CRegexCaseMapping::LibraryMapped(char32_t c, bool upper) {
    if (library_ == nullptr) {
        library_ = std::make_unique<Library>();
        int code = 0;
        PCRE2_SIZE offset = 0;
        library_->empty = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(VX_T("")), 0,
                                        PCRE2_UTF | PCRE2_UCP, &code, &offset, nullptr);
    }
    // A failed compilation is not tried again: library_ stays set, so later calls also end here.
    if (library_->empty == nullptr) return c;
    vstring replacement = upper ? VX_T("\\U") : VX_T("\\L");
    AppendUtf16(replacement, c);
    constexpr std::size_t kRoom = 8;
    vchar out[kRoom] = {};
    PCRE2_SIZE outLength = kRoom;
    const vchar kSubject[] = VX_T("");
    // Without the extended option \U and \L would be copied as plain text.
    const int rc = pcre2_substitute(
        library_->empty, reinterpret_cast<PCRE2_SPTR>(kSubject), 0, 0, PCRE2_SUBSTITUTE_EXTENDED,
        nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.c_str()), replacement.size(),
        reinterpret_cast<PCRE2_UCHAR*>(out), &outLength);
    if (rc < 0 || outLength == 0) return c;
    // A result above U+FFFF comes as two units: D801 DC00 gives 0x10000 + (1 << 10) + 0 = U+10400.
    if (outLength >= 2 && IsHighSurrogate(out[0]) && IsLowSurrogate(out[1])) {
        return kFirstSupplementary +
               ((static_cast<char32_t>(out[0]) - kFirstSurrogate) << kSurrogateBits) +
               (static_cast<char32_t>(out[1]) - kFirstLowSurrogate);
    }
    return out[0];
}

char32_t CRegexCaseMapping::Mapped(char32_t c, Table& table, bool upper) {
    if (c <= kLastAscii) return AsciiMapped(c, upper);
    // A lone surrogate is no letter, and no replacement may hold one.
    if (c >= kFirstSurrogate && c <= kLastSurrogate) return c;
    const auto found = table.find(c);
    if (found != table.end()) return found->second;
    const char32_t mapped = LibraryMapped(c, upper);
    // Unchanged code points are stored too, so caseless characters cost one substitution per
    // table.
    table.emplace(c, mapped);
    return mapped;
}
