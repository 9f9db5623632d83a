// The output written as it is made: all of it, in order, across its blocks;
// a device that takes none of it fails the output once, with the reason.
#include "cli/streamed_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What a temporary file holds from its start.
std::string ContentOf(std::FILE* file) {
    std::rewind(file);
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    return content;
}

// Far more lines than one block holds, each different.
std::string ManyLines() {
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "/folder/file_" + std::to_string(i) + ".txt\n";
    return lines;
}

TEST(StreamedOutput, EveryLineComesOutInOrderAcrossItsBlocks) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    const std::string lines = ManyLines();
    CStreamedOutput output(out, err);
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at) + 1;
        output.Append(std::string_view(lines).substr(at, end - at));
        at = end;
    }
    EXPECT_TRUE(output.Finish());
    EXPECT_EQ(ContentOf(out), lines);
    EXPECT_EQ(ContentOf(err), "");
    std::fclose(out);
    std::fclose(err);
}

TEST(StreamedOutput, AFullDeviceFailsTheOutputOnceWithTheReason) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    CStreamedOutput output(full, err);
    output.Append(ManyLines());
    output.Append(ManyLines());
    EXPECT_FALSE(output.Finish());
    EXPECT_EQ(ContentOf(err), "vexal-cli: cannot write the output: No space left on device\n");
    std::fclose(full);
    std::fclose(err);
}

}  // namespace
