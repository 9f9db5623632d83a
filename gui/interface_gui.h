// CInterfaceGUI: the Windows implementation of CInterfaceVexal.
//
// It owns every control of the main window (created by Create), keeps the
// option values that the rename engine reads, holds the file list
// (CFileList, gui/model/file_list.h) that the list view shows and keeps the
// settings in vexal.ini beside the executable. The object is a member of
// the program object that the main window is made with (gui/program.h).
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/option_values.h"
#include "core/rename_conflicts.h"
#include "core/text.h"
#include "gui/commands/folder_gatherer.h"
#include "gui/interface_vexal.h"
#include "gui/model/file_list.h"
#include "gui/settings/settings_store.h"
#include "gui/window/control_slots.h"
#include "platform/windows/file_dates.h"

class CConflictSearcher;
class CDelayedProgress;
struct ConflictSearchResult;
struct ControlRow;
class CListedFiles;
class CRowNewNames;

class CInterfaceGUI : public CInterfaceVexal {
  public:
    CInterfaceGUI() = default;
    // controls.cpp
    ~CInterfaceGUI();
    CInterfaceGUI(const CInterfaceGUI&) = delete;
    CInterfaceGUI& operator=(const CInterfaceGUI&) = delete;

    // --- CInterfaceVexal: text fields, messages and options (text_accessors.cpp,
    // option_readers.cpp) ---
    int32_t SetControlText(const vchar* text, int32_t textId) override;
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override;
    void ShowMessage(const vchar* caption, const vchar* text) override;
    int32_t GetOptionFlags(int32_t group) override;
    bool TestOptionFlag(int32_t group, uint32_t mask) override;
    void ReadOptionControls() override;

    // --- User commands of the list area (list_commands.cpp) ---
    void AddDirectory() override;
    void AddFiles() override;
    void DeleteSelectedItems() override;
    void ClearList() override;
    void MoveSelectionUp() override;
    void MoveSelectionDown() override;
    void SelectAllItems() override;

    // --- List primitives (list_primitives.cpp, rename_file.cpp) ---
    int32_t GetItemCount() override;
    void SetListRedraw(bool on) override;
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override;
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override;
    void MoveItem(int32_t index, int32_t offset) override;
    void DeleteItem(int32_t index) override;
    int32_t GetFocusedItem() override;
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;
    // The files' dates of the regex page's templates, kept until the next
    // pass (StartDatesPass) so that the preview, 変換後 and the pass agree.
    CFileDates* FileDates() override { return &dates_; }
    void StartDatesPass() { dates_.StartPass(); }

