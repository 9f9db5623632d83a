// libexif as the build links it: an EXIF block made here, in either byte
// order, gives back its camera model, its date taken and its byte order; a
// block cut short loads without the entries it lost. Runs natively (Debian's
// library) and under Wine (the static library built from Debian's source).
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// TIFF's numbers, as an EXIF block writes them.
constexpr uint16_t kTiffMagic = 42;
constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTagModel = 0x0110;
constexpr uint16_t kTagExifIfdPointer = 0x8769;
constexpr uint16_t kTagDateTimeOriginal = 0x9003;
constexpr uint32_t kHeaderBytes = 8;
constexpr uint32_t kEntryBytes = 12;
constexpr uint32_t kIfdCountBytes = 2;
constexpr uint32_t kNextIfdBytes = 4;
constexpr std::size_t kValueBytes = 256;
constexpr char kExifHeader[] = "Exif\0";  // with the string's own NUL, six bytes

const std::string kModel = "VEXAL-CAM";
const std::string kDateTaken = "2026:12:31 23:59:58";

uint32_t IfdBytes(uint32_t entries) {
    return kIfdCountBytes + entries * kEntryBytes + kNextIfdBytes;
}

// An EXIF block: the header, then a TIFF structure whose first IFD holds the
// model and the pointer to the EXIF IFD, which holds the date taken; the
// texts follow the IFDs.
class ExifBlockWriter {
  public:
    explicit ExifBlockWriter(ExifByteOrder order) : order_(order) {}

    std::vector<unsigned char> Write() {
        bytes_.assign(kExifHeader, kExifHeader + sizeof kExifHeader);
        const uint32_t firstIfd = kHeaderBytes;
        const uint32_t exifIfd = firstIfd + IfdBytes(2);
        const uint32_t modelAt = exifIfd + IfdBytes(1);
        const uint32_t dateAt = modelAt + static_cast<uint32_t>(kModel.size() + 1);
        const char* orderMark = order_ == EXIF_BYTE_ORDER_INTEL ? "II" : "MM";
        bytes_.insert(bytes_.end(), orderMark, orderMark + 2);
        Put16(kTiffMagic);
        Put32(firstIfd);
        Put16(2);
        PutEntry(kTagModel, kTypeAscii, static_cast<uint32_t>(kModel.size() + 1), modelAt);
        PutEntry(kTagExifIfdPointer, kTypeLong, 1, exifIfd);
        Put32(0);
        Put16(1);
        PutEntry(kTagDateTimeOriginal, kTypeAscii, static_cast<uint32_t>(kDateTaken.size() + 1),
                 dateAt);
        Put32(0);
        PutText(kModel);
        PutText(kDateTaken);
        return bytes_;
    }

  private:
    void Put16(uint16_t value) {
        const unsigned char low = value & 0xFF, high = value >> 8;
        if (order_ == EXIF_BYTE_ORDER_INTEL) {
            bytes_.insert(bytes_.end(), {low, high});
        } else {
            bytes_.insert(bytes_.end(), {high, low});
        }
    }
    void Put32(uint32_t value) {
        const uint16_t low = value & 0xFFFF, high = value >> 16;
        if (order_ == EXIF_BYTE_ORDER_INTEL) {
            Put16(low);
            Put16(high);
        } else {
            Put16(high);
            Put16(low);
        }
    }
    void PutEntry(uint16_t tag, uint16_t type, uint32_t count, uint32_t valueOrOffset) {
        Put16(tag);
        Put16(type);
        Put32(count);
        Put32(valueOrOffset);
    }
    void PutText(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back(0);
    }

    ExifByteOrder order_;
    std::vector<unsigned char> bytes_;
};

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

ExifDataPtr Load(const std::vector<unsigned char>& block) {
    return ExifDataPtr(exif_data_new_from_data(block.data(), static_cast<unsigned>(block.size())));
}

// The entry's value as libexif writes it; "(none)" when the IFD lacks it.
std::string Value(const ExifData& data, ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data.ifd[ifd], tag);
    if (entry == nullptr) return "(none)";
    char value[kValueBytes];
    return exif_entry_get_value(entry, value, sizeof value);
}

struct ByteOrderCase {
    const char* name;
    ExifByteOrder order;
};

void PrintTo(const ByteOrderCase& c, std::ostream* os) { *os << c.name; }

const ByteOrderCase kByteOrders[] = {
    {"little-endian (II)", EXIF_BYTE_ORDER_INTEL},
    {"big-endian (MM)", EXIF_BYTE_ORDER_MOTOROLA},
};

class ExifBlockTable : public ::testing::TestWithParam<ByteOrderCase> {};

TEST_P(ExifBlockTable, GivesTheModel) {
    const ExifDataPtr data = Load(ExifBlockWriter(GetParam().order).Write());
    ASSERT_TRUE(data);
    EXPECT_EQ(kModel, Value(*data, EXIF_IFD_0, EXIF_TAG_MODEL));
}

TEST_P(ExifBlockTable, GivesTheDateTaken) {
    const ExifDataPtr data = Load(ExifBlockWriter(GetParam().order).Write());
    ASSERT_TRUE(data);
    EXPECT_EQ(kDateTaken, Value(*data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL));
}

TEST_P(ExifBlockTable, TellsTheByteOrder) {
    const ExifDataPtr data = Load(ExifBlockWriter(GetParam().order).Write());
    ASSERT_TRUE(data);
    EXPECT_EQ(GetParam().order, exif_data_get_byte_order(data.get()));
}

// Cut inside the texts: the model before the cut is read, the date after it
// is left out, and nothing is read beyond the block.
TEST_P(ExifBlockTable, LeavesOutWhatACutTookAway) {
    std::vector<unsigned char> block = ExifBlockWriter(GetParam().order).Write();
    block.resize(block.size() - kDateTaken.size());
    const ExifDataPtr data = Load(block);
    ASSERT_TRUE(data);
    EXPECT_EQ(kModel, Value(*data, EXIF_IFD_0, EXIF_TAG_MODEL));
    EXPECT_EQ("(none)", Value(*data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL));
}

INSTANTIATE_TEST_SUITE_P(Exif, ExifBlockTable, ::testing::ValuesIn(kByteOrders));

}  // namespace
