// A file system in memory for the journal and undo tests: directories of
// named files, each with an identity of its own, a journal file, and a
// process that can be made to die after any number of events.
//
// An event is an append to the journal or a rename. What an append wrote
// before the crash stays in the journal, as a killed process leaves what it
// wrote with write(). The file system may fold ASCII case in names, as the
// ones of Windows do, each journal call may be made to fail, and the room
// for a reservation may be bounded.
//
// As ext4 does, a new file gets the lowest number a deleted file freed. Each
// file has a birth time, unless the file system is made without them
// (Births::kNone, as ext3 or ext4 with small inodes): then only its change
// time, which every rename and change sets anew, tells it from a later one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/journal_files.h"
#include "tests/core/test_text.h"

namespace vexal_test {

// Thrown where the process dies.
struct ProcessKilled {};

enum class Births { kRecorded, kNone };

class CMemoryJournalFiles : public CJournalFiles {
  public:
    explicit CMemoryJournalFiles(bool foldCase = false, Births births = Births::kRecorded)
        : foldCase_(foldCase), births_(births) {}

    // --- Setting up and looking at the files (UTF-8 names). ---
    FileId AddFile(const std::string& directory, const std::string& name) {
        const uint64_t now = ++clock_;
        const FileId identity{kVolume, FreeNumber(), births_ == Births::kRecorded ? now : 0};
        entries_[Key(FromUtf8(directory), FromUtf8(name))] = {FromUtf8(name), identity, now};
        return identity;
    }
    void RemoveFile(const std::string& directory, const std::string& name) {
        entries_.erase(Key(FromUtf8(directory), FromUtf8(name)));
    }
    // A change of the file in place (a write, a new mode): a new change time.
    void ChangeFile(const std::string& directory, const std::string& name) {
        entries_.at(Key(FromUtf8(directory), FromUtf8(name))).change = ++clock_;
    }
    // The copies of damaged journals kept, by their numbers.
    std::map<int, std::string>& DamagedCopies() { return damagedCopies_; }
    // What relative directories are taken from.
    vstring currentDirectory = FromUtf8("/current/");
    // The names of a directory's files, sorted.
    std::vector<std::string> Names(const std::string& directory) const {
        std::vector<std::string> names;
        const vstring folder = FromUtf8(directory);
        for (const auto& [key, entry] : entries_) {
            if (key.first == folder) names.push_back(ToUtf8(entry.name));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::optional<FileId> IdentityOf(const std::string& directory, const std::string& name) {
        FileId identity;
        if (!Identify(FromUtf8(directory), FromUtf8(name), &identity)) return std::nullopt;
        return identity;
    }

    std::string& JournalBytes() { return journal_; }
    // The process dies right after this many more events; negative: never.
    void KillAfterEvents(int events) { eventsLeft_ = events; }
    int EventCount() const { return events_; }
    // Journal calls that fail.
    bool failOpen = false;
    bool failRead = false;
    bool failReplace = false;
    bool failCopy = false;
    // Reads succeed this many times, then fail; negative: always succeed.
    int readsBeforeFailure = -1;
    // Appends succeed this many times, then fail; negative: always succeed.
    int appendsBeforeFailure = -1;
    // The room the file system has for a reservation; negative: any room.
    int64_t roomBytes = -1;
    // The room each reservation asked for.
    std::vector<uint64_t> reservations;
    int replaceCount = 0;
    int syncCount = 0;
    bool journalOpen = false;

    // --- CJournalFiles ---
    bool Identify(const vstring& directory, const vstring& name, FileId* identity) override {
        const auto found = entries_.find(Key(directory, name));
        if (found == entries_.end()) return false;
        *identity = found->second.identity;
        return true;
    }
    bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) override {
        const auto found = entries_.find(Key(directory, name));
        if (found == entries_.end()) return false;
        *change = found->second.change;
        return true;
    }
    bool AbsoluteDirectory(const vstring& directory, vstring* absolute) override {
        AbsoluteOf(directory, *absolute);
        return true;
    }
    bool Rename(const vstring& directory, const vstring& from, const vstring& to) override {
        const auto source = entries_.find(Key(directory, from));
        if (source == entries_.end() || source->second.name != from) return false;
        if (entries_.count(Key(directory, to)) != 0) return false;  // never overwrites
        Entry entry = source->second;
        entries_.erase(source);
        entry.name = to;
        entry.change = ++clock_;
        entries_[Key(directory, to)] = entry;
        CountEvent();
        return true;
    }
    bool OpenJournal() override {
        if (failOpen) return false;
        journalOpen = true;
        return true;
    }
    bool ReadJournal(std::string* bytes) override {
        if (failRead || readsBeforeFailure == 0) return false;
        if (readsBeforeFailure > 0) --readsBeforeFailure;
        *bytes = journal_;
        return true;
    }
    bool ReserveJournal(uint64_t bytes) override {
        if (!journalOpen) return false;
        if (roomBytes >= 0 && bytes > static_cast<uint64_t>(roomBytes)) return false;
        reservations.push_back(bytes);
        return true;
    }
    bool AppendJournal(std::string_view bytes) override {
        if (!journalOpen) return false;
        if (appendsBeforeFailure == 0) return false;
        if (appendsBeforeFailure > 0) --appendsBeforeFailure;
        journal_.append(bytes);
        CountEvent();
        return true;
    }
    bool SyncJournal() override {
        ++syncCount;
        return journalOpen;
    }
    bool ReplaceJournal(std::string_view bytes) override {
        if (failReplace) return false;
        ++replaceCount;
        journal_ = std::string(bytes);
        return true;
    }
    DamagedCopyResult KeepDamagedCopy(int number, std::string_view bytes) override {
        if (failCopy) return DamagedCopyResult::kFailed;
        if (!damagedCopies_.emplace(number, std::string(bytes)).second) {
            return DamagedCopyResult::kNameTaken;
        }
        return DamagedCopyResult::kKept;
    }
    void CloseJournal() override { journalOpen = false; }
    int64_t Now() override { return kNow; }

    static constexpr int64_t kNow = 1766620800;

  private:
    static constexpr uint64_t kVolume = 0x5EED;

    struct Entry {
        vstring name;
        FileId identity;
        uint64_t change = 0;
    };

    // The lowest file number no file has.
    uint64_t FreeNumber() const {
        std::vector<uint64_t> used;
        for (const auto& [key, entry] : entries_) used.push_back(entry.identity.file);
        std::sort(used.begin(), used.end());
        uint64_t number = 1;
        for (const uint64_t taken : used) {
            if (taken == number) ++number;
        }
        return number;
    }

    // A relative directory is taken from the current one, as a file system
    // takes it.
    std::pair<vstring, vstring> Key(const vstring& directory, const vstring& name) const {
        vstring folder;
        AbsoluteOf(directory, folder);
        vstring key = name;
        if (foldCase_) {
            for (vchar& c : key) {
                if (c >= 'A' && c <= 'Z') c = static_cast<vchar>(c - 'A' + 'a');
            }
        }
        return {folder, key};
    }
    void AbsoluteOf(const vstring& directory, vstring& absolute) const {
        absolute =
            !directory.empty() && directory[0] == '/' ? directory : currentDirectory + directory;
    }

    void CountEvent() {
        ++events_;
        if (eventsLeft_ < 0) return;
        if (--eventsLeft_ == 0) {
            eventsLeft_ = -1;
            throw ProcessKilled{};
        }
    }

    bool foldCase_;
    Births births_;
    std::map<std::pair<vstring, vstring>, Entry> entries_;
    uint64_t clock_ = 0;
    std::map<int, std::string> damagedCopies_;
    std::string journal_;
    int eventsLeft_ = -1;
    int events_ = 0;
};

}  // namespace vexal_test
