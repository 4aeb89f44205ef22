// The message bus against a plain virtual call, and a count of heap allocations per send.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "frame/Send.h"

// Every heap allocation in this program is counted, so a send that allocates shows up at once.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined malloc above with these frees and warns of a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

struct Listener {
    virtual ~Listener() = default;
    virtual void OnGold(std::span<const MsgArg> objs) = 0;
};

struct Counter final : Listener {
    double sum = 0.0;
    void OnGold(std::span<const MsgArg> objs) override { sum += objs[0].AsDouble(); }
};

void SendAgainstVirtual(benchmark::State& state) {
    Send::ResetInstance();
    const int handlers = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Counter>> receivers;
    for (int i = 0; i < handlers; ++i) {
        receivers.push_back(std::make_unique<Counter>());
        Send::RegisterMsg(SendType::GoldChange,
                          BroadcastCallBack::Bind<&Counter::OnGold>(receivers.back().get()));
    }
    std::vector<Listener*> direct;
    for (auto& r : receivers)
        direct.push_back(r.get());
    benchmark::DoNotOptimize(direct.data());

    double gold = 1.0;
    long sends = 0;
    const long allocationsBefore = g_allocations.load();
    const auto sendStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Send::SendMsg(SendType::GoldChange, {gold});
        ++sends;
    }
    const auto sendEnd = std::chrono::steady_clock::now();
    const long allocations = g_allocations.load() - allocationsBefore;

    // The same deliveries as direct virtual calls with the same payload, for the ratio.
    const MsgArg payload[] = {gold};
    const auto callStart = std::chrono::steady_clock::now();
    for (long i = 0; i < sends; ++i) {
        for (Listener* l : direct)
            l->OnGold(payload);
        benchmark::ClobberMemory();
    }
    const auto callEnd = std::chrono::steady_clock::now();

    const double sendNs = std::chrono::duration<double, std::nano>(sendEnd - sendStart).count() / sends;
    const double callNs = std::chrono::duration<double, std::nano>(callEnd - callStart).count() / sends;
    state.counters["send_ns"] = sendNs;
    state.counters["virtual_ns"] = callNs;
    state.counters["ratio"] = callNs > 0.0 ? sendNs / callNs : 0.0;
    state.counters["allocs_per_send"] = static_cast<double>(allocations) / static_cast<double>(sends);
    if (allocations != 0) state.SkipWithError("a send of a scalar payload allocated");
    for (auto& r : receivers)
        benchmark::DoNotOptimize(r->sum);
    Send::ResetInstance();
}
BENCHMARK(SendAgainstVirtual)->Arg(1)->Arg(10);

// Sending to an id nobody listens to: what every message with no receiver costs.
void SendToNobody(benchmark::State& state) {
    Send::ResetInstance();
    for (auto _ : state)
        Send::SendMsg(SendType::HideIncome, {true});
    Send::ResetInstance();
}
BENCHMARK(SendToNobody);

} // namespace
