// The list's columns 変換後 and 状態: for every row the name the execute
// button would give it and why that rename would fail, worked out only for
// the rows the list view draws, and cached in the row until the inputs or the
// rows change. Duplicates need the whole list: they are found in one pass
// over it once the inputs have stayed the same for a moment, on the search
// thread (gui/commands/conflict_search.h), so that the window goes on answering.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "core/case_fold.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/rename_conflicts.h"
#include "core/row_new_name.h"
#include "core/row_problems.h"
#include "gui/commands/conflict_search.h"
#include "gui/interface_gui.h"
#include "gui/window/control_table.h"
#include "platform/windows/file_name_rules.h"
#include "platform/windows/name_length.h"

namespace {

using View = std::basic_string_view<vchar>;

// The page numbers of CRowNewNames, by page of the window.
struct EnginePage {
    int32_t page;  // ControlGroup bit
    int32_t enginePage;
};
constexpr EnginePage kEnginePages[] = {
    {ControlGroup::kReplacePage, 0},
    {ControlGroup::kOperationsPage, 1},
    {ControlGroup::kRegexPage, 2},
};
constexpr int32_t kOperationsEnginePage = 1;

int32_t EnginePageOf(int32_t page) {
    for (const EnginePage& entry : kEnginePages) {
        if (entry.page == page) return entry.enginePage;
    }
    return kOperationsEnginePage;
}
// Rows whose rename would fail: dark red on a pale red.
constexpr COLORREF kWarningText = RGB(176, 0, 0);
constexpr COLORREF kWarningBackground = RGB(255, 228, 228);

// The text of the state column for each reason; a missing file is the pass's
// own business and shows nothing.
struct StateText {
    RenameConflict conflict;
    const vchar* text;
};
constexpr StateText kStateTexts[] = {
    {RenameConflict::kDuplicate, Message::kStateDuplicate},
    {RenameConflict::kExists, Message::kStateExists},
    {RenameConflict::kInvalid, Message::kStateInvalid},
    {RenameConflict::kTooLong, Message::kStateTooLong},
    {RenameConflict::kMadeInPart, Message::kStateTooLong},
    {RenameConflict::kNoDate, Message::kStateNoInformation},
    {RenameConflict::kTooComplex, Message::kReasonMatchTooComplex},
};

const vchar* TextOfState(uint8_t state) {
    for (const StateText& entry : kStateTexts) {
        if (static_cast<uint8_t>(entry.conflict) == state) return entry.text;
    }
    return VX_T("");
}

}  // namespace

CInterfaceGUI::ListOutcomes::ListOutcomes() : searcher(std::make_unique<CConflictSearcher>()) {}
CInterfaceGUI::ListOutcomes::~ListOutcomes() = default;

void CInterfaceGUI::ForgetListOutcomes() {
    list_.Forget();
    outcomes_.newNames.reset();
    outcomes_.listed.reset();
    outcomes_.lastTickKey = CFileList::kNoKey;
    outcomes_.searchKey = CFileList::kNoKey;
    outcomes_.searcher->Abandon();
}

void CInterfaceGUI::SetConflictReport(HWND window, UINT message) {
    outcomes_.reportWindow = window;
    outcomes_.reportMessage = message;
}

void CInterfaceGUI::NoteControlCommand(HWND sender) {
    // A menu command may set check boxes without their notifying anyone
    // ("設定を初期化"), so every one counts as a change.
    if (!sender) {
        InputsChanged();
        return;
    }
    const ControlRow* row = RowOfWindow(sender);
    if (row && row->Has(InputFlag::kChangesNewName)) InputsChanged();
}

void CInterfaceGUI::InputsChanged() {
    if (list_.NoteInputsChanged()) ShowSortArrow();
    InvalidateRect(Window(ControlSlot::kListView), nullptr, FALSE);
}

CRowNewNames& CInterfaceGUI::RowNewNames() {
    if (!outcomes_.newNames) outcomes_.newNames = NewNamesOfThePage();
    return *outcomes_.newNames;
}

