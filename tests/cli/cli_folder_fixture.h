// A fresh temporary folder with real files for each end-to-end test, and the
// helpers to run vexal-cli in it and look at the folder afterwards.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace vexal_cli_test {

class CliFolderTest : public ::testing::Test {
  protected:
    // Every test has a journal of its own, outside the folders it renames.
    void SetUp() override {
        UseNewFolder();
        journal_ = root_ + "journal";
        UseNewFolder();
    }

    void TearDown() override {
        for (const std::string& folder : folders_) {
            nftw(
                folder.c_str(),
                [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); },
                16, FTW_DEPTH | FTW_PHYS);
        }
    }

    // Makes a new empty temporary folder the one the helpers work in, so that
    // the rows of a table need not share one.
    void UseNewFolder() {
        std::string base = ::testing::TempDir();
        if (base.empty() || base.back() != '/') base += '/';
        std::string pattern = base + "vexal-cli-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern.data())) << pattern;
        char resolved[PATH_MAX];
        ASSERT_NE(nullptr, realpath(pattern.c_str(), resolved));
        folders_.push_back(resolved);
        root_ = std::string(resolved) + "/";
    }

    // Paths are relative to the folder.
    std::string PathOf(const std::string& name) const { return root_ + name; }

    void Touch(const std::string& name, const std::string& content = std::string()) {
        std::ofstream file(PathOf(name), std::ios::binary);
        file << content;
        ASSERT_TRUE(file.good()) << name;
    }

    void TouchAll(const std::vector<std::string>& names) {
        for (const std::string& name : names) Touch(name, "content of " + name);
    }

    void MakeFolder(const std::string& name) {
        ASSERT_EQ(0, mkdir(PathOf(name).c_str(), 0755)) << name;
    }

    std::string Read(const std::string& name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The entries of a folder, as readdir gives them (without "." and "..").
    std::vector<std::string> ReaddirOrder(const std::string& folder = std::string()) const {
        std::vector<std::string> names;
        DIR* directory = opendir(PathOf(folder).c_str());
        if (directory == nullptr) return names;
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(directory);
        return names;
    }

    std::set<std::string> Entries(const std::string& folder = std::string()) const {
        const std::vector<std::string> names = ReaddirOrder(folder);
        return std::set<std::string>(names.begin(), names.end());
    }

    bool IsFolder(const std::string& name) const {
        struct stat status {};
        return lstat(PathOf(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    // The test's own journal, for every run of vexal-cli.
    Environment JournalEnvironment() const { return {{"VEXAL_JOURNAL", journal_}}; }

    CliResult Run(const std::vector<std::string>& arguments,
                  const Environment& environment = {}) const {
        // The test's own variables come later and so win.
        Environment withJournal = JournalEnvironment();
        withJournal.insert(withJournal.end(), environment.begin(), environment.end());
        return RunCli(arguments, root_, withJournal);
    }

    // Runs vexal-cli with `input` as its standard input: a file of the
    // journal's folder, outside the folder the run works in.
    CliResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input,
                           const Environment& environment = {}) const {
        const std::string inputPath = journal_ + ".input";
        {
            std::ofstream file(inputPath, std::ios::binary | std::ios::trunc);
            file << input;
        }
        const int fd = open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
        Environment withJournal = JournalEnvironment();
        withJournal.insert(withJournal.end(), environment.begin(), environment.end());
        CliResult result = RunCli(arguments, root_, fd, withJournal);
        if (fd >= 0) close(fd);
        return result;
    }

    // How vexal-cli shows the path of a file given by its bare name, which
    // gets the current directory: the folder itself, or for vexal-cli.exe
    // the folder as Wine names it for Windows ("Z:\tmp\...\name").
    std::string ShownPathOf(const std::string& name) const {
        if (!TestsWindowsProgram()) return root_ + name;
        std::string path = "Z:" + root_ + name;
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    // The separator vexal-cli puts between a --dir folder that does not end
    // with one and its files.
    static std::string AppendedSeparator() { return TestsWindowsProgram() ? "\\" : "/"; }

    // The lines --list prints for names in the folder itself, given bare.
    std::string ListLines(const std::vector<std::string>& names) const {
        std::string lines;
        for (const std::string& name : names) lines += ShownPathOf(name) + "\n";
        return lines;
    }

    std::string root_;  // absolute, without symbolic links, ends with "/"
    std::string journal_;
    std::vector<std::string> folders_;
};

inline std::string Joined(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) joined += "[" + argument + "]";
    return joined;
}

// True when the run ended as a kill -9 ends it: by SIGKILL, or for
// vexal-cli.exe, which ends itself with TerminateProcess, with status 137.
inline bool WasKilled(const CliResult& result) {
    constexpr int kKilledExitStatus = 128 + 9;
    if (TestsWindowsProgram()) return result.exitStatus == kKilledExitStatus;
    return result.signal == SIGKILL;
}

inline int CountOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

}  // namespace vexal_cli_test
