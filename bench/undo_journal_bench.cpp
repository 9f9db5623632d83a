// What undo costs against the pass it takes back, over the journal files of
// one system (vexal-cli's on Linux, the window's and vexal-cli.exe's on
// Windows), with the files in memory: the journal is the real file, written
// and read through that system's calls, while every rename goes to a folder
// held as one byte a file, so that the figures are the journal's and undo's
// own and not the file system's (under Wine a million real renames would take
// hours).
//
//   vexal_undo_journal_bench pass COUNT JOURNAL   a replace pass of the core's
//       engine over COUNT rows file_NNNNNNN.txt, item_ for file_, journaled
//   vexal_undo_journal_bench undo COUNT JOURNAL   undo of that pass, the files
//       as the pass left them
//
// Each prints one line "RESULT seconds=S peak_kb=K renames=R": the time of
// the pass (opening the journal, the renames, its end) or of the undo, the
// process's peak resident memory, and the renames made. Each is a process of
// its own, so that each peak is its own. It fails when a file did not get
// its new name, or back its old one.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/journal.h"
#include "core/journaled_interface.h"
#include "core/memory_interface.h"
#include "core/rename_engine.h"
#include "core/undo.h"

#if defined(_WIN32)
#include <windows.h>
// windows.h first.
#include <psapi.h>

#include "platform/windows/windows_journal_files.h"
using SystemJournalFiles = CWindowsJournalFiles;
#else
#include <sys/resource.h>
#include <sys/time.h>

#include "platform/posix/posix_journal_files.h"
using SystemJournalFiles = CPosixJournalFiles;
#endif

namespace {

constexpr const char kFolder[] = "/bench/";
constexpr std::size_t kDigits = 7;
constexpr uint64_t kVolume = 0xBE7C;

// The two names of file number n, by its state in the folder.
enum FileState : uint8_t { kUnderOldName, kUnderNewName };
constexpr const char* kPrefixes[] = {"file_", "item_"};
constexpr const char kExtension[] = ".txt";

vstring Text(const std::string& ascii) { return vstring(ascii.begin(), ascii.end()); }

vstring NameOf(std::size_t number, FileState state) {
    char digits[24];  // room for every size_t
    std::snprintf(digits, sizeof digits, "%07zu", number);
    return Text(std::string(kPrefixes[state]) + digits + kExtension);
}

// The folder: file n is there under one of its two names.
class CFolderInMemory {
  public:
    CFolderInMemory(std::size_t count, FileState state) : states_(count, state) {}

    // The number and state a name stands for; false for any other name.
    bool Parse(const vstring& name, std::size_t& number, FileState& state) const {
        const std::size_t prefix = std::strlen(kPrefixes[0]);
        if (name.size() != prefix + kDigits + std::strlen(kExtension)) return false;
        for (const FileState s : {kUnderOldName, kUnderNewName}) {
            if (name.compare(0, prefix, Text(kPrefixes[s])) != 0) continue;
            number = 0;
            for (std::size_t i = prefix; i < prefix + kDigits; ++i) {
                if (name[i] < '0' || name[i] > '9') return false;
                number = number * 10 + static_cast<std::size_t>(name[i] - '0');
            }
            state = s;
            return number < states_.size();
        }
        return false;
    }
    bool Holds(const vstring& name, std::size_t& number) const {
        FileState state{};
        return Parse(name, number, state) && states_[number] == state;
    }
    bool Rename(const vstring& from, const vstring& to) {
        std::size_t number = 0;
        std::size_t other = 0;
        FileState state{};
        // Never over another file: `to` must be the other name of the same file.
        if (!Holds(from, number) || !Parse(to, other, state) || other != number ||
            states_[number] == state) {
            return false;
        }
        states_[number] = state;
        ++renames_;
        return true;
    }
    std::size_t CountIn(FileState state) const {
        std::size_t count = 0;
        for (const uint8_t s : states_) count += s == state ? 1 : 0;
        return count;
    }
    std::size_t Renames() const { return renames_; }

