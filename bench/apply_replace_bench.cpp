// Benchmarks of ApplyReplace on typical file names, in plain, case-insensitive
// and wildcard mode, and on a 259-unit name.
//
// Baseline: CopyName copies the same name into a kMaxPath buffer, the least
// work any transform of a name must do. Compare every ApplyReplace figure to
// the CopyName figure of the same name from the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/apply_replace.h"
#include "core/identifiers.h"
#include "core/text.h"

namespace {

constexpr uint32_t kPlain = ReplaceBit::kCaseSensitive;
constexpr uint32_t kIgnoreCase = 0;
constexpr uint32_t kWild = ReplaceBit::kCaseSensitive | ReplaceBit::kWildcards;
constexpr uint32_t kWildIgnoreCase = ReplaceBit::kWildcards;
constexpr uint32_t kWildNoExt =
    ReplaceBit::kCaseSensitive | ReplaceBit::kWildcards | ReplaceBit::kExcludeExtension;

const vstring kPhoto = VX_T("IMG_20240101_123456.JPG");
const vstring kReport = VX_T("Report Final (2).docx");

// 259 units: "ab" repeated, then "x.txt".
vstring LongName() {
    vstring name;
    while (name.size() < 254) name += VX_T("ab");
    name.resize(254);
    return name + VX_T("x.txt");
}

struct BenchCase {
    const char* label;
    vstring oldName;
    vstring findText;
    uint32_t options;
    vstring replacement;
    bool matches;  // what ApplyReplace must return, so that the case measures what it says
};

const BenchCase kCases[] = {
    {"photo/plain", kPhoto, VX_T("2024"), kPlain, VX_T("2025"), true},
    {"photo/plain_no_match", kPhoto, VX_T("1999"), kPlain, VX_T("2025"), false},
    {"photo/ignore_case", kPhoto, VX_T("img_"), kIgnoreCase, VX_T("pic_"), true},
    {"photo/wild_star", kPhoto, VX_T("IMG_*.JPG"), kWild, VX_T("photo.jpg"), true},
    {"photo/wild_star_ignore_case", kPhoto, VX_T("img_*.jpg"), kWildIgnoreCase, VX_T("photo.jpg"),
     true},
    {"photo/wild_questions", kPhoto, VX_T("*_??????.*"), kWild, VX_T("X"), true},
    {"report/plain", kReport, VX_T("Final"), kPlain, VX_T("Draft"), true},
    {"report/ignore_case", kReport, VX_T("final"), kIgnoreCase, VX_T("Draft"), true},
    {"report/wild_no_ext", kReport, VX_T("* (?)"), kWildNoExt, VX_T("Report"), true},
    {"long/plain_every_pair", LongName(), VX_T("ab"), kPlain, VX_T("c"), true},
    {"long/plain_no_match", LongName(), VX_T("abx.z"), kPlain, VX_T("c"), false},
    {"long/ignore_case_tail", LongName(), VX_T("BX.TXT"), kIgnoreCase, VX_T("y"), true},
    {"long/wild_every_pair", LongName(), VX_T("a?"), kWild, VX_T("c"), true},
    {"long/wild_star_tail", LongName(), VX_T("*x?t*"), kWild, VX_T("y"), true},
};

void CopyName(benchmark::State& state, const BenchCase& c) {
    std::array<vchar, kMaxPath> buffer{};
    for (auto _ : state) {
        CopyText(buffer.data(), buffer.size(), c.oldName.c_str());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

void Replace(benchmark::State& state, const BenchCase& c) {
    std::array<vchar, kMaxPath> buffer{};
    const bool matched = ApplyReplace(buffer.data(), c.oldName.c_str(), c.findText.c_str(),
                                      c.options, c.replacement.c_str());
    if (matched != c.matches) {
        state.SkipWithError(matched ? "matched unexpectedly" : "did not match");
        return;
    }
    for (auto _ : state) {
        const bool result = ApplyReplace(buffer.data(), c.oldName.c_str(), c.findText.c_str(),
                                         c.options, c.replacement.c_str());
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

// The baseline once per distinct name, then every case.
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("CopyName/photo", CopyName, kCases[0]);
    benchmark::RegisterBenchmark("CopyName/report", CopyName, kCases[6]);
    benchmark::RegisterBenchmark("CopyName/long", CopyName, kCases[9]);
    for (const BenchCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("ApplyReplace/") + c.label).c_str(), Replace, c);
    }
    return true;
}();

}  // namespace
