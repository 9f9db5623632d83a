// How the tests print a LocalDateTime: "2024-05-06 07:08:09", so that a
// failing EXPECT_EQ shows both dates and a case name holds no bytes.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "core/file_dates.h"

inline std::string DateText(const LocalDateTime& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day),
                  static_cast<int>(date.hour), static_cast<int>(date.minute),
                  static_cast<int>(date.second));
    return text;
}

inline void PrintTo(const LocalDateTime& date, std::ostream* out) { *out << DateText(date); }

inline std::string DateText(const std::optional<LocalDateTime>& date) {
    return date ? DateText(*date) : std::string("no date");
}
