/*
 * Checks how ReadExifDate finds a photo's date in the bytes of a file, and how ParseExifDateText
 * judges the text of a date. Most cases build a small JPEG or TIFF block in memory, sometimes
 * damage it at a known offset, and pass it through DateOfFile, comparing the printed dates. Other
 * tests call ReadExifDate with a source of their own, to check how much is read, that short reads
 * are joined, that a failed read gives no date, and that a reused buffer carries nothing over from
 * the file before.
 */
#include "core/exif_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/case_names.h"
#include "tests/core/exif_fixtures.h"
#include "tests/core/local_date_printing.h"

namespace {

using vexal_test::AsciiEntry;
using vexal_test::CameraJpeg;
using vexal_test::CTiffWriter;
using vexal_test::JpegSegment;
using vexal_test::JpegWithExif;
using vexal_test::TiffOrder;

// The two dates differ in every field, so the result shows which entry it came from:
// DateTimeOriginal holds kTaken and DateTime holds kSaved.
constexpr char kTaken[] = "2021:06:07 08:09:10";
constexpr char kSaved[] = "2022:11:12 13:14:15";
const LocalDateTime kTakenDate{2021, 6, 7, 8, 9, 10};
const LocalDateTime kSavedDate{2022, 11, 12, 13, 14, 15};

std::optional<LocalDateTime> DateOfFile(const std::string& bytes) {
    CMemoryByteSource source(bytes);
    std::vector<char> buffer;
    return ReadExifDate(source, buffer);
}

// Writes a 32-bit value of an Intel-order TIFF block at `offset` of it.
std::string WithLongAt(std::string tiff, std::size_t offset, uint32_t value) {
    const std::string bytes = CTiffWriter(TiffOrder::kIntel).Long(value);
    // Four bytes replace four, so the block keeps its length and the offsets stored elsewhere in
    // it stay right.
    tiff.replace(offset, bytes.size(), bytes);
    return tiff;
}

// An Intel-order block with IFD0 holding DateTime alone, or the Exif IFD
// holding DateTimeOriginal alone. Either IFD0 entry is at offset 10, its
// value (an offset) at 18.
std::string SavedOnlyTiff() {
    return CTiffWriter(TiffOrder::kIntel).Tiff({AsciiEntry(vexal_test::kTagDateTime, kSaved)}, {});
}
std::string TakenOnlyTiff() {
    return CTiffWriter(TiffOrder::kIntel)
        .Tiff({}, {AsciiEntry(vexal_test::kTagDateTimeOriginal, kTaken)});
}
// The header takes 8 bytes and the entry count 2, which puts the first entry at 10; its tag, type
// and count take 8 more, so its value is at 18.
constexpr std::size_t kFirstEntryValue = 18;
// The offset of IFD0 follows the two-byte order mark and the two-byte number 42.
constexpr std::size_t kIfd0Pointer = 4;

struct FileCase {
    const char* name;
    // A std::string rather than a C string, since the blocks contain NUL bytes that would end the
    // text early.
    std::string bytes;
    std::optional<LocalDateTime> expected;
};

// Prints the name alone, so that a failure shows which case it was and not the raw bytes of the
// file.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ExifFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ExifFileTest, GivesTheDateTheBlockHolds) {
    const FileCase& c = GetParam();
    EXPECT_EQ(DateText(c.expected), DateText(DateOfFile(c.bytes)));
}

// DateTimeOriginal wins when both entries hold a date; when it is blank or all zeros, DateTime is
// used instead, and with neither usable there is no date. Segments ahead of the APP1 segment are
// passed over. The JFIF bytes are given with their length, 14, because the literal has NULs inside
// it.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, ExifFileTest,
    ::testing::Values(
        FileCase{"BothDatesGiveTheOriginal", CameraJpeg(kSaved, kTaken), kTakenDate},
        FileCase{"OnlyDateTime", CameraJpeg(kSaved, ""), kSavedDate},
        FileCase{"OnlyOriginal", CameraJpeg("", kTaken), kTakenDate},
        FileCase{"MotorolaOrder", CameraJpeg(kSaved, kTaken, TiffOrder::kMotorola), kTakenDate},
        FileCase{"NoDates", CameraJpeg("", ""), std::nullopt},
        FileCase{"BlankOriginalFallsBackToDateTime", CameraJpeg(kSaved, "    :  :     :  :  "),
                 kSavedDate},
        FileCase{"ZeroOriginalFallsBackToDateTime", CameraJpeg(kSaved, "0000:00:00 00:00:00"),
                 kSavedDate},
        FileCase{"ZeroDatesOnly", CameraJpeg("0000:00:00 00:00:00", "0000:00:00 00:00:00"),
                 std::nullopt},
        FileCase{
            "AfterJfifSegment",
            JpegWithExif(SavedOnlyTiff(), JpegSegment(vexal_test::kJpegApp0,
                                                      std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14))),
            kSavedDate},
        FileCase{"AfterTwoSegments",
                 JpegWithExif(SavedOnlyTiff(), JpegSegment(vexal_test::kJpegApp0, "JFIF") +
                                                   JpegSegment(vexal_test::kJpegApp2, "ICC")),
                 kSavedDate}));

