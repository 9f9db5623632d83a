// Helpers of the argument tests: a command line from words, and the words
// shown for a failing case.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

// Parses "vexal-cli" followed by arguments against the real command table.
inline ParsedCommandLine Parse(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"vexal-cli"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(),
                            CommandSyntaxesOf(Commands()));
}

// The arguments as [a][b][c], so that blanks and empty words show.
inline std::string Joined(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) joined += "[" + argument + "]";
    return joined;
}
