// Runs the built vexal-cli as a child process and collects what it printed.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vexal_cli_test {

struct CliResult {
    int exitStatus = -1;  // -1 when the process did not exit normally
    int signal = 0;       // the signal that ended it, if one did
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// True when the program under test is vexal-cli.exe (run under Wine): the
// cases that rely on POSIX behaviour skip then, saying why.
bool TestsWindowsProgram();

// Runs a program of Wine's own (arguments[0], say "attrib") through the runner
// of vexal-cli.exe.
CliResult RunWindowsTool(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory);

#define SKIP_FOR_WINDOWS_PROGRAM(reason)                                        \
    do {                                                                        \
        if (TestsWindowsProgram()) GTEST_SKIP() << "vexal-cli.exe: " << reason; \
    } while (false)

// Runs vexal-cli with `arguments` in `workingDirectory`, with the variables
// of `environment` added to the test's own.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                 const Environment& environment = {});

// What a test pipes into vexal-cli's standard input: `head`, then `repeat`
// again and again until `limit` bytes are written or vexal-cli closes the
// pipe. A names file that never ends, with a bound for a reader that reads on.
struct EndlessInput {
    std::string head;
    std::string repeat;
    std::size_t limit;
};

struct FedCliResult {
    CliResult result;
    std::size_t written = 0;   // bytes that went into the pipe
    bool closedEarly = false;  // vexal-cli closed the pipe before `limit`
};

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                 int inputFd, const Environment& environment = {});

FedCliResult RunCliFed(const std::vector<std::string>& arguments,
                       const std::string& workingDirectory, const EndlessInput& input,
                       const Environment& environment = {});

}  // namespace vexal_cli_test
