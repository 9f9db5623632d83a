// CForwardingInterface: every operation reaches the wrapped interface with
// its arguments, and what the wrapped one answers comes back unchanged.
#include "core/forwarding_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/file_dates.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// The caller's buffer, which must reach the wrapped interface as the same
// object, not a copy.
struct CallerStorage {
    // The size matches the 8 that the table passes along with the buffer.
    vchar buffer[8] = {};
};

// The dates the wrapped interface answers FileDates with.
class CNoDates final : public CFileDates {
  public:
    std::optional<LocalDateTime> Date(FileDateKind, const vchar*, const vchar*) override {
        return std::nullopt;
    }
    LocalDateTime PassStart() override { return {}; }
};

// Writes down each call with its arguments and answers with values of its own,
// so that an answer that did not come from it shows.
class CRecordingInterface final : public CEngineInterface {
  public:
    // Keeps a reference, not a copy, because Buffer compares addresses; the storage must therefore
    // outlive the recorder.
    explicit CRecordingInterface(const CallerStorage& caller) : caller_(caller) {}
    std::string call;

    // The numeric answers run from 101 to 105, a different one for each operation, so an answer
    // taken from the wrong operation or made up by the forwarder fails the comparison.
    int32_t SetControlText(const vchar* text, int32_t textId) override {
        return Note("SetControlText(" + ToUtf8(text) + "," + std::to_string(textId) + ")", 101);
    }
    int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
        return Note("GetControlText(" + Buffer(buffer) + "," + std::to_string(size) + "," +
                        std::to_string(textId) + ")",
                    102);
    }
    void ShowMessage(const vchar* caption, const vchar* text) override {
        Note("ShowMessage(" + ToUtf8(caption) + "," + ToUtf8(text) + ")");
    }
    int32_t GetOptionFlags(int32_t group) override {
        return Note("GetOptionFlags(" + std::to_string(group) + ")", 103);
    }
    // Answers true because false is also what a forwarder that drops the answer and returns a
    // default would give.
    bool TestOptionFlag(int32_t group, uint32_t mask) override {
        return Note("TestOptionFlag(" + std::to_string(group) + "," + std::to_string(mask) + ")",
                    true);
    }
    void ReadOptionControls() override { Note("ReadOptionControls()"); }
    int32_t GetItemCount() override { return Note("GetItemCount()", 104); }
    void SetListRedraw(bool on) override { Note("SetListRedraw(" + Flag(on) + ")"); }
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override {
        return Note("GetItemText(" + std::to_string(index) + "," + std::to_string(column) + "," +
                        Buffer(buffer) + "," + std::to_string(size) + ")",
                    105);
    }
    void InsertItem(int32_t index, const vchar* directory, const vchar* name) override {
        Note("InsertItem(" + std::to_string(index) + "," + ToUtf8(directory) + "," + ToUtf8(name) +
             ")");
    }
    void DeleteItem(int32_t index) override { Note("DeleteItem(" + std::to_string(index) + ")"); }
    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        return Note(
            "RenameFile(" + ToUtf8(oldName) + "," + ToUtf8(newName) + "," + ToUtf8(directory) + ")",
            true);
    }
    CFileDates* FileDates() override {
        Note("FileDates()");
        return &dates;
    }
    CNoDates dates;

  private:
    // The default type is needed by the operations without a result: they call Note with the text
    // alone, and Answer cannot be deduced from a default argument.
    template <typename Answer = int>
    Answer Note(std::string text, Answer answer = {}) {
        // Appends instead of assigning, so an operation forwarded twice, or one that also calls
        // another, leaves a longer text than the one expected.
        call += text;
        return answer;
    }
    std::string Buffer(const vchar* buffer) const {
        // Compares the pointers, not the contents: a forwarder that passed a buffer of its own
        // would be written down as "other buffer".
        return buffer == caller_.buffer ? "buffer" : "other buffer";
    }
    static std::string Flag(bool on) { return on ? "true" : "false"; }

    const CallerStorage& caller_;
};

// The forwarding base as a decorator uses it: nothing overridden.
class CPlainForwarder final : public CForwardingInterface {
  public:
    using CForwardingInterface::CForwardingInterface;
};

// One operation: the text the recorder must end up with, the answer as text, and a function that
// makes the call on whatever interface it is given. Results of different types become strings so
// that one table can hold them all.
struct ForwardCase {
    // The call the wrapped interface must see, and what the forwarder answers.
    std::string expectedCall;
    std::string expectedAnswer;
    std::function<std::string(CEngineInterface&, CallerStorage&)> call;
};

