/*
 * Times four list operations with the performance counter: each method opens a Stopwatch on its
 * own CallTime, then forwards to the wrapped interface. The stopwatch must be constructed before
 * the forwarded call, and its destructor books the elapsed ticks after that call has returned.
 */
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

// Ticks are summed as integers and divided by the frequency only here, so rounding does not build
// up over many calls.
double CallTime::Seconds() const { return static_cast<double>(ticks) / TicksPerSecond(); }

// The timed operations.

bool CTimingInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                  const vchar* directory) {
    Stopwatch watch(renames);
    // The stopwatch is already running, so a stubbed rename still counts as a call.
    if (stubRenames) return true;
    return Inner().RenameFile(oldName, newName, directory);
}

int32_t CTimingInterface::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    Stopwatch watch(reads);
    return Inner().GetItemText(index, column, buffer, size);
}

void CTimingInterface::InsertItem(int32_t index, const vchar* directory, const vchar* name) {
    Stopwatch watch(inserts);
    Inner().InsertItem(index, directory, name);
}

void CTimingInterface::DeleteItem(int32_t index) {
    Stopwatch watch(deletes);
    Inner().DeleteItem(index);
}
