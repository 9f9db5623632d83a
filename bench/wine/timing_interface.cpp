#include "bench/wine/timing_interface.h"

namespace {

// Adds the time of one call to `time` when it goes out of scope.
class Stopwatch {
  public:
    explicit Stopwatch(CallTime& time) : time_(time), start_(Ticks()) {}
    ~Stopwatch() {
        time_.ticks += Ticks() - start_;
        ++time_.calls;
    }
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

  private:
    CallTime& time_;
    const int64_t start_;
};

}  // namespace

int64_t Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

double CallTime::Seconds() const { return static_cast<double>(ticks) / TicksPerSecond(); }

// The timed operations.

bool CTimingInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                  const vchar* directory) {
    Stopwatch watch(renames);
    return target_.RenameFile(oldName, newName, directory);
}

int32_t CTimingInterface::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    Stopwatch watch(reads);
    return target_.GetItemText(index, column, buffer, size);
}

void CTimingInterface::InsertItem(int32_t index, const vchar* directory, const vchar* name) {
    Stopwatch watch(inserts);
    target_.InsertItem(index, directory, name);
}

void CTimingInterface::DeleteItem(int32_t index) {
    Stopwatch watch(deletes);
    target_.DeleteItem(index);
}

// Everything else goes straight through.

int32_t CTimingInterface::SetControlText(const vchar* text, int32_t textId) {
    return target_.SetControlText(text, textId);
}
int32_t CTimingInterface::GetControlText(vchar* buffer, int32_t size, int32_t textId) {
    return target_.GetControlText(buffer, size, textId);
}
void CTimingInterface::ShowMessage(const vchar* caption, const vchar* text) {
    target_.ShowMessage(caption, text);
}
int32_t CTimingInterface::GetOptionFlags(int32_t group) { return target_.GetOptionFlags(group); }
bool CTimingInterface::TestOptionFlag(int32_t group, uint32_t mask) {
    return target_.TestOptionFlag(group, mask);
}
void CTimingInterface::ReadOptionControls() { target_.ReadOptionControls(); }
void CTimingInterface::AddDirectory() { target_.AddDirectory(); }
void CTimingInterface::AddFiles() { target_.AddFiles(); }
void CTimingInterface::DeleteSelectedItems() { target_.DeleteSelectedItems(); }
void CTimingInterface::ClearList() { target_.ClearList(); }
void CTimingInterface::MoveSelectionUp() { target_.MoveSelectionUp(); }
void CTimingInterface::MoveSelectionDown() { target_.MoveSelectionDown(); }
void CTimingInterface::SelectAllItems() { target_.SelectAllItems(); }
int32_t CTimingInterface::GetItemCount() { return target_.GetItemCount(); }
void CTimingInterface::SetListRedraw(bool on) { target_.SetListRedraw(on); }
void CTimingInterface::MoveItem(int32_t index, int32_t offset) { target_.MoveItem(index, offset); }
int32_t CTimingInterface::GetFocusedItem() { return target_.GetFocusedItem(); }
bool CTimingInterface::ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset,
                                  const vchar* title, bool save) {
    return target_.ChooseFile(buffer, size, fileOffset, title, save);
}
bool CTimingInterface::RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset,
                                     const vchar* title, const vchar* filter,
                                     const vchar* defaultExtension, uint32_t flags, bool save) {
    return target_.RunFileDialog(buffer, size, fileOffset, title, filter, defaultExtension, flags,
                                 save);
}
void CTimingInterface::Create(NativeHandle mainWindow) { target_.Create(mainWindow); }
void CTimingInterface::ShowControlGroup(int32_t groups, bool show) {
    target_.ShowControlGroup(groups, show);
}
void CTimingInterface::ApplyScreenSize(int32_t mode) { target_.ApplyScreenSize(mode); }
void CTimingInterface::Shutdown() { target_.Shutdown(); }
void CTimingInterface::OpenHelp() { target_.OpenHelp(); }
int32_t CTimingInterface::GetCurrentTab() { return target_.GetCurrentTab(); }
void CTimingInterface::ExportNames() { target_.ExportNames(); }
void CTimingInterface::ExportPaths() { target_.ExportPaths(); }
void CTimingInterface::ClearInputText() { target_.ClearInputText(); }
void CTimingInterface::ResetSettings() { target_.ResetSettings(); }
bool CTimingInterface::GetSettingsPath(vchar* buffer, int32_t size) {
    return target_.GetSettingsPath(buffer, size);
}
NativeHandle CTimingInterface::GetControl(int32_t controlId) {
    return target_.GetControl(controlId);
}
void CTimingInterface::SaveToHistory(int32_t comboId) { target_.SaveToHistory(comboId); }
void CTimingInterface::LoadFromHistory(int32_t comboId) { target_.LoadFromHistory(comboId); }
void CTimingInterface::DeleteFromHistory(int32_t comboId) { target_.DeleteFromHistory(comboId); }
