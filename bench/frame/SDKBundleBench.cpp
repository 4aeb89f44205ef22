// One custom event through the facade on the game thread: queued before the services start, and handed
// to the game-statistics client (whose own thread writes the file) once it is up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "frame/SDKBundle.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AnalyticsManager.h"

using KXGames::Bundles::Internal::AnalyticsManager;
using KXGames::Bundles::Internal::AnalyticsSetup;

namespace {

std::filesystem::path BenchDir() {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("reelstack-bench-sdk-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The facade's own queue: the services have not started (consent not settled yet).
void TrackCustomEventBeforeTheServicesStart(benchmark::State& state) {
    AnalyticsManager::ResetForTests();
    for (auto _ : state) {
        SDKBundle::TrackCustomEvent("ChestOpen", {"3"});
        if (SDKBundle::PendingCustomEvents() >= 100000) {
            state.PauseTiming();
            SDKBundle::ResetForTests();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    AnalyticsManager::ResetForTests();
}
BENCHMARK(TrackCustomEventBeforeTheServicesStart);

// The game-statistics client is ready and writes analytics/gamestats.jsonl on its own thread. Every 1000
// events the clock stops while the writer catches up (a game sends a handful a minute, never enough to
// fill the client's queue); the slowest single call is reported beside the mean.
void TrackCustomEventToTheFile(benchmark::State& state) {
    Log::SetEcho(Log::Echo::Quiet);
    const std::filesystem::path dir = BenchDir();
    std::unique_ptr<PrefStore> saved = PrefStore::Install(PrefStore::CreateInMemory());
    AnalyticsManager::ResetForTests();
    AnalyticsSetup setup = AnalyticsSetup::Default(dir);
    for (auto& s : setup.services)
        s.readyDelaySeconds = 0.0f;
    AnalyticsManager::Configure(std::move(setup));
    AnalyticsManager::Initialize();
    for (int i = 0; i < 5; ++i)
        AnalyticsManager::Update(0.1f);
    double worst = 0.0;
    long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SDKBundle::TrackCustomEvent("ChestOpen", {"3"});
        worst = std::max(
            worst, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        if (++n % 1000 == 0) {
            state.PauseTiming();
            AnalyticsManager::Flush(5.0);
            AnalyticsManager::Update(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["worst_ns"] = worst;
    state.counters["waiting_in_facade"] = static_cast<double>(SDKBundle::PendingCustomEvents());
    AnalyticsManager::ResetForTests();
    PrefStore::Install(std::move(saved));
    Engine::Instance().Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(TrackCustomEventToTheFile);

} // namespace
