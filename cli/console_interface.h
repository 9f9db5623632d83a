// CConsoleInterface: the engine's interface for vexal-cli.
//
// Everything but two operations is the window-free CMemoryInterface: the
// controls are plain values set from the command line and the list is held
// in memory. ShowMessage writes "CAPTION: TEXT" on the diagnostics stream (the
// run goes on, as it does in the window once the box is closed), and
// RenameFile renames the real file without ever overwriting one, reporting a
// failure with the file and the system's reason. Like the window's, it
// refuses a new path of kMaxPath units or more. As the observer of a pass
// it reports each row whose new name could not be made in full, and each row
// the regex run leaves alone for a missing date or a runaway match, which
// count as failed renames. The regex run's dates are the system's. While a pass is planned instead
// of run, the renames and those rows go into the plan and the messages are held back, so that what
// is told of the plan's rows can come first, as a run tells it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/exclusive_rename.h"
#include "cli/system_file_dates.h"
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
    CFileDates* FileDates() override { return &dates_; }

    // The renames that were asked for and did not happen, and the rows whose
    // new name could not be made in full.
    int32_t FailedRenames() const { return failedRenames_ + unmadeNames_ + leftAlone_; }

    // From now on each rename asked for goes into `plan` and is answered as
    // failed, so that the pass leaves the list and the disk as they are;
    // nullptr ends the planning. Messages shown while planning are held.
    void PlanInstead(CRenamePlan* plan) { plan_ = plan; }
    // Writes the messages held while planning.
    void ShowHeldMessages();
    // Why the find or replacement text is refused, said with the engine's
    // message of a refused text.
    void SetRefusalReason(std::string why) { refusalReason_ = std::move(why); }

  private:
    void ReportFailedRename(const std::string& reason);
    void ReportUnmadeName(const PassRow& row);
    void ReportLeftAlone(const PassRow& row);
    void WriteMessage(const vchar* caption, const vchar* text);

    CExclusiveRenamer& renamer_;
    std::FILE* diagnostics_;
    int32_t failedRenames_ = 0;
    CRenamePlan* plan_ = nullptr;
    std::vector<std::pair<vstring, vstring>> heldMessages_;  // caption, text
    int32_t unmadeNames_ = 0;
    int32_t leftAlone_ = 0;
    CSystemFileDates dates_;
    std::string refusalReason_;
    // Reused for every row, so that a pass does not allocate per rename.
    vstring directory16_;  // the directory that directory_ holds in UTF-8
    std::string directory_;
    std::string oldName_;
    std::string newName_;
};
