// CForwardingInterface: every operation reaches the wrapped interface with
// its arguments, and what the wrapped one answers comes back unchanged.
#include "core/forwarding_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// The caller's buffer and file offset, which must reach the wrapped
// interface as the same objects, not copies.
struct CallerStorage {
    // Eight units, the size the table passes along with it. The recorder looks only at the address
    // and nothing is written here.
    vchar buffer[8] = {};
    int32_t fileOffset = 0;
};

// Writes down each call with its arguments and answers with values no default
// body of CInterfaceVexal gives (the defaults answer -1, false, kNoHandle).
class CRecordingInterface final : public CInterfaceVexal {
  public:
    // Only a reference to the caller's storage is kept, since the recorder has to compare
    // addresses with the originals.
    explicit CRecordingInterface(const CallerStorage& caller) : caller_(caller) {}
    // Everything received so far, run together without a separator. An operation forwarded twice,
    // or one that also triggers another, therefore makes a text that no longer equals the expected
    // call.
    std::string call;

    int32_t SetControlText(const vchar* text, int32_t textId) override {
        // The numeric answers run from 101 to 108, a different one for each operation that returns
        // a number, so an answer taken from the wrong operation shows up as a wrong number.
        return Note("SetControlText(" + ToUtf8(text) + "," + std::to_string(textId) + ")", 101);
    }
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
        // The buffer is noted by identity, not by content: a forwarder that passed a buffer of its
        // own would be written down as "other buffer".
        return Note("GetControlText(" + Buffer(buffer) + "," + std::to_string(size) + "," +
                        std::to_string(textId) + ")",
                    102);
    }
    void ShowMessage(const vchar* caption, const vchar* text) override {
        // Operations without a result call Note without an answer and drop the int it returns.
        Note("ShowMessage(" + ToUtf8(caption) + "," + ToUtf8(text) + ")");
    }
    int32_t GetOptionFlags(int32_t group) override {
        return Note("GetOptionFlags(" + std::to_string(group) + ")", 103);
    }
    bool TestOptionFlag(int32_t group, uint32_t mask) override {
        // The boolean operations answer true because the default body answers false; a forwarder
        // that failed to pass the call on could not give the expected "1".
        return Note("TestOptionFlag(" + std::to_string(group) + "," + std::to_string(mask) + ")",
                    true);
    }
    void ReadOptionControls() override { Note("ReadOptionControls()"); }
    void AddDirectory() override { Note("AddDirectory()"); }
    void AddFiles() override { Note("AddFiles()"); }
    void DeleteSelectedItems() override { Note("DeleteSelectedItems()"); }
    void ClearList() override { Note("ClearList()"); }
    void MoveSelectionUp() override { Note("MoveSelectionUp()"); }
    void MoveSelectionDown() override { Note("MoveSelectionDown()"); }
    void SelectAllItems() override { Note("SelectAllItems()"); }
    int32_t GetItemCount() override { return Note("GetItemCount()", 104); }
    void SetListRedraw(bool on) override { Note("SetListRedraw(" + Flag(on) + ")"); }
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override {
        // Index and column come before the buffer and its size, in the order of the parameters, so
        // exchanged arguments change the text.
        return Note("GetItemText(" + std::to_string(index) + "," + std::to_string(column) + "," +
                        Buffer(buffer) + "," + std::to_string(size) + ")",
                    105);
    }
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override {
        Note("InsertItem(" + std::to_string(index) + "," + ToUtf8(directory) + "," + ToUtf8(name) +
             ")");
    }
    void MoveItem(int32_t index, int32_t offset) override {
        Note("MoveItem(" + std::to_string(index) + "," + std::to_string(offset) + ")");
    }
    void DeleteItem(int32_t index) override { Note("DeleteItem(" + std::to_string(index) + ")"); }
    int32_t GetFocusedItem() override { return Note("GetFocusedItem()", 106); }
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        return Note(
            "RenameFile(" + ToUtf8(oldName) + "," + ToUtf8(newName) + "," + ToUtf8(directory) + ")",
            true);
    }
    bool ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                    bool save) override {
        return Note("ChooseFile(" + Buffer(buffer) + "," + std::to_string(size) + "," +
                        Offset(fileOffset) + "," + ToUtf8(title) + "," + Flag(save) + ")",
                    true);
    }
    bool RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                       const vchar* filter, const vchar* defaultExtension, uint32_t flags,
                       bool save) override {
        // All eight arguments are written down, the two pointers by identity and the rest by
        // value. The title, filter and default extension are adjacent strings of one type, which
        // the compiler would let a forwarder exchange.
        return Note("RunFileDialog(" + Buffer(buffer) + "," + std::to_string(size) + "," +
                        Offset(fileOffset) + "," + ToUtf8(title) + "," + ToUtf8(filter) + "," +
                        ToUtf8(defaultExtension) + "," + std::to_string(flags) + "," + Flag(save) +
                        ")",
                    true);
    }
    void Create(NativeHandle mainWindow) override {
        Note("Create(" + std::to_string(mainWindow) + ")");
    }
    void ShowControlGroup(int32_t groups, bool show) override {
        Note("ShowControlGroup(" + std::to_string(groups) + "," + Flag(show) + ")");
    }
    void ApplyScreenSize(int32_t mode) override {
        Note("ApplyScreenSize(" + std::to_string(mode) + ")");
    }
    void Shutdown() override { Note("Shutdown()"); }
    void OpenHelp() override { Note("OpenHelp()"); }
    int32_t GetCurrentTab() override { return Note("GetCurrentTab()", 107); }
    void ExportNames() override { Note("ExportNames()"); }
    void ExportPaths() override { Note("ExportPaths()"); }
    void ClearInputText() override { Note("ClearInputText()"); }
    void ResetSettings() override { Note("ResetSettings()"); }
    bool GetSettingsPath(vchar* buffer, int32_t size) override {
        return Note("GetSettingsPath(" + Buffer(buffer) + "," + std::to_string(size) + ")", true);
    }
    NativeHandle GetControl(int32_t controlId) override {
        // The braces give the answer the type NativeHandle, so Note returns that type and no
        // conversion from int is involved.
        return Note("GetControl(" + std::to_string(controlId) + ")", NativeHandle{108});
    }
    void SaveToHistory(int32_t comboId) override {
        Note("SaveToHistory(" + std::to_string(comboId) + ")");
    }
    void LoadFromHistory(int32_t comboId) override {
        Note("LoadFromHistory(" + std::to_string(comboId) + ")");
    }
    void DeleteFromHistory(int32_t comboId) override {
        Note("DeleteFromHistory(" + std::to_string(comboId) + ")");
    }

  private:
    // The default type is needed for the calls that give no answer: a default argument takes no
    // part in template deduction, so without "= int" they would not compile. For them the answer
    // is int{}, which is 0.
    template <typename Answer = int>
    Answer Note(std::string text, Answer answer = {}) {
        // Appended rather than assigned, so that an earlier call is not hidden by a later one.
        call += text;
        return answer;
    }
    std::string Buffer(const vchar* buffer) const {
        // Compares pointers. Two buffers with equal contents are still told apart, which is the
        // point of the check.
        return buffer == caller_.buffer ? "buffer" : "other buffer";
    }
    std::string Offset(const int32_t* offset) const {
        return offset == &caller_.fileOffset ? "offset" : "other offset";
    }
    // Spelled as words in the recorded call, whereas a boolean answer goes through Answered() and
    // reads "1".
    static std::string Flag(bool on) { return on ? "true" : "false"; }

    // The storage must outlive the recorder; the test declares it first for that reason.
    const CallerStorage& caller_;
};

