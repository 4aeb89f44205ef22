// The big-number text every money display shows, once per refresh of every price and balance.
#include <benchmark/benchmark.h>

#include <array>

#include "data/RefUnits.h"
#include "frame/ToolMgr.h"

namespace {

// Fills the shared unit table by hand, keys 0 to 7 for K to ad, so the bench needs no table files.
void FillUnits() {
    RefUnits::cacheMap.Clear();
    const char* parts[] = {"K", "M", "B", "T", "aa", "ab", "ac", "ad"};
    for (int key = 0; key < 8; ++key) {
        RefUnits row;
        row.UnitsID = key;
        row.Part = parts[key];
        RefUnits::cacheMap.Set(key, row);
    }
}

void ACNum(benchmark::State& state) {
    FillUnits();
    const std::array<double, 8> amounts = {0.0, 999.6, 1500.0, 12340.0, 123456.0, 2.5e6, 7.77e12, 3.3e18};
    ToolMgr& tools = ToolMgr::Instance();
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 7 cycles through the eight amounts, index 8 wrapping to 0; it works because
        // the array's size is a power of two.
        std::string text = tools.ACNum(amounts[i++ & 7]);
        benchmark::DoNotOptimize(text);
    }
    RefUnits::cacheMap.Clear();
}
BENCHMARK(ACNum);

} // namespace
