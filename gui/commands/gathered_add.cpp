// An add whose files are gathered on a thread of their own (a folder, a
// folder tree, a drop): the window's thread waits in short ticks, appending
// each batch the thread hands over, so that it stays drawn and answers, and
// shows the progress window once the add has run for half a second.
#include <windows.h>

#include <utility>
#include <vector>

#include "core/messages.h"
#include "gui/dialogs/delayed_progress.h"
#include "gui/interface_gui.h"

namespace {

// How long the window's thread waits for the next batch before it looks at
// its messages again: well below the tenth of a second a user notices.
constexpr DWORD kWaitTickMs = 20;

vstring AddingText(int32_t added) {
    return vstring(Message::kAddingFilesLead) + Message::CountText(added) + Message::kProgressFiles;
}

}  // namespace

void CInterfaceGUI::AddGathered(std::vector<CFolderGatherer::Source> sources) {
    if (sources.empty()) return;
    // A drop let through while an add or a sort waits.
    if (listBusy_) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    listBusy_ = true;
    CDelayedProgress progress(mainWindow_, nullptr);
    progress.Start();
    SetListRedraw(false);
    int32_t added = 0;
    {
        CFolderGatherer gatherer(std::move(sources));
        for (;;) {
            // Read before the batches are taken: a thread that finished has
            // handed over its last batch by then.
            const bool finished = gatherer.Finished();
            for (const CFolderGatherer::Batch& batch : gatherer.TakeBatches()) {
                AppendBatch(batch);
                added += static_cast<int32_t>(batch.names.size());
            }
            if (finished || progress.StopPressed()) break;
            progress.Wait(gatherer.ReadyEvent(), kWaitTickMs, AddingText(added).c_str());
        }
        // 中止 keeps the rows appended so far; the gatherer's thread ends here.
    }
    progress.Close();
    SetListRedraw(true);
    listBusy_ = false;
}
