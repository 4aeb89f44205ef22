// The analytics clients: what one Send costs the game thread, the events per second the HTTP sink
// posts to a local server, and the memory 10,000 events hold while their service is down.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "platform/services/AnalyticsService.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace {

// An ad impression as the primary service gets it: six parameters.
AnalyticsEvent Impression(int n) {
    AnalyticsEvent event;
    event.name = "ad_impression";
    event.parameters = {{"ad_platform", std::string("HouseAds")},
                        {"ad_source", std::string("HouseAds")},
                        {"ad_unit_name", std::string("house-rewarded")},
                        {"ad_format", std::string("REWARDED")},
                        {"value", 0.012 + n * 1e-6},
                        {"currency", std::string("USD")}};
    return event;
}

AnalyticsEvent Custom(int n) {
    AnalyticsEvent event;
    event.name = "Production:1001:" + std::to_string(n % 50);
    return event;
}

std::unique_ptr<AnalyticsService> Ready(AnalyticsServiceSettings settings, const std::filesystem::path& dir) {
    auto service = std::make_unique<AnalyticsService>(std::move(settings), dir);
    service->Start();
    service->Tick(0.0f);
    return service;
}

// Game thread only: the copy into the queue. The file is written on the client's thread meanwhile.
void BM_SendToTheFileSink(benchmark::State& state) {
    TempDir dir;
    AnalyticsServiceSettings settings;
    settings.name = "primary";
    settings.queueLimit = 1 << 20;
    auto service = Ready(settings, dir.Path());
    int n = 0;
    for (auto _ : state) {
        const bool taken = service->Send(state.range(0) == 0 ? Custom(n) : Impression(n));
        benchmark::DoNotOptimize(taken);
        if (++n % 4096 == 0) {
            state.PauseTiming();
            service->Flush(10.0);
            state.ResumeTiming();
        }
    }
    service->Flush(10.0);
    state.SetLabel(state.range(0) == 0 ? "custom event" : "ad impression, 6 parameters");
}
BENCHMARK(BM_SendToTheFileSink)->Arg(0)->Arg(1);

// Events a second from Send to the server's 200, in batches of the given size; the clock on the wall,
// since the work is on the client's thread and the server's.
void BM_HttpSinkSustained(benchmark::State& state) {
    TestHttpServer server;
    TempDir dir;
    AnalyticsServiceSettings settings;
    settings.name = "gamestats";
    settings.endpoint = server.Url();
    settings.batchSize = static_cast<std::size_t>(state.range(0));
    settings.queueLimit = 1 << 20;
    auto service = Ready(settings, dir.Path());
    constexpr int kEvents = 5000;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            service->Send(Impression(n++));
        if (!service->Flush(60.0)) state.SkipWithError("the server did not take everything");
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.counters["requests"] = static_cast<double>(server.RequestCount());
}
BENCHMARK(BM_HttpSinkSustained)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 10,000 events waiting for a server that fails every request: heap held by the queue.
void BM_QueuedWhileDown(benchmark::State& state) {
    TestHttpServer server;
    server.SetAnswers([](std::size_t) { return TestHttpServer::Answer::Fail; });
    TempDir dir;
    double bytes = 0.0;
    for (auto _ : state) {
        AnalyticsServiceSettings settings;
        settings.name = "gamestats";
        settings.endpoint = server.Url();
        settings.queueLimit = 10000;
        settings.retryFirstSeconds = 5.0f;
        auto service = Ready(settings, dir.Path());
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 10000; ++i)
            service->Send(state.range(0) == 0 ? Custom(i) : Impression(i));
        const std::size_t after = mallinfo2().uordblks;
        bytes = static_cast<double>(after) - static_cast<double>(before);
        if (service->Counters().queued != 10000) state.SkipWithError("not all 10,000 queued");
    }
    state.counters["heapMB"] = bytes / (1024.0 * 1024.0);
    state.counters["bytesPerEvent"] = bytes / 10000.0;
    state.SetLabel(state.range(0) == 0 ? "custom events" : "ad impressions, 6 parameters");
}
BENCHMARK(BM_QueuedWhileDown)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
