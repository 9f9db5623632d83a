// The journal of vexal-cli.exe: %LOCALAPPDATA%\Vexal\journal, or the file
// VEXAL_JOURNAL names, through the Windows journal files of the window.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "cli/messages_table.h"
#include "cli/system_journal_files.h"
#include "cli/test_kill.h"
#include "cli/text_conversion.h"
#include "cli/windows_errors.h"
#include "cli/windows_rename_outcome.h"
#include "platform/windows/windows_journal_files.h"

namespace {

const wchar_t kJournalVariable[] = L"VEXAL_JOURNAL";
const wchar_t kLocalDataVariable[] = L"LOCALAPPDATA";
const char kJournalBelowLocalData[] = "\\Vexal\\journal";
constexpr const char* kJournalOffVariable = "VEXAL_JOURNAL_OFF";

// A variable's value in UTF-8; empty when it is not set, is empty or has no
// UTF-8 form.
std::string VariableText(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    std::string text;
    if (value == nullptr || !Utf16ToUtf8(value, text)) return {};
    return text;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Creates every missing folder on the way to the file at path; returns
// ERROR_SUCCESS or the error of the folder that could not be made.
DWORD MakeParentFolders(const std::wstring& path) {
    for (std::size_t at = 1; at < path.size(); ++at) {
        // No folder to make for a drive ("C:\") or the "\\" of a share.
        if (!IsSeparator(path[at]) || path[at - 1] == L':' || IsSeparator(path[at - 1])) continue;
        if (!CreateDirectoryW(path.substr(0, at).c_str(), nullptr)) {
            const DWORD error = GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) return error;
        }
    }
    return ERROR_SUCCESS;
}

// The errno text where errno has the error, as on Linux; else Windows' own.
// The journal files give ERROR_CANT_ACCESS_FILE for a reparse point they
// refuse, which says it as vexal-cli says it of a symbolic link.
std::string ReasonOf(DWORD error) {
    if (error == ERROR_CANT_ACCESS_FILE) {
        return "it is a symbolic link or a junction, and the journal is never written through "
               "one";
    }
    const int value = ErrnoOfWin32(error);
    return value != 0 ? SystemReason(value) : Win32ErrorText(error);
}

class CCliJournalFiles : public CSystemJournalFiles {
  public:
    CCliJournalFiles(const std::string& path, std::FILE* diagnostics)
        : path_(path),
          diagnostics_(diagnostics),
          files_(Wide(path), [this](const char* what, DWORD error) { Fail(what, error); }) {}

    const std::string& LastRenameError() const override { return lastRenameError_; }

    // The pass's identities come from its folders' listings where those can
    // answer (platform/windows/folder_identities.h): under Wine an open of
    // every file costs as much as the journal's records.
    void TakeIdentitiesAhead(std::size_t /*rows*/, PassRowReader /*reader*/) override {
        files_.IdentifyFromListings();
    }
    void NoteRenamed(vstring_view from, vstring_view to) override { files_.NoteRenamed(from, to); }
    void StopTakingIdentities() override { files_.StopIdentifyingFromListings(); }

    bool Identify(const vstring& directory, const vstring& name, FileId* identity) override {
        return files_.Identify(directory, name, identity);
    }
    bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) override {
        return files_.ChangeTime(directory, name, change);
    }
    bool AbsoluteDirectory(const vstring& directory, vstring* absolute) override {
        return files_.AbsoluteDirectory(directory, absolute);
    }
    bool Rename(const vstring& directory, const vstring& from, const vstring& to) override {
        if (!files_.Rename(directory, from, to)) {
            lastRenameError_ = OutcomeOfFolderRename(files_.LastRename()).Reason();
            return false;
        }
        CountRenameForTestKill();
        return true;
    }
    // The journal's folder (%LOCALAPPDATA%\Vexal) is made on first use.
    bool OpenJournal() override {
        if (const DWORD error = MakeParentFolders(files_.Path()); error != ERROR_SUCCESS) {
            Fail("create", error);
            return false;
        }
        return files_.OpenJournal();
    }
    bool ReadJournal(std::string* bytes) override { return files_.ReadJournal(bytes); }
    bool ReserveJournal(uint64_t bytes) override { return files_.ReserveJournal(bytes); }
    bool AppendJournal(std::string_view bytes) override { return files_.AppendJournal(bytes); }
    bool SyncJournal() override { return files_.SyncJournal(); }
    bool ReplaceJournal(std::string_view bytes) override { return files_.ReplaceJournal(bytes); }
    DamagedCopyResult KeepDamagedCopy(int number, std::string_view bytes) override {
        return files_.KeepDamagedCopy(number, bytes);
    }
    void CloseJournal() override { files_.CloseJournal(); }
    int64_t Now() override { return files_.Now(); }

  private:
    static std::wstring Wide(const std::string& path) {
        vstring wide;
        Utf8ToUtf16(path, wide);
        return wide;
    }

    void Fail(const char* what, DWORD error) {
        std::fprintf(diagnostics_, "%s\n",
                     JournalProblemText(what, EscapeForMessage(path_), ReasonOf(error)).c_str());
    }

    std::string path_;
    std::FILE* diagnostics_;
    CWindowsJournalFiles files_;
    std::string lastRenameError_;
};

}  // namespace

std::string JournalPath(std::string& error) {
    if (std::string path = VariableText(kJournalVariable); !path.empty()) return path;
    if (std::string local = VariableText(kLocalDataVariable); !local.empty()) {
        return local + kJournalBelowLocalData;
    }
    error = "no folder for the journal: LOCALAPPDATA is not set (VEXAL_JOURNAL names the file)";
    return {};
}

bool JournalingTurnedOff() {
    const char* value = std::getenv(kJournalOffVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

const char* const kJournalPlaceHelp = "%LOCALAPPDATA%\\Vexal\\journal";

std::unique_ptr<CSystemJournalFiles> MakeSystemJournalFiles(const std::string& path,
                                                            std::FILE* diagnostics) {
    return std::make_unique<CCliJournalFiles>(path, diagnostics);
}
