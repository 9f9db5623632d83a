// How the paths of the PATH "-" are cut from the bytes of standard input: a
// wrong cut renames a file that was not named, or misses one that was.
#include "cli/path_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_source.h"

namespace {

// Hands out one byte a read, so that every path spans reads.
class COneByteSource : public CByteSource {
  public:
    explicit COneByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        count = 0;
        // True with a count of 0 tells the reader that the input has ended. False is kept for a
        // read that failed.
        if (at_ == bytes_.size() || capacity == 0) return true;
        buffer[0] = bytes_[at_++];
        count = 1;
        return true;
    }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// Gives its bytes, then fails.
class CFailingSource : public CByteSource {
  public:
    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        count = 0;
        // The second call fails with a count of 0, so no bytes come along with the failure.
        if (given_) return false;
        given_ = true;
        const std::string bytes = "a\nb";
        count = std::min(capacity, bytes.size());
        bytes.copy(buffer, count);
        return true;
    }

  private:
    bool given_ = false;
};

struct CutCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* what;
    // A std::string, since the bytes may hold NUL, where a C string would end.
    std::string bytes;
    PathEnds ends;
    std::vector<std::string> paths;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.what; }

// Literals with a NUL inside give their length: without the 4, "a\0b\n" would be cut to "a". The
// line "\r\n" yields no path because its carriage return is dropped before the line is tested for
// being empty.
const CutCase kCutCases[] = {
    {"LinesEndAtLineFeed", "a\nb c\n", PathEnds::kLineFeed, {"a", "b c"}},
    {"LastLineWithoutEnd", "a\nb", PathEnds::kLineFeed, {"a", "b"}},
    {"CarriageReturnBeforeLineFeedDropped", "a\r\nb\r\n", PathEnds::kLineFeed, {"a", "b"}},
    {"CarriageReturnElsewhereKept", "a\rb\n\rc\n", PathEnds::kLineFeed, {"a\rb", "\rc"}},
    {"LoneCarriageReturnLineIsEmpty", "\r\na\n", PathEnds::kLineFeed, {"a"}},
    {"EmptyLinesPassedOver", "\n\na\n\nb\n\n", PathEnds::kLineFeed, {"a", "b"}},
    {"NulKeptInLineAsByte",
     std::string("a\0b\n", 4),
     PathEnds::kLineFeed,
     {std::string("a\0b", 3)}},
    {"NulEnds", std::string("a\nb\0c\td\0", 8), PathEnds::kNul, {"a\nb", "c\td"}},
    {"NulKeepsCarriageReturn", std::string("a\r\0", 3), PathEnds::kNul, {"a\r"}},
    {"NulEmptyFieldsPassedOver", std::string("\0\0a\0\0b", 6), PathEnds::kNul, {"a", "b"}},
    {"NothingAtAll", "", PathEnds::kLineFeed, {}},
};

class PathCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(PathCutTest, WholeBuffer) {
    const CutCase& c = GetParam();
    CMemoryByteSource source(c.bytes);
    std::vector<std::string> paths;
    EXPECT_TRUE(ReadPaths(source, c.ends, [&](const std::string& path) { paths.push_back(path); }));
    EXPECT_EQ(c.paths, paths);
}

// Expects the same paths as the whole buffer. Here "\r" and "\n" come in separate reads, so
// whether a carriage return is dropped must be settled across two reads.
TEST_P(PathCutTest, OneByteAtATime) {
    const CutCase& c = GetParam();
    COneByteSource source(c.bytes);
    std::vector<std::string> paths;
    EXPECT_TRUE(ReadPaths(source, c.ends, [&](const std::string& path) { paths.push_back(path); }));
    EXPECT_EQ(c.paths, paths);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathCutTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The callback has already run for "a" by the time the read fails, so a false result does not mean
// that no path was handed out.
TEST(ReadPaths, FailedReadStopsAfterThePathsBeforeIt) {
    CFailingSource source;
    std::vector<std::string> paths;
    EXPECT_FALSE(ReadPaths(source, PathEnds::kLineFeed,
                           [&](const std::string& path) { paths.push_back(path); }));
    // "b" was not ended: the read that failed might have gone on with it.
    EXPECT_EQ(std::vector<std::string>{"a"}, paths);
}

}  // namespace
