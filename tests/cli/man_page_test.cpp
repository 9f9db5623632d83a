// The manual page names every command and every option of the tables that
// parse the command line, and the version of the build.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "vexal_version.h"

namespace {

// Reads the page as raw bytes. A stream that failed to open yields an empty string, which the
// callers must rule out themselves.
std::string ManPage() {
    std::ifstream file(VEXAL_MAN_PAGE_PATH, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An option as roff spells it in bold: "-" as "\-".
std::string BoldOption(const std::string& dashes, const std::string& name) {
    // "dry-run" with dashes "--" becomes \fB\-\-dry\-run\fR.
    std::string spelled = "\\fB";
    for (const char c : dashes + name) spelled += c == '-' ? std::string("\\-") : std::string(1, c);
    return spelled + "\\fR";
}

void ExpectEveryOption(const std::string& page, const OptionTable& table, const char* where) {
    for (std::size_t i = 0; i < table.count; ++i) {
        const OptionEntry& option = table.rows[i];
        SCOPED_TRACE(std::string(where) + " --" + option.longName);
        // The closing \fR is part of the searched text, so --sep is not found merely because
        // --separator is there.
        EXPECT_NE(std::string::npos, page.find(BoldOption("--", option.longName)));
        // A short name of 0 means the option has only its long form.
        if (option.shortName != 0) {
            EXPECT_NE(std::string::npos,
                      page.find(BoldOption("-", std::string(1, option.shortName))));
        }
    }
}

TEST(ManPageTest, NamesEveryCommandAndOption) {
    const std::string page = ManPage();
    // Stops here on an unreadable page, before each option is reported as absent.
    ASSERT_FALSE(page.empty()) << VEXAL_MAN_PAGE_PATH;
    const CommandTable commands = Commands();
    for (std::size_t i = 0; i < commands.count; ++i) {
        const CommandEntry& command = commands.rows[i];
        EXPECT_NE(std::string::npos, page.find(std::string(".B vexal-cli ") + command.syntax.name))
            << command.syntax.name;
        ExpectEveryOption(page, *command.syntax.options, command.syntax.name);
    }
    ExpectEveryOption(page, kCommonOptions, "COMMON");
}

TEST(ManPageTest, CarriesTheVersionAndNoPlaceholder) {
    const std::string page = ManPage();
    // The literals join into one, quotes included, so 1.2 does not match a page that says 1.2.3.
    EXPECT_NE(std::string::npos, page.find("\"vexal-cli " VEXAL_VERSION "\""));
    // A single at sign anywhere in the page fails this, even in ordinary text.
    EXPECT_EQ(std::string::npos, page.find('@'));
}

}  // namespace
