#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#ifndef VEXAL_CLI_PATH
#error "VEXAL_CLI_PATH must name the vexal-cli binary"
#endif

namespace vexal_cli_test {
namespace {

constexpr int kReadEnd = 0;
constexpr int kWriteEnd = 1;
constexpr std::size_t kFeedBlock = 1 << 16;

// The program under test: VEXAL_CLI when set (vexal-cli.exe for the Windows
// build), else the vexal-cli of this build. VEXAL_CLI_RUNNER, when set, is
// the program that runs it (the Wine runner).
std::string ProgramUnderTest() {
    const char* program = std::getenv("VEXAL_CLI");
    return program != nullptr && *program != '\0' ? program : VEXAL_CLI_PATH;
}

std::string RunnerOfProgram() {
    const char* runner = std::getenv("VEXAL_CLI_RUNNER");
    return runner != nullptr ? runner : "";
}

[[noreturn]] void ExecChild(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory, const Environment& environment,
                            int inFd, int outFd, int errFd) {
    // The console runner, a bash script, takes LC_ALL under another name:
    // bash would warn of a locale not installed here on the program's stderr.
    const bool runner = !RunnerOfProgram().empty();
    for (const auto& [name, value] : environment) {
        const std::string shownName = runner && name == "LC_ALL" ? "VEXAL_RUNNER_LC_ALL" : name;
        setenv(shownName.c_str(), value.c_str(), 1);
    }
    if (inFd >= 0) dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (chdir(workingDirectory.c_str()) != 0) _exit(127);
    std::vector<std::string> command;
    if (!RunnerOfProgram().empty()) command.push_back(RunnerOfProgram());
    command.push_back(ProgramUnderTest());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Reads both pipes until both are closed, so that neither can fill up.
void Drain(int outFd, int errFd, CliResult& result) {
    std::array<pollfd, 2> fds = {pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

CliResult RunWindowsTool(const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
    // The tool runs through the same runner, with VEXAL_CLI naming the tool.
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    return RunCli(rest, workingDirectory, {{"VEXAL_CLI", arguments.front()}});
}

bool TestsWindowsProgram() {
    const std::string program = ProgramUnderTest();
    return program.size() >= 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                 const Environment& environment) {
    return RunCli(arguments, workingDirectory, -1, environment);
}

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                 int inputFd, const Environment& environment) {
    CliResult result;
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec, so that only the duplicates on 1 and 2 reach the child:
    // a runner that leaves a server behind (Wine) must not hold the pipes open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(outPipe[kReadEnd]);
        close(errPipe[kReadEnd]);
        ExecChild(arguments, workingDirectory, environment, inputFd, outPipe[kWriteEnd],
                  errPipe[kWriteEnd]);
    }
    close(outPipe[kWriteEnd]);
    close(errPipe[kWriteEnd]);
    if (child < 0) {
        close(outPipe[kReadEnd]);
        close(errPipe[kReadEnd]);
        return result;
    }
    Drain(outPipe[kReadEnd], errPipe[kReadEnd], result);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

namespace {

// Writes the input until the limit or until the reader is gone. SIGPIPE is
// blocked in this thread only, so that a closed pipe ends the write with
// EPIPE; a signal left pending here goes with the thread.
void Feed(int fd, const EndlessInput& input, FedCliResult& fed) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::string block = input.head;
    while (block.size() < kFeedBlock) block += input.repeat;
    std::size_t offset = 0;
    while (fed.written < input.limit) {
        const std::size_t size = std::min(block.size() - offset, input.limit - fed.written);
        const ssize_t put = write(fd, block.data() + offset, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            fed.closedEarly = errno == EPIPE;
            break;
        }
        fed.written += static_cast<std::size_t>(put);
        offset += static_cast<std::size_t>(put);
        if (offset == block.size()) {
            // After the head, the block goes on with whole repeats.
            block.clear();
            while (block.size() < kFeedBlock) block += input.repeat;
            offset = 0;
        }
    }
    close(fd);
}

}  // namespace

FedCliResult RunCliFed(const std::vector<std::string>& arguments,
                       const std::string& workingDirectory, const EndlessInput& input,
                       const Environment& environment) {
    FedCliResult fed;
    int inPipe[2];
    if (pipe2(inPipe, O_CLOEXEC) != 0) return fed;
    std::thread feeder(Feed, inPipe[kWriteEnd], std::cref(input), std::ref(fed));
    fed.result = RunCli(arguments, workingDirectory, inPipe[kReadEnd], environment);
    close(inPipe[kReadEnd]);
    feeder.join();
    return fed;
}

}  // namespace vexal_cli_test