// Each case breaks one link on the way to the date, and the answer must be no date. Cutting the
// block at 16 ends it inside its first entry, which runs from 10 to 22. The intact blocks are 46
// bytes with DateTime alone and 64 with DateTimeOriginal alone, so the offsets written over them
// all point far past the end.
INSTANTIATE_TEST_SUITE_P(
    Broken, ExifFileTest,
    ::testing::Values(
        FileCase{"IfdCutShort", JpegWithExif(SavedOnlyTiff().substr(0, 16)), std::nullopt},
        FileCase{"ValuePastTheEnd",
                 JpegWithExif(WithLongAt(SavedOnlyTiff(), kFirstEntryValue, 0xFFFF0000)),
                 std::nullopt},
        FileCase{"ExifIfdPastTheEnd",
                 JpegWithExif(WithLongAt(TakenOnlyTiff(), kFirstEntryValue, 60000)), std::nullopt},
        FileCase{"Ifd0PastTheEnd",
                 JpegWithExif(WithLongAt(SavedOnlyTiff(), kIfd0Pointer, 0x7FFFFFFF)), std::nullopt},
        // The APP1 segment's length counts bytes the file does not have.
        FileCase{"SegmentCutShort", CameraJpeg(kSaved, kTaken).substr(0, 40), std::nullopt},
        FileCase{"NotExifApp1",
                 vexal_test::kJpegStart +
                     JpegSegment(vexal_test::kJpegApp1, "http://ns.adobe.com/xap/1.0/"),
                 std::nullopt},
        FileCase{
            "DateNotAscii",
            JpegWithExif(CTiffWriter(TiffOrder::kIntel)
                             .Tiff({{vexal_test::kTagDateTime, vexal_test::kTiffLong, "\1\2\3\4"}},
                                   {})),
            std::nullopt}));

// Without the JPEG start the bytes are tried as a TIFF block, so a bare block gives its date in
// either byte order, and other content gives none.
INSTANTIATE_TEST_SUITE_P(
    NotJpeg, ExifFileTest,
    ::testing::Values(FileCase{"Empty", "", std::nullopt},
                      FileCase{"Text", "2021:06:07 08:09:10 is not a photo\n", std::nullopt},
                      FileCase{"Png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                               std::nullopt},
                      FileCase{"JpegStartOnly", vexal_test::kJpegStart, std::nullopt},
                      // A TIFF-based raw file is the block itself.
                      FileCase{"TiffIntel", SavedOnlyTiff(), kSavedDate},
                      FileCase{"TiffMotorola",
                               CTiffWriter(TiffOrder::kMotorola)
                                   .Tiff({AsciiEntry(vexal_test::kTagDateTime, kSaved)},
                                         {AsciiEntry(vexal_test::kTagDateTimeOriginal, kTaken)}),
                               kTakenDate}));

// A JFIF APP0 segment of `size` bytes in all, filled so that it is one.
std::string App0Of(std::size_t size) {
    std::string bytes = std::string("JFIF\0", 5);
    // JpegSegment puts four bytes in front, the FF, the marker and the two-byte length, so the
    // filler is that much shorter than `size`.
    bytes.resize(size - 4, '\x55');
    return JpegSegment(vexal_test::kJpegApp0, bytes);
}

TEST(ExifPrefix, HoldsTheBlockAfterTheLongestSegment) {
    const std::string before = App0Of(kLongestJpegSegment);
    // The APP1 segment grown to its longest too, its padding after the block.
    std::string tiff = SavedOnlyTiff();
    // The 4 is for the marker and length, the 6 for "Exif" and its two NULs, so the whole APP1
    // segment comes to kLongestJpegSegment.
    tiff.resize(kLongestJpegSegment - 4 - 6, '\0');
    const std::string file = JpegWithExif(tiff, before);
    // The prefix must reach exactly to the end of the APP1 segment: the start marker and two
    // longest segments, with only the end marker left outside.
    ASSERT_EQ(kExifPrefixBytes + vexal_test::kJpegEnd.size(), file.size());
    EXPECT_EQ(DateText(kSavedDate), DateText(DateOfFile(file)));
}

TEST(ExifPrefix, EndsBeforeABlockBehindTwoLongestSegments) {
    const std::string before = App0Of(kLongestJpegSegment) + App0Of(kLongestJpegSegment);
    const std::string file = JpegWithExif(SavedOnlyTiff(), before);
    // The start marker and the two segments already fill the prefix, so the APP1 segment begins
    // just behind it and its valid date must not be found.
    ASSERT_GT(file.size(), kExifPrefixBytes);
    EXPECT_EQ(DateText(std::optional<LocalDateTime>()), DateText(DateOfFile(file)));
}

TEST(ExifPrefix, ReadsNoMoreThanTheBound) {
    const std::string file = CameraJpeg(kSaved, kTaken) + std::string(3 * kExifPrefixBytes, '\0');
    CMemoryByteSource source(file);
    std::vector<char> buffer;
    EXPECT_EQ(DateText(kTakenDate), DateText(ReadExifDate(source, buffer)));
    // Equality, not a limit: with a longer file the reader takes the whole prefix and not one byte
    // more.
    EXPECT_EQ(file.size() - kExifPrefixBytes, source.Left());
}

// A source that hands out its bytes a few at a time.
class CPiecewiseSource : public CByteSource {
  public:
    explicit CPiecewiseSource(std::string_view bytes) : bytes_(bytes) {}
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        constexpr std::size_t kPiece = 7;
        // At most seven bytes a call even when more is left, so a reader that took a short read
        // for the end of the file would miss the block.
        return bytes_.Read(buffer, std::min(capacity, kPiece), count);
    }

  private:
    CMemoryByteSource bytes_;
};

