// The usage synopsis, built from the option tables: each option spelled as
// the parser reads it, lines wrapped under the first option, and README.md's
// copy the same text.
#include "cli/usage_synopsis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace {

bool Ignore(CliRequest&, uint32_t, const char*, std::string&) { return true; }

constexpr OptionEntry kShortRows[] = {
    {"case", 'c', nullptr, Ignore, 0, ""},
    {"sep", 0, "TEXT", Ignore, 0, ""},
    {"back", 0, nullptr, Ignore, 0, ""},
};
constexpr OptionTable kShort = TableOf(kShortRows);
constexpr const char* kTwoOperands[] = {"FIND", "REPLACEMENT"};

TEST(CommandSynopsis, SpellsEachOptionInTableOrderThenTheOperands) {
    const CommandSyntax command = {"replace", &kShort, kTwoOperands, std::size(kTwoOperands)};
    EXPECT_EQ(
        "vexal-cli replace [-c|--case] [--sep TEXT] [--back] [COMMON] FIND REPLACEMENT "
        "PATH...\n",
        CommandSynopsis("vexal-cli", command));
}

TEST(CommandSynopsis, WithoutLeadingOperandsEndsWithThePaths) {
    const CommandSyntax command = {"ops", &kShort, nullptr, 0};
    EXPECT_EQ("p ops [-c|--case] [--sep TEXT] [--back] [COMMON] PATH...\n",
              CommandSynopsis("p", command));
}

// Forty options of eight characters each ("[--optNN]") fill several lines.
struct ManyOptions {
    std::string names[40];
    OptionEntry rows[40];
    ManyOptions() {
        for (int i = 0; i < 40; ++i) {
            names[i] = "opt" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            rows[i] = {names[i].c_str(), 0, nullptr, Ignore, 0, ""};
        }
    }
};

TEST(CommandSynopsis, WrapsUnderTheFirstOptionWithinTheWidth) {
    static const ManyOptions many;
    const OptionTable table = {many.rows, 40};
    const CommandSyntax command = {"wide", &table, kTwoOperands, std::size(kTwoOperands)};
    const std::string text = CommandSynopsis("vexal-cli", command);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    const std::string indent(std::string("vexal-cli wide ").size(), ' ');
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), kSynopsisWidth);
        if (count > 0) {
            EXPECT_EQ(indent, line.substr(0, indent.size()));
            EXPECT_NE(' ', line[indent.size()]);
        }
        ++count;
    }
    EXPECT_GT(count, 1);
    // Nothing lost or doubled: the items joined again give the one-line form.
    std::string joined;
    std::istringstream words(text);
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    std::string expected = "vexal-cli wide";
    for (const std::string& name : many.names) expected += " [--" + name + "]";
    EXPECT_EQ(expected + " [COMMON] FIND REPLACEMENT PATH...", joined);
    // The operands stay on one line.
    EXPECT_NE(std::string::npos, text.find("FIND REPLACEMENT PATH...\n"));
}

TEST(CommonOptionsSynopsis, ListsTheOptionsSpacedApart) {
    EXPECT_EQ("COMMON: -c|--case   --sep TEXT   --back\n", CommonOptionsSynopsis(kShort));
}

// README.md shows the synopsis in the first code block of its "## vexal-cli"
// section.
std::string ReadmeSynopsis() {
    std::ifstream file(VEXAL_README_PATH);
    std::string line;
    while (std::getline(file, line) && line != "## vexal-cli") {
    }
    while (std::getline(file, line) && line != "```") {
    }
    std::string block;
    while (std::getline(file, line) && line != "```") block += line + "\n";
    return block;
}

TEST(UsageSynopsis, IsTheBlockInReadme) { EXPECT_EQ(UsageSynopsis(), ReadmeSynopsis()); }

}  // namespace
