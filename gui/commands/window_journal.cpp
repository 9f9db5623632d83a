/*
 * Carries the passes of a window through its rename journal and reports what the journal holds. A
 * pass gets a stack of interfaces: its calls enter the journaling interface, which works through
 * the telling interface around the caller's own. BeginPass must succeed before the pass runs, and
 * EndPass follows it. The undo check takes a different path: it reads the journal file's bytes and
 * parses them without building a CJournal.
 */
#include "gui/commands/window_journal.h"

#include <windows.h>

#include <string>

#include "core/forwarding_interface.h"
#include "core/journal.h"
#include "core/journaled_interface.h"
#include "core/messages.h"
#include "core/rename_telling_interface.h"
#include "core/undo.h"
#include "gui/program.h"
#include "platform/windows/windows_journal_files.h"

namespace {

const wchar_t kJournalName[] = L"vexal.journal";
const wchar_t kDamagedCopySuffix[] = L".damaged-";
constexpr DWORD kReadBlock = 1 << 16;

// Appends to bytes, so the caller passes an empty string. An empty file succeeds with nothing
// added; a failed read returns false but leaves the blocks already read in bytes.
bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[kReadBlock];
    DWORD got = 0;
    bool read = true;
    // Success with zero bytes is the end of the file; read then stays true, while a failure leaves
    // it false.
    while ((read = ReadFile(file, buffer, kReadBlock, &got, nullptr) != FALSE) && got > 0) {
        bytes->append(buffer, got);
    }
    CloseHandle(file);
    return read;
}

}  // namespace

std::wstring WindowJournalPath(CInterfaceGUI& gui) {
    vchar settings[kMaxPath] = {};
    if (!gui.GetSettingsPath(settings, kMaxPath)) return kJournalName;
    std::wstring path = settings;
    // Keeps the final backslash: C:\Tools\a.ini becomes C:\Tools\. Without a backslash, npos + 1
    // wraps to 0 and the whole string goes, which leaves the bare journal name.
    path.erase(path.find_last_of(L'\\') + 1);
    return path + kJournalName;
}

void ShowJournalDamage(CInterfaceGUI& gui, const JournalDamage& damage, int keptCopy,
                       bool targetCut) {
    if (!damage.found) return;
    vstring text = Message::kJournalDamagedLead +
                   Message::CountText(static_cast<int32_t>(damage.lostPasses)) +
                   Message::kJournalDamagedPasses +
                   Message::CountText(static_cast<int32_t>(damage.lostRenames)) +
                   Message::kJournalDamagedRenames;
    // A keptCopy of 2 names vexal.journal.damaged-2; zero or less says that no copy was kept.
    if (keptCopy > 0) {
        text += Message::kJournalDamagedKeptLead + std::wstring(kJournalName) + kDamagedCopySuffix +
                std::to_wstring(keptCopy) + Message::kJournalDamagedKeptTail;
    } else {
        text += Message::kJournalDamagedNotKept;
    }
    if (targetCut) text += Message::kUndoTargetCut;
    gui.ShowMessage(Message::kUndoCaption, text.c_str());
}

bool RunJournaledPass(CInterfaceGUI& gui, CEngineInterface& ui, PassKind kind,
                      const std::function<void(CEngineInterface& journaled)>& pass) {
    // The journaling interface shows the message of a journal it cannot use.
    CWindowsJournalFiles files(WindowJournalPath(gui), nullptr);
    // The pass's identities come from its folders' listings where those can
    // answer: an open of every file costs Wine a trip to its server.
    files.IdentifyFromListings();
    CRenameTellingInterface telling(ui, files);
    CJournal journal(files);
    CJournaledInterface journaled(telling, journal);
    // The pass renames at most the rows of the list.
    if (!journaled.BeginPass(kind, static_cast<std::size_t>(ui.GetItemCount()))) return false;
    ShowJournalDamage(gui, journal.Damage(), journal.KeptDamagedCopy());
    pass(journaled);
    journaled.EndPass();
    return true;
}

bool JournalHasPassToUndo(CInterfaceGUI& gui) {
    std::string bytes;
    return ReadWholeFile(WindowJournalPath(gui), &bytes) &&
           HasPassToUndo(ParseJournal(bytes, JournalDetail::kPasses));
}
