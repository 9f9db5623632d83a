// Runs the built vexal-cli as a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace vexal_cli_test {

struct CliResult {
    int exitStatus = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs vexal-cli with `arguments` in `workingDirectory`.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory);

}  // namespace vexal_cli_test
