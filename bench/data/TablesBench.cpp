// How long the start-up table load takes: the twelve shipped tables end to end (file reads included),
// the parse of the largest text alone, and one text lookup.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/D2TableMgr.h"
#include "data/RefDataMgr.h"
#include "data/RefLanguage.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

// The shipped tables when they are there, else the hand-made test tables (reported in the label).
const char* UseTables() {
    static const char* source = [] {
        Log::SetEcho(Log::Echo::Quiet);
        if (Resources::Find("refdata/floor", {".txt"})) return "assets";
        Resources::SetRoot(std::filesystem::path(REELSTACK_FIXTURE_DIR) / "tables" / "small");
        return "test fixtures";
    }();
    return source;
}

void BM_InitBasic(benchmark::State& state) {
    state.SetLabel(UseTables());
    for (auto _ : state) {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        benchmark::ClobberMemory();
    }
    state.counters["language_rows"] = static_cast<double>(RefLanguage::cacheMap.size());
}
BENCHMARK(BM_InitBasic)->Unit(benchmark::kMillisecond);

void BM_ParseLanguageText(benchmark::State& state) {
    state.SetLabel(UseTables());
    const std::string text = Resources::LoadText("refdata/language").value_or(std::string());
    for (auto _ : state) {
        ParsedTable table = D2TableMgr::LoadTableByText("language", text, 2, 3);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguageText)->Unit(benchmark::kMicrosecond);

// A language table of N rows and all fifteen columns, parsed and loaded: how the load grows with the text.
void BM_LoadLanguageRows(benchmark::State& state) {
    Log::SetEcho(Log::Echo::Quiet);
    std::string text = "key\tzh\nKey\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n";
    for (int64_t row = 0; row < state.range(0); ++row) {
        text += "Upgrade the floor number " + std::to_string(row);
        for (int column = 0; column < 14; ++column)
            text += "\tUne traduction assez longue " + std::to_string(row);
        text += "\n";
    }
    for (auto _ : state) {
        RefLanguage::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", text, 2, 3));
        benchmark::DoNotOptimize(RefLanguage::cacheMap.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    RefLanguage::cacheMap.Clear();
}
BENCHMARK(BM_LoadLanguageRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetValue(benchmark::State& state) {
    state.SetLabel(UseTables());
    RefDataMgr::ClearAll();
    RefDataMgr::Instance().InitBasic();
    const std::string key = RefLanguage::cacheMap.empty() ? "Collect" : RefLanguage::cacheMap.At(0).first;
    for (auto _ : state)
        benchmark::DoNotOptimize(RefLanguage::GetValue(key));
}
BENCHMARK(BM_GetValue);

} // namespace