TEST(ExifRead, JoinsTheSourcesPieces) {
    const std::string file = CameraJpeg(kSaved, kTaken);
    CPiecewiseSource source(file);
    std::vector<char> buffer;
    EXPECT_EQ(DateText(kTakenDate), DateText(ReadExifDate(source, buffer)));
}

class CFailingSource : public CByteSource {
  public:
    bool Read(char*, std::size_t, std::size_t& count) override {
        count = 0;
        return false;
    }
};

TEST(ExifRead, FailedReadGivesNoDate) {
    CFailingSource source;
    std::vector<char> buffer;
    EXPECT_EQ(DateText(std::optional<LocalDateTime>()), DateText(ReadExifDate(source, buffer)));
}

// The file with a date comes first and the one without second, so a date left in the shared buffer
// would show up as a wrong answer.
TEST(ExifRead, BufferKeptFromFileToFileGivesEachItsOwnDate) {
    std::vector<char> buffer;
    const std::string first = SavedOnlyTiff();
    const std::string second = CameraJpeg("", "");
    CMemoryByteSource firstSource(first);
    CMemoryByteSource secondSource(second);
    EXPECT_EQ(DateText(kSavedDate), DateText(ReadExifDate(firstSource, buffer)));
    EXPECT_EQ(DateText(std::optional<LocalDateTime>()),
              DateText(ReadExifDate(secondSource, buffer)));
}

struct TextCase {
    std::string text;
    std::optional<LocalDateTime> expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << vexal_test::Quoted(c.text); }

class ExifDateTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExifDateTextTest, ReadsOnlyAWholeDateInRange) {
    const TextCase& c = GetParam();
    EXPECT_EQ(DateText(c.expected), DateText(ParseExifDateText(c.text)));
}

// A text passes with exactly 19 characters, or 20 when the last is the NUL that EXIF stores. The
// day is checked against its month and year: 2000 has a 29 February, being divisible by 400, while
// 1900 and 2023 have none. Wrong separators, a missing digit, a trailing letter and a second of 60
// are all refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExifDateTextTest,
    ::testing::Values(TextCase{"2021:06:07 08:09:10", LocalDateTime{2021, 6, 7, 8, 9, 10}},
                      TextCase{std::string("2021:06:07 08:09:10\0", 20),
                               LocalDateTime{2021, 6, 7, 8, 9, 10}},
                      TextCase{"2024:02:29 23:59:59", LocalDateTime{2024, 2, 29, 23, 59, 59}},
                      TextCase{"2000:02:29 00:00:00", LocalDateTime{2000, 2, 29, 0, 0, 0}},
                      TextCase{"2023:02:29 00:00:00", std::nullopt},
                      TextCase{"1900:02:29 00:00:00", std::nullopt},
                      TextCase{"2021:04:31 00:00:00", std::nullopt},
                      TextCase{"2021:13:01 00:00:00", std::nullopt},
                      TextCase{"2021:00:01 00:00:00", std::nullopt},
                      TextCase{"2021:01:00 00:00:00", std::nullopt},
                      TextCase{"2021:01:01 24:00:00", std::nullopt},
                      TextCase{"2021:01:01 00:60:00", std::nullopt},
                      TextCase{"2021:01:01 00:00:60", std::nullopt},
                      TextCase{"0000:00:00 00:00:00", std::nullopt},
                      TextCase{"    :  :     :  :  ", std::nullopt},
                      TextCase{"2021-06-07 08:09:10", std::nullopt},
                      TextCase{"2021:06:07T08:09:10", std::nullopt},
                      TextCase{"2021:06:07 08:09:1", std::nullopt},
                      TextCase{"2021:06:07 08:09:10Z", std::nullopt},
                      TextCase{"2021:0a:07 08:09:10", std::nullopt}, TextCase{"", std::nullopt}));

}  // namespace
