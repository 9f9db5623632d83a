// The regex pass against the replace pass on the same in-memory names (the
// baseline, same run), at 100,000 and 1,000,000 rows; the preview of one row
// against the replace page's; and one runaway match, against the same
// pattern on a name it matches at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/identifiers.h"
#include "core/memory_interface.h"
#include "core/rename_engine.h"

namespace {

vstring Ascii(const std::string& text) { return vstring(text.begin(), text.end()); }

// IMG_000123.JPG: every row matches "IMG".
vstring RowName(int64_t i) {
    return Ascii("IMG_" + std::to_string(10000000 + i).substr(1) + ".JPG");
}

void FillList(CMemoryInterface& ui, int64_t rows) {
    ui.ClearList();
    ui.ClearRecords();
    const vstring directory = Ascii("/photos/2024/");
    for (int64_t i = 0; i < rows; ++i) {
        ui.InsertItem(ui.GetItemCount(), directory.c_str(), RowName(i).c_str());
    }
}

void SetPerRowCounters(benchmark::State& state, int64_t rows) {
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What each pass is asked to do: the replace page's "IMG" -> "photo", the
// same as a pattern, a pattern with a group and a counter, and the group
// alone.
enum Pass : int64_t { kReplace = 0, kRegexPlain = 1, kRegexGroups = 2, kRegexGroupOnly = 3 };

struct PassInputs {
    int32_t findId;
    const char* find;
    int32_t replacementId;
    const char* replacement;
};

constexpr PassInputs kPassInputs[] = {
    {TextId::kFindText, "IMG", TextId::kReplacement, "photo"},
    {TextId::kRegexPattern, "IMG", TextId::kRegexReplacement, "photo"},
    {TextId::kRegexPattern, "^IMG_(\\d+)", TextId::kRegexReplacement, "photo_{n:7}_$1"},
    {TextId::kRegexPattern, "^IMG_(\\d+)", TextId::kRegexReplacement, "photo_$1"},
};

void Configure(CMemoryInterface& ui, int64_t pass) {
    const PassInputs& inputs = kPassInputs[pass];
    ui.SetField(inputs.findId, Ascii(inputs.find));
    ui.SetField(inputs.replacementId, Ascii(inputs.replacement));
    ui.SetRegexControls(RegexBit::kReplaceAll);
}

void RunPass(CRenameEngine& engine, int64_t pass) {
    if (pass == kReplace) {
        engine.RunReplace();
    } else {
        engine.RunRegex();
    }
}

void BM_Pass(benchmark::State& state) {
    const int64_t rows = state.range(0);
    const int64_t pass = state.range(1);
    CMemoryInterface ui;
    CRenameEngine engine(&ui);
    Configure(ui, pass);
    for (auto _ : state) {
        state.PauseTiming();
        FillList(ui, rows);
        state.ResumeTiming();
        RunPass(engine, pass);
        benchmark::DoNotOptimize(ui.List().Row(0).name.data());
    }
    if (static_cast<int64_t>(ui.RenameRequests().size()) != rows ||
        ui.List().Row(rows - 1).name.rfind(Ascii("photo"), 0) != 0) {
        state.SkipWithError("the pass did not rename every row");
    }
    SetPerRowCounters(state, rows);
}

void PassArguments(benchmark::internal::Benchmark* b) {
    for (int64_t rows : {100000, 1000000}) {
        for (int64_t pass : {kReplace, kRegexPlain, kRegexGroups, kRegexGroupOnly}) {
            b->Args({rows, pass});
        }
    }
    b->ArgNames({"rows", "pass"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Pass)->Apply(PassArguments);

// The preview of one row of a 100,000-row list, as the window asks for the
// focused row after each key: the pattern compiled once, then one match.
void BM_PreviewRow(benchmark::State& state) {
    const int64_t pass = state.range(0);
    CMemoryInterface ui;
    CRenameEngine engine(&ui);
    Configure(ui, pass);
    FillList(ui, 100000);
    int32_t row = 0;
    for (auto _ : state) {
        if (pass == kReplace) {
            engine.PreviewReplace(row);
        } else {
            engine.PreviewRegex(row);
        }
        row = (row + 7919) % 100000;
    }
    if (ui.AfterPreview().rfind(Ascii("photo"), 0) != 0) state.SkipWithError("no new name shown");
}

BENCHMARK(BM_PreviewRow)->Arg(kReplace)->Arg(kRegexPlain)->Arg(kRegexGroups)->ArgName("pass");

// (a+)+$ on 30 a's and a b gives up at the match limit; on a name it
// matches (30 a's) it is done at once. Per name, compilation included, as a
// pass of one row would have it.
void BM_RunawayName(benchmark::State& state) {
    const bool runaway = state.range(0) == 1;
    CMemoryInterface ui;
    CRenameEngine engine(&ui);
    ui.SetField(TextId::kRegexPattern, Ascii("(a+)+$"));
    ui.SetField(TextId::kRegexReplacement, Ascii("x"));
    ui.SetRegexControls(RegexBit::kReplaceAll);
    const vstring name = Ascii(std::string(30, 'a') + (runaway ? "b" : ""));
    for (auto _ : state) {
        state.PauseTiming();
        ui.ClearList();
        ui.ClearRecords();
        ui.InsertItem(0, Ascii("/d/").c_str(), name.c_str());
        state.ResumeTiming();
        engine.RunRegex();
    }
    if (ui.RenameRequests().empty() == !runaway) state.SkipWithError("unexpected outcome");
}

BENCHMARK(BM_RunawayName)->Arg(0)->Arg(1)->ArgName("runaway")->Unit(benchmark::kMicrosecond);

}  // namespace
