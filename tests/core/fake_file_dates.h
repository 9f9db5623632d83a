// A CFileDates of fixed answers for the regex tests: a few file names with
// the dates each has, and a fixed start of the pass.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/file_dates.h"
#include "tests/core/test_text.h"

namespace vexal_test {

inline constexpr LocalDateTime kModifiedDate{2026, 12, 24, 8, 9, 10};
inline constexpr LocalDateTime kCreatedDate{2025, 3, 4, 5, 6, 7};
inline constexpr LocalDateTime kExifDate{2024, 7, 8, 9, 10, 11};
inline constexpr LocalDateTime kPassStartDate{2027, 1, 1, 20, 30, 5};

// The names the dates know; any other name has none.
inline const char kAllDates[] = "photo.jpg";       // all three dates
inline const char kNoExif[] = "noexif.png";        // no EXIF block
inline const char kNoBirthTime[] = "nobirth.txt";  // last write time only

class CFakeFileDates final : public CFileDates {
  public:
    std::optional<LocalDateTime> Date(FileDateKind kind, const vchar* directory,
                                      const vchar* name) override {
        asked.push_back(ToUtf8(directory) + ToUtf8(name));
        const std::string file = ToUtf8(name);
        const bool all = file == kAllDates;
        switch (kind) {
            case FileDateKind::kModified:
                if (all || file == kNoExif || file == kNoBirthTime) return kModifiedDate;
                break;
            case FileDateKind::kCreated:
                if (all || file == kNoExif) return kCreatedDate;
                break;
            case FileDateKind::kExifTaken:
                if (all) return kExifDate;
                break;
        }
        return std::nullopt;
    }
    LocalDateTime PassStart() override { return kPassStartDate; }

    // Every file asked about, as its path.
    std::vector<std::string> asked;
};

}  // namespace vexal_test