bool CInterfaceGUI::ExistsOnDisk(int32_t row, const vstring& newName) {
    const vstring_view name = list_.Rows().Name(row);
    // The file itself under another case, or a listed file: the replay knows.
    if (EqualIgnoringCase(name, newName)) return false;
    if (outcomes_.listed && outcomes_.listed->Holds(CLiveRowTexts(list_.Rows()),
                                                    list_.Rows().Directory(row), newName)) {
        return false;
    }
    const vstring path = list_.Rows().Directory(row) + newName;
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

const CListRows::Outcome& CInterfaceGUI::RowOutcome(int32_t row) {
    // The page's new names are made again for new rows or inputs.
    if (list_.RefreshStamp()) outcomes_.newNames.reset();
    bool stale = false;
    CListRows::Outcome& outcome = list_.OutcomeOf(row, &stale);
    if (!stale) return outcome;
    const vstring_view name = list_.Rows().Name(row);
    vchar newName[kMaxPath] = {};
    const CRowNewNames::Outcome made = RowNewNames().NewName(row, name.data(), newName);
    if (made == CRowNewNames::Outcome::kTooLong) {
        outcome.state = static_cast<uint8_t>(RenameConflict::kTooLong);
        return outcome;
    }
    if (made == CRowNewNames::Outcome::kLeftAlone) return outcome;
    // The regex page leaves the row alone and counts it as failed.
    if (const RowProblem problem = RowProblemOf(made); problem != RowProblem::kNone) {
        outcome.state = static_cast<uint8_t>(RowProblemConflict(problem));
        return outcome;
    }
    if (name != newName) outcome.newName = newName;
    // Renamed with the other steps, or not at all: the row fails for its name.
    if (made == CRowNewNames::Outcome::kMadeInPart) {
        outcome.state = static_cast<uint8_t>(RenameConflict::kTooLong);
        return outcome;
    }
    if (name == newName) return outcome;
    RenameConflict state = RenameConflict::kNone;
    if (!IsValidFileName(newName)) {
        state = RenameConflict::kInvalid;
    } else if (list_.Rows().Directory(row).size() + outcome.newName.size() >=
                   static_cast<std::size_t>(kMaxPath) ||
               IsNameTooLong(outcome.newName)) {
        state = RenameConflict::kTooLong;
    } else if (const RenameConflict* found = list_.CurrentConflict(row)) {
        state = *found;
        if (state == RenameConflict::kMissing) state = RenameConflict::kNone;
        // A file the list does not hold never moves: whoever wants its name fails.
        if ((state == RenameConflict::kNone || state == RenameConflict::kDuplicate) &&
            ExistsOnDisk(row, outcome.newName)) {
            state = RenameConflict::kExists;
        }
    }
    outcome.state = static_cast<uint8_t>(state);
    return outcome;
}

std::unique_ptr<CRowNewNames> CInterfaceGUI::NewNamesOfThePage() {
    return std::make_unique<CRowNewNames>(*this, EnginePageOf(PageOfTab(GetCurrentTab())));
}

void CInterfaceGUI::RefreshConflicts() {
    SettleDeletions();
    outcomes_.searcher->Abandon();
    outcomes_.searchKey = CFileList::kNoKey;
    ForgetListedFiles();
    std::unique_ptr<CRowNewNames> names = NewNamesOfThePage();
    std::unique_ptr<ConflictSearchResult> result =
        SearchConflicts(*names, CLiveRowTexts(list_.Rows()), list_.OutcomeKey(), nullptr);
    ApplyConflicts(*result);
}

void CInterfaceGUI::StartConflictSearch() {
    SettleDeletions();
    auto job = std::make_unique<ConflictSearchJob>();
    job->key = list_.OutcomeKey();
    // No row has a new name: nothing to find (and a million rows just added
    // with empty inputs cost no pause and no copy).
    if (!NewNamesOfThePage()->PassRuns()) {
        outcomes_.searcher->Abandon();
        ConflictSearchResult nothing;
        nothing.key = job->key;
        ApplyConflicts(nothing);
        return;
    }
    ForgetListedFiles();
    // The search thread reads the copy of the rows, never the list.
    job->rows = std::make_unique<CRowSnapshot>(list_.Rows());
    job->inputs = std::make_unique<CSearchInputs>(*this, *job->rows);
    job->names =
        std::make_unique<CRowNewNames>(*job->inputs, EnginePageOf(PageOfTab(GetCurrentTab())));
    outcomes_.searchKey = job->key;
    outcomes_.searcher->Start(outcomes_.reportWindow, outcomes_.reportMessage, std::move(job));
}

void CInterfaceGUI::ForgetListedFiles() {
    // Only current conflicts read the index (ExistsOnDisk), and a search
    // starts when they are not: the old index goes before the search makes
    // its own, so that a million rows never hold both.
    if (list_.ConflictsKey() != list_.OutcomeKey()) outcomes_.listed.reset();
}

void CInterfaceGUI::OnConflictsFound() {
    std::unique_ptr<ConflictSearchResult> result = outcomes_.searcher->TakeResult();
    if (!result) return;
    if (result->key == outcomes_.searchKey) outcomes_.searchKey = CFileList::kNoKey;
    // The rows or the inputs changed meanwhile: the timer searches again.
    if (result->key != list_.OutcomeKey()) return;
    ApplyConflicts(*result);
}

void CInterfaceGUI::StopConflictSearch() {
    outcomes_.searcher->Stop();
    outcomes_.searchKey = CFileList::kNoKey;
}

void CInterfaceGUI::ApplyConflicts(ConflictSearchResult& result) {
    const bool found = result.listed != nullptr;
    list_.SetConflicts(std::move(result.conflicts), result.key);
    outcomes_.listed = std::move(result.listed);
    if (!found) return;
    // The rows on screen take the new states.
    list_.RenewStamp();
    InvalidateRect(Window(ControlSlot::kListView), nullptr, FALSE);
}

void CInterfaceGUI::OnOutcomeTimer() {
    // Not while a pass has the list: its deletions are still pending.
    if (listDrawingOff_) return;
    const uint64_t key = list_.OutcomeKey();
    if (key == list_.ConflictsKey() || key == outcomes_.searchKey) return;
    // Still changing (typing): wait until a tick finds it as the last one
    // did; a search of older rows or inputs is given up at once.
    if (key != outcomes_.lastTickKey) {
        outcomes_.lastTickKey = key;
        if (outcomes_.searchKey != CFileList::kNoKey) {
            outcomes_.searcher->Abandon();
            outcomes_.searchKey = CFileList::kNoKey;
        }
        return;
    }
    StartConflictSearch();
}

const vchar* CInterfaceGUI::ComputedCellText(int32_t row, int column) {
    const CListRows::Outcome& outcome = RowOutcome(row);
    if (column == ListColumn::kNewName) return outcome.newName.c_str();
    if (column == ListColumn::kState) return TextOfState(outcome.state);
    return nullptr;
}

LRESULT CInterfaceGUI::DrawListRow(NMLVCUSTOMDRAW& draw) {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const auto row = static_cast<int32_t>(draw.nmcd.dwItemSpec);
    if (row < 0 || row >= list_.Rows().StoredCount()) return CDRF_DODEFAULT;
    if (RowOutcome(row).state == static_cast<uint8_t>(RenameConflict::kNone)) {
        return CDRF_DODEFAULT;
    }
    draw.clrText = kWarningText;
    draw.clrTextBk = kWarningBackground;
    return CDRF_NEWFONT;
}

const vchar* CInterfaceGUI::ShownNewName(int32_t row) { return RowOutcome(row).newName.c_str(); }

const vchar* CInterfaceGUI::ShownState(int32_t row) { return TextOfState(RowOutcome(row).state); }
