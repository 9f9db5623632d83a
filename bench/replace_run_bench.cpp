// RunReplace over an in-memory list of 10,000 to 300,000 rows: every row
// renamed, or every other one. The pass appends each renamed row and then
// deletes the old rows from the back, so its cost per row must not grow with
// the list. The baseline is ApplyReplace alone on the same names.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/apply_replace.h"
#include "core/identifiers.h"
#include "core/memory_interface.h"
#include "core/pass_observer.h"
#include "core/rename_engine.h"

namespace {

enum RowMix : int64_t { kEveryRow = 0, kEveryOtherRow = 1 };

vstring Ascii(const std::string& text) { return vstring(text.begin(), text.end()); }

// IMG_000123.JPG matches the find text "IMG"; doc_000123.txt does not.
vstring RowName(int64_t i, int64_t mix) {
    const std::string number = std::to_string(1000000 + i).substr(1);
    const bool matches = mix == kEveryRow || i % 2 == 0;
    return Ascii(matches ? "IMG_" + number + ".JPG" : "doc_" + number + ".txt");
}

void FillList(CMemoryInterface& ui, int64_t rows, int64_t mix) {
    ui.ClearList();
    ui.ClearRecords();
    const vstring directory = Ascii("/photos/2024/");
    for (int64_t i = 0; i < rows; ++i) {
        ui.InsertItem(ui.GetItemCount(), directory.c_str(), RowName(i, mix).c_str());
    }
}

void SetPerRowCounters(benchmark::State& state, int64_t rows) {
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Does per row what the window's pass report does while no rename fails and
// the progress window is not yet due: counts the row, reads the clock and
// compares it with the moment the window would show.
class CClockObserver final : public CPassObserver {
  public:
    void PassStarted(int32_t) override { started_ = std::chrono::steady_clock::now(); }
    void RowDone(const PassRow& row) override {
        if (row.outcome == RowOutcome::kRenameFailed) ++failed_;
        ++done_;
        due_ = due_ || std::chrono::steady_clock::now() - started_ > kProgressDelay;
    }
    bool StopRequested() override { return false; }
    bool Due() const { return due_; }

  private:
    static constexpr std::chrono::hours kProgressDelay{1};
    std::chrono::steady_clock::time_point started_;
    int64_t done_ = 0;
    int64_t failed_ = 0;
    bool due_ = false;
};

// The pass with no observer, or with CClockObserver (range 2 is 1).
void BM_RunReplace(benchmark::State& state) {
    const int64_t rows = state.range(0);
    const int64_t mix = state.range(1);
    CMemoryInterface ui;
    CRenameEngine engine(&ui);
    CClockObserver observer;
    if (state.range(2) == 1) engine.SetPassObserver(&observer);
    ui.SetField(TextId::kFindText, Ascii("IMG"));
    ui.SetField(TextId::kReplacement, Ascii("photo"));
    for (auto _ : state) {
        state.PauseTiming();
        FillList(ui, rows, mix);
        state.ResumeTiming();
        engine.RunReplace();
        // The old rows go in one sweep at the next read: count it in.
        benchmark::DoNotOptimize(ui.List().Row(0).name.data());
    }
    // A pass that renamed nothing (a refused find text, say) would time
    // nothing worth a figure.
    const int64_t expectedRenames = mix == kEveryRow ? rows : (rows + 1) / 2;
    if (ui.GetItemCount() != rows) {
        state.SkipWithError("the pass lost or added rows");
    } else if (static_cast<int64_t>(ui.RenameRequests().size()) != expectedRenames ||
               ui.List().Row(rows - 1).name.rfind(Ascii("photo"), 0) != 0) {
        state.SkipWithError("the pass did not rename the matching rows");
    }
    SetPerRowCounters(state, rows);
}

void BM_ApplyReplaceAlone(benchmark::State& state) {
    const int64_t rows = state.range(0);
    const int64_t mix = state.range(1);
    std::vector<vstring> list;
    for (int64_t i = 0; i < rows; ++i) list.push_back(RowName(i, mix));
    const vstring findText = Ascii("IMG");
    const vstring replacement = Ascii("photo");
    vchar newName[kMaxPath];
    for (auto _ : state) {
        for (const vstring& name : list) {
            benchmark::DoNotOptimize(
                ApplyReplace(newName, name.c_str(), findText.c_str(), 0, replacement.c_str()));
        }
    }
    SetPerRowCounters(state, rows);
}

void RowCounts(benchmark::internal::Benchmark* b) {
    for (int64_t mix : {kEveryRow, kEveryOtherRow}) {
        // 300,000 rows shows where the cost per row levels off once the list
        // no longer fits in the caches.
        for (int64_t rows : {10000, 100000, 300000}) b->Args({rows, mix, 0});
    }
    b->ArgNames({"rows", "mix", "observed"})->Unit(benchmark::kMillisecond);
}

// 100,000 rows, every one renamed, without and with the observer.
void ObservedRowCounts(benchmark::internal::Benchmark* b) {
    for (int64_t observed : {0, 1}) b->Args({100000, kEveryRow, observed});
    b->ArgNames({"rows", "mix", "observed"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ApplyReplaceAlone)->Apply(RowCounts);
BENCHMARK(BM_RunReplace)->Apply(RowCounts);
BENCHMARK(BM_RunReplace)->Name("BM_RunReplaceObserved")->Apply(ObservedRowCounts);

}  // namespace
