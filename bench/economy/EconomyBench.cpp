// One frame of the world manager's step with a full world and every boost running; the balance bot's pace.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "data/RefFloor.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "tools/balance/BalanceBot.h"

namespace {

bool Tables() {
    static const bool loaded = [] {
        Log::SetEcho(Log::Echo::Quiet);
        return BalanceBot::LoadTables();
    }();
    return loaded;
}

void StartEveryBoost() {
    WorldMgr& worlds = WorldMgr::Instance();
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::Boost});
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::AutoCollect});
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::IncomeReward, 600.0f});
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::RichMan, 600.0f});
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 600.0f});
    worlds.ClickBoost = true; // with the speed boost on it cannot be started by message
    worlds.clickTime = 1e9f;
}

// World 1000 with all nine floors at level 25, 60 frames a second.
void BM_WorldMgrStepFullWorldAllBoosts(benchmark::State& state) {
    if (!Tables()) {
        state.SkipWithError("tables missing");
        return;
    }
    std::unique_ptr<PrefStore> old = PrefStore::Install(PrefStore::CreateInMemory());
    for (const auto& [id, row] : RefFloor::cacheMap) {
        if (row.WorldID == 1000) LocalSave::SetInt("World_1000Floor_" + std::to_string(id) + "Level", 25);
    }
    CurrencyMgr::Instance().Init();
    WorldMgr::Instance().Init();
    StartEveryBoost();
    WorldMgr& worlds = WorldMgr::Instance();
    const float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        worlds.Step(dt);
        // Every boost keeps running: the ten-minute ones are restarted well before they end.
        if (++frame == 30000) {
            frame = 0;
            StartEveryBoost();
        }
    }
    state.counters["floors"] = static_cast<double>(worlds.GetUnlockFloorNum());
    WorldMgr::ResetInstance();
    CurrencyMgr::ResetInstance();
    Send::ResetInstance();
    PrefStore::Install(std::move(old));
}
BENCHMARK(BM_WorldMgrStepFullWorldAllBoosts);

// Simulated hours of the balance bot per real second, for each profile.
void BM_BalanceSimulatedHours(benchmark::State& state) {
    if (!Tables()) {
        state.SkipWithError("tables missing");
        return;
    }
    BalanceOptions options;
    options.profile = state.range(0) == 0 ? "none" : "boost";
    options.hours = 2.0;
    double simulated = 0.0;
    for (auto _ : state) {
        const BalanceResult result = BalanceBot::Run(options);
        simulated += result.simulatedSeconds / 3600.0;
        benchmark::DoNotOptimize(result.frames);
    }
    state.counters["simulated_hours_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel(options.profile);
}
BENCHMARK(BM_BalanceSimulatedHours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
