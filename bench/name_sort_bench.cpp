// Sorting a CMemoryList of 10,000 to 1,000,000 rows by name, as vexal-cli's
// --sort does, in the order a folder lists them (shuffled). The baseline is
// a stable sort of the rows comparing their names as texts at every step
// (what --sort did before the keys); the list sort is SortedNameOrder and
// the reorder of the list, names copied into row order. Two kinds of names:
// file_0012345.txt, and camera names IMG_20240101_123456.JPG of a few days,
// whose shared starts are longer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/memory_list.h"
#include "core/name_sort.h"
#include "core/natural_order.h"

namespace {

enum NameKind : int64_t { kNumbered = 0, kCamera = 1 };
enum Sorter : int64_t { kCompareTexts = 0, kKeys = 1 };

constexpr unsigned kShuffleSeed = 20240101;
constexpr int64_t kCameraShotsPerDay = 200000;

std::string NameOf(int64_t i, int64_t kind) {
    char name[64];
    if (kind == kNumbered) {
        std::snprintf(name, sizeof name, "file_%07lld.txt", static_cast<long long>(i));
    } else {
        const long long day = 1 + i / kCameraShotsPerDay;
        const long long second = i % kCameraShotsPerDay;
        std::snprintf(name, sizeof name, "IMG_202401%02lld_%06lld.JPG", day, second);
    }
    return name;
}

void FillShuffled(CMemoryList& list, int64_t rows, int64_t kind) {
    std::vector<int64_t> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(kShuffleSeed));
    const vstring directory = u"/photos/";
    for (const int64_t i : order) {
        const std::string name = NameOf(i, kind);
        list.Insert(list.Count(), directory, vstring(name.begin(), name.end()));
    }
}

// What --sort natural did before: a stable sort of the stored rows, the
// names compared as texts at every step.
void SortComparingTexts(CMemoryList& list) {
    std::vector<int32_t> order(static_cast<std::size_t>(list.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](int32_t a, int32_t b) {
        return NaturalLess(list.Row(a).name, list.Row(b).name);
    });
    list.Reorder(order);
}

void SortByKeys(CMemoryList& list) {
    list.Reorder(SortedNameOrder(
        list.Count(), [&list](int32_t index) { return list.Row(index).name; },
        NameOrder::kNatural));
}

// range 0: rows; range 1: NameKind; range 2: Sorter.
void BM_SortList(benchmark::State& state) {
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        CMemoryList list;
        FillShuffled(list, rows, state.range(1));
        state.ResumeTiming();
        if (state.range(2) == kCompareTexts) {
            SortComparingTexts(list);
        } else {
            SortByKeys(list);
        }
        benchmark::DoNotOptimize(list.Row(0).name.data());
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SortList)
    ->ArgsProduct({{10000, 100000, 1000000}, {kNumbered, kCamera}, {kCompareTexts, kKeys}})
    ->ArgNames({"rows", "camera", "keys"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
