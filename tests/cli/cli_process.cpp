#include "tests/cli/cli_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#ifndef VEXAL_CLI_PATH
#error "VEXAL_CLI_PATH must name the vexal-cli binary"
#endif

namespace vexal_cli_test {
namespace {

constexpr int kReadEnd = 0;
constexpr int kWriteEnd = 1;

[[noreturn]] void ExecChild(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory, int outFd, int errFd) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (chdir(workingDirectory.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    static char program[] = VEXAL_CLI_PATH;
    argv.push_back(program);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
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

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workingDirectory) {
    CliResult result;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(outPipe[kReadEnd]);
        close(errPipe[kReadEnd]);
        ExecChild(arguments, workingDirectory, outPipe[kWriteEnd], errPipe[kWriteEnd]);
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
    return result;
}

}  // namespace vexal_cli_test