// The forwarding base as a decorator uses it: nothing overridden.
class CPlainForwarder final : public CForwardingInterface {
  public:
    using CForwardingInterface::CForwardingInterface;
};

// One row of the table: the forwarder is called through the interface type, as a real caller would
// do it, and both the recorded call and the returned answer are compared as text.
struct ForwardCase {
    // The call the wrapped interface must see, and what the forwarder answers.
    std::string expectedCall;
    // The answer as Answered() prints it, or "done" for an operation that returns nothing.
    std::string expectedAnswer;
    // Gets the forwarder and the storage of the current case. Rows whose operation takes a buffer
    // or an offset must use that storage, or the recorder notes "other buffer" or "other offset".
    std::function<std::string(CInterfaceVexal&, CallerStorage&)> call;
};

// Returns by value. The c_str() of the result is valid until the end of the full expression, so it
// has to be used inside the call itself and not stored in a pointer first.
vstring V(const char* utf8) { return FromUtf8(utf8); }
template <typename Answer>
std::string Answered(Answer answer) {
    // A bool is promoted to int here, so true reads "1"; that is why the boolean rows expect "1".
    return std::to_string(answer);
}
// Gives operations that return void a text, so that all rows have the same shape. It shows only
// that the call came back; the recorded call is what proves the forwarding.
std::string Done() { return "done"; }

