// CRowCollector: fills the file list from the command line.
//
// Each PATH operand becomes one row, in order: its name is the last
// component, its directory the rest up to and including the last separator
// ("/", on Windows also "\"; a bare name gets the current directory, and on
// Windows a name behind a drive alone, "C:a.txt", that drive's current
// directory, as Windows resolves it).
// Trailing separators are dropped first, so "photos/" names the entry "photos". A PATH that does
// not exist is listed all the same, as the window's list can hold a file that has vanished. Each
// --dir then adds the regular files of its directory.
//
// A row whose name or directory is not valid UTF-8 cannot be held by the
// UTF-16 list, nor one longer than the list's buffers (259 units), and a
// PATH that is a device, a FIFO or a socket (or a symbolic link to one) is
// no file to rename: such a row is refused with a message naming it, and
// the others go on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine_interface.h"

struct PathSplit {
    std::string directory;  // empty for a bare name
    std::string name;
};

// Splits a PATH operand as described above.
PathSplit SplitPathOperand(const std::string& path);

class CRowCollector {
  public:
    CRowCollector(CEngineInterface& ui, std::FILE* diagnostics)
        : ui_(ui), diagnostics_(diagnostics) {}

    void AddPathOperand(const std::string& path);
    void AddDirectoryFiles(const std::string& directory);

    // Rows refused and directories that could not be read.
    int32_t Problems() const { return problems_; }

    // Called with each --dir's directory (as the rows hold it) and the names
    // of all its entries, files or not, once it has been read.
    using ListingListener =
        std::function<void(const vstring& directory, const std::vector<std::string>& names)>;
    void OnListed(ListingListener listener) { onListed_ = std::move(listener); }

  private:
    // Converts and appends one row; false (with a message) when refused.
    bool AddRow(const vstring& directory, const std::string& name, const std::string& shownPath);
    bool ConvertDirectory(const std::string& directory, vstring& converted,
                          const std::string& shownPath);
    const std::string* CurrentDirectory();
    void Refuse(const std::string& shownPath, const char* reason);

    CEngineInterface& ui_;
    std::FILE* diagnostics_;
    int32_t problems_ = 0;
    bool currentDirectoryRead_ = false;
    int currentDirectoryError_ = 0;  // errno of the current directory, 0 when told
    std::string currentDirectory_;
    vstring name16_;  // reused for every row
    ListingListener onListed_;
};