// Returns a temporary that lives until the end of the full expression, so the c_str() pointers in
// the table stay valid during the call they are passed to, but not after it.
vstring V(const char* utf8) { return FromUtf8(utf8); }
template <typename Answer>
std::string Answered(Answer answer) {
    // A bool is promoted to int here, so the operations that answer true are expected as "1".
    return std::to_string(answer);
}
// Stands in for the answer of an operation that returns nothing; for those the recorded call is
// the real check.
std::string Done() { return "done"; }

// A new operation of CEngineInterface needs a row here as well as an override in the recorder,
// because the test only tries what the table lists. The arguments differ within each row, so
// swapped ones show in the recorded text.
const ForwardCase kForwardCases[] = {
    {"SetControlText(名前,3)", "101",
     [](CEngineInterface& ui, CallerStorage&) {
         return Answered(ui.SetControlText(V("名前").c_str(), 3));
     }},
    {"GetControlText(buffer,8,4)", "102",
     [](CEngineInterface& ui, CallerStorage& c) {
         return Answered(ui.GetControlText(c.buffer, 8, 4));
     }},
    {"ShowMessage(Error,text)", "done",
     [](CEngineInterface& ui, CallerStorage&) {
         ui.ShowMessage(V("Error").c_str(), V("text").c_str());
         return Done();
     }},
    {"GetOptionFlags(5)", "103",
     [](CEngineInterface& ui, CallerStorage&) { return Answered(ui.GetOptionFlags(5)); }},
    {"TestOptionFlag(6,64)", "1",
     [](CEngineInterface& ui, CallerStorage&) { return Answered(ui.TestOptionFlag(6, 64)); }},
    {"ReadOptionControls()", "done",
     [](CEngineInterface& ui, CallerStorage&) {
         ui.ReadOptionControls();
         return Done();
     }},
    {"GetItemCount()", "104",
     [](CEngineInterface& ui, CallerStorage&) { return Answered(ui.GetItemCount()); }},
    {"SetListRedraw(false)", "done",
     [](CEngineInterface& ui, CallerStorage&) {
         ui.SetListRedraw(false);
         return Done();
     }},
    {"GetItemText(7,1,buffer,8)", "105",
     [](CEngineInterface& ui, CallerStorage& c) {
         return Answered(ui.GetItemText(7, 1, c.buffer, 8));
     }},
    {"InsertItem(2,/d/,a.txt)", "done",
     [](CEngineInterface& ui, CallerStorage&) {
         ui.InsertItem(2, V("/d/").c_str(), V("a.txt").c_str());
         return Done();
     }},
    {"DeleteItem(9)", "done",
     [](CEngineInterface& ui, CallerStorage&) {
         ui.DeleteItem(9);
         return Done();
     }},
    {"RenameFile(a.txt,b.txt,/d/)", "1",
     [](CEngineInterface& ui, CallerStorage&) {
         return Answered(ui.RenameFile(V("a.txt").c_str(), V("b.txt").c_str(), V("/d/").c_str()));
     }},
    {"FileDates()", "the wrapped interface's dates",
     [](CEngineInterface& ui, CallerStorage&) -> std::string {
         // FileDates returns a pointer to an object, so the type behind it is examined instead of
         // a number. A null pointer also makes the dynamic_cast give null and ends up as "other
         // dates".
         CFileDates* dates = ui.FileDates();
         // The recorder is the only CEngineInterface whose dates are a CNoDates.
         return dynamic_cast<CNoDates*>(dates) != nullptr ? "the wrapped interface's dates"
                                                          : "other dates";
     }},
};

TEST(CForwardingInterface, EveryOperationReachesTheWrappedInterface) {
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.expectedCall);
        // Storage, recorder and forwarder are made anew for each row, so no recorded text carries
        // over to the next. The order of declaration matters: the recorder refers to the storage
        // and the forwarder wraps the recorder.
        CallerStorage caller;
        CRecordingInterface recorder(caller);
        CPlainForwarder forwarder(recorder);
        // The call goes through the forwarder, never straight to the recorder, so both the answer
        // here and the recorded text below have passed through the class under test.
        EXPECT_EQ(c.expectedAnswer, c.call(forwarder, caller));
        EXPECT_EQ(c.expectedCall, recorder.call);
    }
}

}  // namespace