// One row for each operation the recorder overrides. An operation added to the interface is
// covered only once it has an override in the recorder and a row here. The arguments within a row
// differ wherever they share a type, so that exchanged arguments are noticed.
const ForwardCase kForwardCases[] = {
    {"SetControlText(名前,3)", "101",
     [](CInterfaceVexal& ui, CallerStorage&) {
         // A name outside ASCII, so the text is also seen to arrive whole when it takes more than
         // one UTF-8 byte per character.
         return Answered(ui.SetControlText(V("名前").c_str(), 3));
     }},
    {"GetControlText(buffer,8,4)", "102",
     [](CInterfaceVexal& ui, CallerStorage& c) {
         // Size 8 and text id 4 differ: passed in the wrong order they would be recorded as
         // "(buffer,4,8)".
         return Answered(ui.GetControlText(c.buffer, 8, 4));
     }},
    {"ShowMessage(Error,text)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ShowMessage(V("Error").c_str(), V("text").c_str());
         return Done();
     }},
    {"GetOptionFlags(5)", "103",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.GetOptionFlags(5)); }},
    {"TestOptionFlag(6,64)", "1",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.TestOptionFlag(6, 64)); }},
    {"ReadOptionControls()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ReadOptionControls();
         return Done();
     }},
    {"AddDirectory()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.AddDirectory();
         return Done();
     }},
    {"AddFiles()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.AddFiles();
         return Done();
     }},
    {"DeleteSelectedItems()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.DeleteSelectedItems();
         return Done();
     }},
    {"ClearList()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ClearList();
         return Done();
     }},
    {"MoveSelectionUp()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.MoveSelectionUp();
         return Done();
     }},
    {"MoveSelectionDown()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.MoveSelectionDown();
         return Done();
     }},
    {"SelectAllItems()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.SelectAllItems();
         return Done();
     }},
    {"GetItemCount()", "104",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.GetItemCount()); }},
    {"SetListRedraw(false)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         // Passes false, while the ShowControlGroup row passes true, so a forwarder that put a
         // constant in place of the flag would fail in one of them.
         ui.SetListRedraw(false);
         return Done();
     }},
    {"GetItemText(7,1,buffer,8)", "105",
     [](CInterfaceVexal& ui, CallerStorage& c) {
         return Answered(ui.GetItemText(7, 1, c.buffer, 8));
     }},
    {"InsertItem(2,/d/,a.txt)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.InsertItem(2, V("/d/").c_str(), V("a.txt").c_str());
         return Done();
     }},
    {"MoveItem(3,-1)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         // A negative offset, to see that the sign survives the way through.
         ui.MoveItem(3, -1);
         return Done();
     }},
    {"DeleteItem(9)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.DeleteItem(9);
         return Done();
     }},
    {"GetFocusedItem()", "106",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.GetFocusedItem()); }},
    {"RenameFile(a.txt,b.txt,/d/)", "1",
     [](CInterfaceVexal& ui, CallerStorage&) {
         // Old name, new name and directory are all strings, so three different values are needed
         // to pin down their order.
         return Answered(ui.RenameFile(V("a.txt").c_str(), V("b.txt").c_str(), V("/d/").c_str()));
     }},
    {"ChooseFile(buffer,8,offset,開く,true)", "1",
     [](CInterfaceVexal& ui, CallerStorage& c) {
         // The address of the storage's own offset is handed over; a forwarder that used a local
         // variable and copied the value back would be recorded as "other offset".
         return Answered(ui.ChooseFile(c.buffer, 8, &c.fileOffset, V("開く").c_str(), true));
     }},
    {"RunFileDialog(buffer,8,offset,保存,*.txt,txt,12,false)", "1",
     [](CInterfaceVexal& ui, CallerStorage& c) {
         // Here save is false and in the ChooseFile row it is true, so both values pass through a
         // file dialog call. The size 8 and the flags 12 differ as well.
         return Answered(ui.RunFileDialog(c.buffer, 8, &c.fileOffset, V("保存").c_str(),
                                          V("*.txt").c_str(), V("txt").c_str(), 12, false));
     }},
    {"Create(77)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.Create(77);
         return Done();
     }},
    {"ShowControlGroup(6,true)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         // The group number and the flag have different types, but an int converts to bool
         // silently, so both are checked in their places.
         ui.ShowControlGroup(6, true);
         return Done();
     }},
    {"ApplyScreenSize(2)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ApplyScreenSize(2);
         return Done();
     }},
    {"Shutdown()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.Shutdown();
         return Done();
     }},
    {"OpenHelp()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.OpenHelp();
         return Done();
     }},
    {"GetCurrentTab()", "107",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.GetCurrentTab()); }},
    {"ExportNames()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ExportNames();
         return Done();
     }},
    {"ExportPaths()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ExportPaths();
         return Done();
     }},
    {"ClearInputText()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ClearInputText();
         return Done();
     }},
    {"ResetSettings()", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.ResetSettings();
         return Done();
     }},
    {"GetSettingsPath(buffer,8)", "1",
     [](CInterfaceVexal& ui, CallerStorage& c) {
         return Answered(ui.GetSettingsPath(c.buffer, 8));
     }},
    {"GetControl(1003)", "108",
     [](CInterfaceVexal& ui, CallerStorage&) { return Answered(ui.GetControl(1003)); }},
    {"SaveToHistory(1004)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.SaveToHistory(1004);
         return Done();
     }},
    {"LoadFromHistory(1005)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.LoadFromHistory(1005);
         return Done();
     }},
    {"DeleteFromHistory(1006)", "done",
     [](CInterfaceVexal& ui, CallerStorage&) {
         ui.DeleteFromHistory(1006);
         return Done();
     }},
};

TEST(CForwardingInterface, EveryOperationReachesTheWrappedInterface) {
    for (const ForwardCase& c : kForwardCases) {
        // Names the row in any failure message of this pass of the loop; without it all rows would
        // report the same two source positions.
        SCOPED_TRACE(c.expectedCall);
        // Storage, recorder and forwarder are built anew for each row, so the recorded text starts
        // empty. The order matters: each of the later two refers to the object before it.
        CallerStorage caller;
        CRecordingInterface recorder(caller);
        CPlainForwarder forwarder(recorder);
        // This makes the call, so it has to come before the recorded text is read.
        EXPECT_EQ(c.expectedAnswer, c.call(forwarder, caller));
        // Exact equality also rules out extra calls, because the recorder joins everything it
        // receives.
        EXPECT_EQ(c.expectedCall, recorder.call);
    }
}

}  // namespace
