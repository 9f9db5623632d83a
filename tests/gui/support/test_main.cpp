// The main function of the Windows test executables.
//
// Besides running the tests it keeps a guard on the main thread: a modal
// dialog that a test opened and did not script (or whose watcher gave up)
// is cancelled after kGuardTimeout, and the test that was running fails, so
// that a forgotten message box can neither hang the run nor pass unnoticed.
// A test's own ModalWatcher answers first: its timeout must stay below the
// guard's.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

#include <chrono>
#include <cstdio>

#include "tests/gui/support/modal_watcher.h"

namespace {

constexpr auto kGuardTimeout = std::chrono::seconds(20);

class DialogGuardListener : public testing::EmptyTestEventListener {
  public:
    explicit DialogGuardListener(const vexal_test::ModalWatcher& guard) : guard_(guard) {}

    void OnTestStart(const testing::TestInfo&) override { before_ = guard_.Failures().size(); }

    // Listeners hear of a test's end in the reverse order of their
    // registration, so this one (appended after the default printer) runs
    // before the result is printed and the failure is counted for the test.
    void OnTestEnd(const testing::TestInfo&) override {
        const std::vector<std::string> failures = guard_.Failures();
        for (size_t i = before_; i < failures.size(); ++i) {
            ADD_FAILURE() << "a dialog was left open and had to be cancelled: " << failures[i];
        }
    }

  private:
    const vexal_test::ModalWatcher& guard_;
    size_t before_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // No system error boxes for a crash or a missing drive: they would wait
    // for a click that never comes.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // The window thread runs in a single-threaded apartment, as in the program.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    vexal_test::ModalWatcher guard({}, kGuardTimeout);
    testing::UnitTest::GetInstance()->listeners().Append(new DialogGuardListener(guard));
    const int result = RUN_ALL_TESTS();
    guard.Stop();
    if (SUCCEEDED(com)) CoUninitialize();

    // A dialog cancelled outside any test (in a global set-up, say) still
    // fails the run.
    const std::vector<std::string> failures = guard.Failures();
    for (const std::string& f : failures) std::fprintf(stderr, "dialog guard: %s\n", f.c_str());
    return result != 0 || !failures.empty() ? 1 : 0;
}
