// The case a character takes under the regex substitution's \U and \L (and
// \u, \l): the regular-expression library's own mapping, one code point to
// one code point, so that a substitution that reads the replacement itself
// (core/regex_replacement.h) cases every letter as the library does. ASCII
// is mapped at once; any other code point is asked of the library the first
// time and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class CRegexCaseMapping {
  public:
    CRegexCaseMapping();
    ~CRegexCaseMapping();
    CRegexCaseMapping(const CRegexCaseMapping&) = delete;
    CRegexCaseMapping& operator=(const CRegexCaseMapping&) = delete;

    char32_t Upper(char32_t c) { return Mapped(c, upper_, true); }
    char32_t Lower(char32_t c) { return Mapped(c, lower_, false); }

  private:
    using Table = std::unordered_map<char32_t, char32_t>;
    struct Library;
    char32_t Mapped(char32_t c, Table& table, bool upper);
    char32_t LibraryMapped(char32_t c, bool upper);

    // The library's empty pattern, compiled at the first code point asked.
    std::unique_ptr<Library> library_;
    Table upper_;
    Table lower_;
};