    // --- File dialogs (file_dialogs.cpp) ---
    bool ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                    bool save) override;
    bool RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                       const vchar* filter, const vchar* defaultExtension, uint32_t flags,
                       bool save) override;

    // --- Window life cycle, pages and layout (controls.cpp; ApplyScreenSize in
    // layout.cpp, Shutdown and GetSettingsPath in settings_file.cpp) ---
    void Create(NativeHandle mainWindow) override;
    void ShowControlGroup(int32_t groups, bool show) override;
    int32_t GetCurrentTab() override;
    NativeHandle GetControl(int32_t controlId) override;
    void ApplyScreenSize(int32_t mode) override;
    void Shutdown() override;
    bool GetSettingsPath(vchar* buffer, int32_t size) override;

    // --- Menu commands ---
    // help_command.cpp
    void OpenHelp() override;
    // list_export.cpp
    void ExportNames() override;
    void ExportPaths() override;
    // input_reset.cpp
    void ClearInputText() override;
    void ResetSettings() override;

    // --- The histories of the find and replace boxes (history.cpp) ---
    void SaveToHistory(int32_t comboId) override;
    void LoadFromHistory(int32_t comboId) override;
    void DeleteFromHistory(int32_t comboId) override;

    // --- Not part of the interface ---
    // 0 small, 1 medium.
    int32_t SizeMode() const { return sizeMode_; }
    // The main window's size (layout.cpp): the smallest frame it may be
    // dragged to, that of its size mode's layout; the main window's client
    // area got this size (not minimized): the list takes what is beyond its
    // size mode.
    SIZE MinimumFrameSize() const;
    // The window was maximized when it last closed (vexal.ini).
    bool StartsMaximized() const { return startsMaximized_; }
    void OnClientResized(UINT kind, SIZE client);
    // The main window moved to a monitor of another DPI (WM_DPICHANGED): the
    // layout, the fonts and the column widths follow it, and the window takes
    // the rectangle the system suggests (layout.cpp).
    void ApplyDpi(UINT dpi, const RECT& suggested);
    // The window that owns the boxes and the progress window of a pass.
    HWND MainWindow() const { return mainWindow_; }
    // Writes the list to a UTF-16 text file: names for the names export mode,
    // full paths otherwise; a file that cannot be opened is reported and
    // nothing is written (list_export.cpp).
    void WriteListFile(const vchar* path, int32_t mode);
    // Appends the files of `folder` (a full path) as AddDirectory does once
    // the folder is chosen: no subfolders, no system files; with
    // `withSubfolders`, the files of every subfolder after them, depth first
    // (list_commands.cpp).
    void AddFolderFiles(const vchar* folder, bool withSubfolders = false);
    // ファイル > フォルダを追加（サブフォルダを含む）: the folder browser, then
    // the chosen folder's tree (list_commands.cpp).
    void AddFolderTree();
    // Appends the files the sources give, gathered on a thread of their own:
    // the window stays drawn and answers meanwhile; after half a second the
    // progress window shows how many files were added and its 中止 stops
    // the add, keeping the rows already appended. An add asked for while one
    // runs only beeps (gathered_add.cpp).
    void AddGathered(std::vector<CFolderGatherer::Source> sources);
    // Gives the row at index a new name in its place, keeping its directory,
    // selection and focus (list_primitives.cpp).
    void SetItemName(int32_t index, const vchar* name);
    // The list view's requests and reports about its rows (LVN_GETDISPINFOW,
    // LVN_ODFINDITEMW, and the change reports while the list sets many rows'
    // states itself). True when handled, with the answer in *result; the main
    // window handles every other notification (list_primitives.cpp).
    bool HandleListNotification(const NMHDR& header, LRESULT* result);

    // The row of the control table (gui/window/control_table.h) of a window of the
    // main window, or nullptr for any other window (controls.cpp).
    const ControlRow* RowOfWindow(HWND window) const;

    // The columns 変換後 and 状態 (list_outcomes.cpp). A command from an input
    // control of either page makes every row's new name stale.
    void NoteControlCommand(HWND sender);
    void InputsChanged();
    // Finds the conflicts of the whole list now, on the window's thread.
    void RefreshConflicts();
    // Once the inputs and rows have stayed the same for a tick, starts the
    // search on the search thread; a change gives up a search running.
    void OnOutcomeTimer();
    // The search thread's report that a search is done (kConflictsFoundMessage):
    // its result is applied if the inputs and rows are still the same.
    void OnConflictsFound();
    // Gives up any search and ends the search thread.
    void StopConflictSearch();
    // True when the conflicts shown are those of the current rows and inputs.
    bool ConflictsAreCurrent() const { return list_.ConflictsAreCurrent(); }
    // Where the search thread reports a finished search: the window and the
    // message it posts (list_outcomes.cpp).
    void SetConflictReport(HWND window, UINT message);
    // The texts the two columns show for a row (0 <= row < GetItemCount()).
    const vchar* ShownNewName(int32_t row);

    // Presets (gui/settings/presets.cpp): the shown page's inputs under a
    // name, a preset shown in its page, the presets' items in the menu.
    CSettingsStore& Settings() { return settings_; }
    // The folder ﾃﾞｨﾚｸﾄﾘ選択 last listed (the folder browser starts there);
    // empty before the first.
    const std::wstring& LastListedFolder() const { return lastListedFolder_; }
    StoredPreset ShownPagePreset(const std::wstring& name);
    void ShowPreset(const StoredPreset& preset);
    void ShowPresetsInMenu(const std::vector<StoredPreset>& presets);
    // Shows the page of tab `tab` as a click on its tab would.
    void ShowPage(int32_t tab);
    const vchar* ShownState(int32_t row);

    // Sorting by a column header (list_sort.cpp): a click sorts by that
    // column, a second click on it reverses.
    void OnColumnClick(int column);
    void SortList(int column, bool descending);

    // How the list view's states are replaced (list_primitives.cpp). Wine's
    // list view keeps the selection as sorted runs of rows: taking many runs
    // out row by row costs more the more there are, so above
    // `rowByRowClear` selected rows every row's state is dropped at once;
    // and more than `rowsPerSlice` newly selected rows are set in slices,
    // between which a list command lets the window answer. Tests lower them
    // to run those paths on small lists.
    struct StateLimits {
        std::size_t rowByRowClear;
        std::size_t rowsPerSlice;
    };
    static constexpr StateLimits kDefaultStateLimits = {256, 8192};
    static void SetStateLimits(StateLimits limits) { stateLimits_ = limits; }

  private:
    // The window named `slot` (a ControlSlot), and the window of a row of the
    // control table; nullptr before Create and after Shutdown (controls.cpp).
    HWND Window(int slot) const;
    HWND RowWindow(int row) const;

    // Fonts of the two size modes at the window's DPI (fonts.cpp); the old
    // fonts are deleted once no window uses them.
    HFONT CurrentFont() const;
    void CreateFonts();
    void DeleteFonts();
    // Creation of the windows of the control table, and the tabs of the tab
    // controls (controls.cpp).
    void CreateControls();
    void CreateTabItems();
    // Layout (layout.cpp): the client size of the size mode at the window's
    // DPI, the frame around a client size, a new client size for the main
    // window, and every window placed for the current size.
    SIZE ModeClientSize() const;
    SIZE FrameSizeOf(SIZE client) const;
    void SetClientSize(SIZE client);
    void PlaceWindows();
    // The column widths follow a change of DPI (layout.cpp).
    void ScaleColumnWidths(UINT oldDpi);

    // Settings file (settings_file.cpp).
    void LoadWindowPlacement();
    // The client size kept in vexal.ini, at least that of the size mode and
    // at most what the monitor at `position` shows, at the window's DPI.
    SIZE StoredClientSize(POINT position);
    void LoadControlSettings();
    void LoadEditTexts();
    // Ticks each check box and radio of the table as the option words say
    // (input_reset.cpp).
    void ShowOptionWords(const OptionValues& words);
    void LoadHistory(int history);
    void CreateListColumns();
    void LoadColumnOrder();
    void InsertListColumn(int column, int32_t width, const wchar_t* text);
    WindowSettings CurrentSettings();

    // On-disk rename (rename_file.cpp): a file left under a temporary name
    // gets its rows renamed to it and a message naming it.
    void ReportStrandedFile(const vchar* oldName, const vchar* directory,
                            const std::wstring& temporary);

    // Check state of the button of a row of the control table (option_readers.cpp).
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);

    // The rows behind the owner-data list view (list_primitives.cpp).
    // Sets the list item at index to exactly the given state bits.
    void SetItemState(int32_t index, UINT state);
    // MoveItem without switching the list's drawing off and on.
    void MoveItemUndrawn(int32_t index, int32_t offset);
    // Removes the rows marked while drawing was off, in one sweep.
    void SettleDeletions();
    // Removes the rows at the given indexes (ascending) in one sweep; the
    // selection and the focus follow their rows as the list view moves them
    // when it deletes rows one by one from the highest index down.
    // `selected`, when given, is the selection as it stands (read already).
    void RemoveRows(const std::vector<int32_t>& ascending,
                    const std::vector<int32_t>* selected = nullptr);
    // The list view's count of items follows the stored rows.
    void SyncListCount(DWORD flags);
    // How ReplaceStates sets many rows and the selection is read: at once
    // (inside a pass, an insert), or in slices with the window answering
    // between them (the list commands, which nothing calls from inside a
    // pass).
    enum class StatePace { kAtOnce, kAnswering };
    // Selected indexes from `from` on, ascending (LVM_GETNEXTITEM).
    std::vector<int32_t> SelectedFrom(int32_t from, StatePace pace = StatePace::kAtOnce);
    // Whether each row is selected.
    std::vector<char> SelectionMap(StatePace pace = StatePace::kAtOnce);
    // Between two slices of work on the list: the window answers (no key or
    // click reaches it, a command posted meanwhile is refused).
    void AnswerBetweenSlices(CDelayedProgress& progress, int32_t done, int32_t total);
    // Gives the rows new selection and focus: the old ones are cleared and
    // the new ones set without the main window hearing of it, the focus last.
    void ReplaceStates(const std::vector<int32_t>& oldSelected, int32_t oldFocus,
                       const std::vector<int32_t>& newSelected, int32_t newFocus,
                       StatePace pace = StatePace::kAtOnce);
    // Drops every row's selection and focus in one step, keeping the rows
    // shown where they were and the anchor of a shift-click.
    void DropAllStates();
    // Selects the rows (ascending) but `skip`; with kAnswering in slices,
    // the window answering between them.
    void SelectRows(const std::vector<int32_t>& rows, int32_t skip, StatePace pace);
    // True (and a beep) while an add, a sort or a long selection holds the
    // list: a command posted meanwhile does nothing.
    bool RefuseWhileBusy();
    void RedrawRows(int32_t first, int32_t last);
    // list_outcomes.cpp
    CRowNewNames& RowNewNames();
    // The inputs of the current page, read now.
    std::unique_ptr<CRowNewNames> NewNamesOfThePage();
    const CListRows::Outcome& RowOutcome(int32_t row);
    bool ExistsOnDisk(int32_t row, const vstring& newName);
    // The text of a computed column's cell (変換後, 状態); nullptr for another column.
    const vchar* ComputedCellText(int32_t row, int column);
    LRESULT DrawListRow(NMLVCUSTOMDRAW& draw);
    // A new window starts unsorted, with nothing computed.
    void ForgetListOutcomes();
    void StartConflictSearch();
    // Drops the index of the listed files of conflicts no longer current.
    void ForgetListedFiles();
    void ApplyConflicts(ConflictSearchResult& result);
    // list_sort.cpp
    void ShowSortArrow();
    // The sorted order of `keys` (which point into the rows), found on a
    // thread of its own while the window stays drawn and answers.
    std::vector<int32_t> SortedOrderBeside(const std::vector<CFileList::View>& keys,
                                           bool descending);
    // After a change of the rows: the header's arrow goes when the shown
    // order may no longer be the sorted one.
    void NoteRowChange(CFileList::RowChange change);
    // Rows were appended from the stored index `first` on: the arrow goes
    // unless they follow the sorted order.
    void NoteRowsAppended(int32_t first);
    int32_t FindListRow(const NMLVFINDITEMW& find) const;

    // List commands (list_commands.cpp).
    // Appends an item unless its full path would not fit kMaxPath characters.
    bool AppendListItem(const vchar* directory, const vchar* name);
    // Appends the rows of a gathered batch in one step (list_primitives.cpp).
    void AppendBatch(const CFolderGatherer::Batch& batch);
    void EmptyPreview();
    // Gives the list view the selection and focus a move command computed:
    // only the rows whose selection changed are set.
    void ApplyMovedSelection(const std::vector<char>& before, const std::vector<char>& after,
                             int32_t focus);
    // The save dialog of the two exports; true for a chosen path (list_export.cpp).
    bool ChooseExportFile(vchar* path, int32_t size);
    // RunFileDialog opened in `folder` (nullptr: where the dialog chooses).
    bool RunFileDialogIn(const vchar* folder, vchar* buffer, int32_t size, int32_t* fileOffset,
                         const vchar* title, const vchar* filter, const vchar* defaultExtension,
                         uint32_t flags, bool save);
    // The folder of the focused row; empty when no row has the focus.
    std::wstring FocusedRowFolder();

    // Size mode: 0 small, 1 medium.
    int32_t sizeMode_ = 0;
    // The DPI of the monitor the main window is on: the layout table's
    // rectangles, the fonts and the column widths are scaled by dpi_ / 96.
    UINT dpi_ = 96;
    // The main window and the fonts of the medium and the small size mode.
    HWND mainWindow_ = nullptr;
    HFONT largeFont_ = nullptr;
    HFONT smallFont_ = nullptr;
    // The windows of the control table, by row.
    std::vector<HWND> windows_;
    // Column and item records handed to the list view.
    LVCOLUMNW column_{};
    LVITEMW item_{};
    // The folder of the executable and the settings file in it.
    CSettingsStore settings_;
    // The files' dates the window's thread reads (the search thread has its own).
    CWindowsFileDates dates_;
    // The folder ディレクトリ選択 last listed: the folder browser starts there.
    std::wstring lastListedFolder_;
    // The main window's client area, pixels, and its size when last neither
    // maximized nor minimized (what vexal.ini keeps).
    LONG clientWidth_ = 0;
    LONG clientHeight_ = 0;
    SIZE restoredClient_ = {0, 0};
    // What the windows were last placed for: the client size, the size mode
    // and the DPI (PlaceWindows).
    struct Placement {
        LONG width = 0;
        LONG height = 0;
        int32_t sizeMode = -1;
        UINT dpi = 0;
        bool operator==(const Placement& other) const {
            return width == other.width && height == other.height && sizeMode == other.sizeMode &&
                   dpi == other.dpi;
        }
    };
    Placement placedFor_;
    bool startsMaximized_ = false;
    // Window position as last read from the settings file.
    int32_t windowX_ = 0;
    int32_t windowY_ = 0;
    // Option values as of the last ReadOptionControls.
    OptionValues options_;
    // Export modes and move offsets of the list commands.
    const int32_t namesExportMode_ = 0;
    const int32_t pathsExportMode_ = 1;
    const int32_t upOffset_ = -1;
    const int32_t downOffset_ = 0;
    // The file list: its rows, what their outcomes were computed from and
    // their sort order; the list view holds their selection and focus.
    CFileList list_;
    // Drawing of the list view is off: deletions wait for it to come on.
    bool listDrawingOff_ = false;
    // Nonzero while the list sets many rows' states itself.
    int quietStateChanges_ = 0;
    static inline StateLimits stateLimits_ = kDefaultStateLimits;
    // An add gathers files or a sort orders the rows on another thread: the
    // rows must not change meanwhile (AddGathered, SortList).
    bool listBusy_ = false;
    // What the columns 変換後 and 状態 need beside the file list, and the
    // search of the whole list's conflicts.
    struct ListOutcomes {
        ListOutcomes();
        ~ListOutcomes();
        // The page's new names, made for the file list's current stamp.
        std::unique_ptr<CRowNewNames> newNames;
        // The listed files of the conflicts the file list holds.
        std::unique_ptr<CListedFiles> listed;
        uint64_t lastTickKey = CFileList::kNoKey;
        // The key of the search running on the search thread.
        uint64_t searchKey = CFileList::kNoKey;
        std::unique_ptr<CConflictSearcher> searcher;
        // Where the search thread reports a finished search.
        HWND reportWindow = nullptr;
        UINT reportMessage = 0;
    };
    ListOutcomes outcomes_;
};