  private:
    std::vector<uint8_t> states_;
    std::size_t renames_ = 0;
};

// The system's journal files, the renamed files in memory.
class CBenchJournalFiles : public SystemJournalFiles {
  public:
#if defined(_WIN32)
    CBenchJournalFiles(const std::string& path, CFolderInMemory& folder)
        : SystemJournalFiles(std::wstring(path.begin(), path.end()), Report), folder_(folder) {}
    static void Report(const char* what, DWORD error) {
        std::fprintf(stderr, "journal: cannot %s it: error %lu\n", what, error);
    }
#else
    CBenchJournalFiles(const std::string& path, CFolderInMemory& folder)
        : SystemJournalFiles(path, stderr), folder_(folder) {}
#endif

    bool Identify(const vstring&, const vstring& name, FileId* identity) override {
        std::size_t number = 0;
        if (!folder_.Holds(name, number)) return false;
        *identity = {kVolume, number + 1, number + 1};
        return true;
    }
    bool ChangeTime(const vstring&, const vstring&, uint64_t*) override { return false; }
    bool AbsoluteDirectory(const vstring& directory, vstring* absolute) override {
        *absolute = directory;
        return true;
    }
    bool Rename(const vstring&, const vstring& from, const vstring& to) override {
        return folder_.Rename(from, to);
    }

  private:
    CFolderInMemory& folder_;
};

uint64_t PeakKilobytes() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.PeakWorkingSetSize / 1024;
#else
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_maxrss);
#endif
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PrintResult(double seconds, const CFolderInMemory& folder) {
    std::printf("RESULT seconds=%.3f peak_kb=%llu renames=%zu\n", seconds,
                static_cast<unsigned long long>(PeakKilobytes()), folder.Renames());
}

int RunPass(std::size_t count, const std::string& journalPath) {
    CFolderInMemory folder(count, kUnderOldName);
    CBenchJournalFiles files(journalPath, folder);
    CMemoryInterface ui;
    ui.SetRenameResult(
        [&folder](const RenameRequest& r) { return folder.Rename(r.oldName, r.newName); });
    const vstring directory = Text(kFolder);
    for (std::size_t n = 0; n < count; ++n) {
        ui.InsertItem(ui.GetItemCount(), directory.c_str(), NameOf(n, kUnderOldName).c_str());
    }
    ui.SetField(TextId::kFindText, Text(kPrefixes[kUnderOldName]));
    ui.SetField(TextId::kReplacement, Text(kPrefixes[kUnderNewName]));
    ui.SetReplaceControls(ReplaceBit::kCaseSensitive);
    const auto start = std::chrono::steady_clock::now();
    CJournal journal(files);
    CJournaledInterface journaled(ui, journal);
    CRenameEngine engine(&journaled);
    if (!journaled.BeginPass(PassKind::kReplace, count)) return 1;
    engine.RunReplace();
    const bool ended = journaled.EndPass();
    journal.Close();
    const double seconds = SecondsSince(start);
    if (!ended || folder.CountIn(kUnderNewName) != count) {
        std::fprintf(stderr, "the pass renamed %zu of %zu files\n", folder.CountIn(kUnderNewName),
                     count);
        return 1;
    }
    PrintResult(seconds, folder);
    return 0;
}

int RunUndoOfPass(std::size_t count, const std::string& journalPath) {
    CFolderInMemory folder(count, kUnderNewName);
    CBenchJournalFiles files(journalPath, folder);
    const auto start = std::chrono::steady_clock::now();
    CJournal journal(files);
    const UndoOutcome outcome =
        RunUndo(journal, UndoProgress(), [](const UndoStep&) { /* counted by the folder */ });
    const double seconds = SecondsSince(start);
    if (outcome.result != UndoResult::kUndone || folder.CountIn(kUnderOldName) != count) {
        std::fprintf(stderr, "undo put back %zu of %zu files (result %d)\n",
                     folder.CountIn(kUnderOldName), count, static_cast<int>(outcome.result));
        return 1;
    }
    PrintResult(seconds, folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s pass|undo COUNT JOURNAL\n", argv[0]);
        return 2;
    }
    const std::string what = argv[1];
    const std::size_t count = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
    if (what == "pass") return RunPass(count, argv[3]);
    if (what == "undo") return RunUndoOfPass(count, argv[3]);
    std::fprintf(stderr, "%s: pass or undo, not '%s'\n", argv[0], argv[1]);
    return 2;
}
