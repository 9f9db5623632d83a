// CConsoleInterface: the engine's interface for vexal-cli.
//
// Everything but two operations is the window-free CMemoryInterface: the
// controls are plain values set from the command line and the list is held
// in memory. ShowMessage writes "CAPTION: TEXT" on the diagnostics stream (the
// run goes on, as it does in the window once the box is closed), and
// RenameFile renames the real file without ever overwriting one, reporting a
// failure with the file and the system's reason. Like the window's, it
// refuses a new path of kMaxPath units or more. As the observer of a pass
// it reports each row whose new name could not be made in full, which counts
// as a failed rename.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/exclusive_rename.h"
#include "core/memory_interface.h"
#include "core/pass_observer.h"

class CRenamePlan;

class CConsoleInterface : public CMemoryInterface, public CPassObserver {
  public:
    CConsoleInterface(CExclusiveRenamer& renamer, std::FILE* diagnostics)
        : renamer_(renamer), diagnostics_(diagnostics) {}

    void ShowMessage(const vchar* caption, const vchar* text) override;
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;
    void RowDone(const PassRow& row) override;
    // What --dry-run tells of a row whose preview showed its new name too long.
    void ReportUnmadePreview(int32_t index);

    // The renames that were asked for and did not happen, and the rows whose
    // new name could not be made in full.
    int32_t FailedRenames() const { return failedRenames_ + unmadeNames_; }

    // From now on each rename asked for goes into `plan` and is answered as
    // failed, so that the pass leaves the list and the disk as they are.
    void PlanInstead(CRenamePlan* plan) { plan_ = plan; }

  private:
    void ReportFailedRename(const std::string& reason);
    void ReportUnmadeName(const PassRow& row);
    void PrintUnmadeName(const vstring& directory, const vstring& name, const std::string& what);

    CExclusiveRenamer& renamer_;
    std::FILE* diagnostics_;
    int32_t failedRenames_ = 0;
    CRenamePlan* plan_ = nullptr;
    int32_t unmadeNames_ = 0;
    // Reused for every row, so that a pass does not allocate per rename.
    vstring directory16_;  // the directory that directory_ holds in UTF-8
    std::string directory_;
    std::string oldName_;
    std::string newName_;
};
