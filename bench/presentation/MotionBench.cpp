// Motion benches: a frame of 200 pooled coin flights, starting 200 flights at once, and a frame of 50 agents
// steering.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "economy/WorldMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "presentation/BezierMgr.h"
#include "presentation/InstantiateMgr.h"

// Counts heap allocations so the frame benches can report how many a steady frame makes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Times coin flights, pool round trips and steering agents on the engine's process-wide managers,
// with no window. The replaced global new feeds one counter; a bench reads it after its warm-up
// and again after the timed loop, and reports the difference per iteration. Since managers and
// engine outlive a bench, each bench resets what it uses on entry and on leaving, so that no bill,
// flight or agent carries over into the next.
std::atomic<long> g_allocations{0};
}
// malloc(0) may return null, which would be taken for exhausted memory, so an empty request asks
// for one byte. Relaxed order is enough because the counter guards no other data.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// Memory from the new above comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The managers are reset before the engine because they work on its objects. The Money template is
// registered after the engine's reset and before Init, so the pool has a source to build bills
// from.
void Fresh() {
    InstantiateMgr::ResetInstance();
    BezierMgr::ResetInstance();
    Engine::Instance().Reset();
    TemplateLibrary::Instance().AddSource("Prefab/Money/Money",
                                          R"({"name": "Money", "children": [{"name": "Trail"}]})");
    InstantiateMgr::Instance().Init();
}

// A bill that lands goes back to the pool and the next one leaves, so 200 are always in the air.
struct Flights {
    // Also the slot number of the next launch: the first landing makes it 1 and relaunches from
    // slot 1.
    int landed = 0;
    void Launch(int slot) {
        // Slots wrap at 200, so landing 205 reuses the start and timing of slot 5.
        const int i = slot % 200;
        GameObject* bill = InstantiateMgr::Instance().GetFromObjectPool("Money", "Money");
        bill->GetTransform()->SetPosition({static_cast<float>(i % 20) * 0.1f, 0.0f, 0.0f});
        bill->SetActive(true);
        // The fourth argument runs from 0.5 for slot 0 to 0.898 for slot 199, so the flights are
        // not all alike. The callback keeps a pointer to this object, which must therefore outlive
        // its flights.
        BezierMgr::Instance().AddFollow(bill->GetTransform(), {0.0f, 3.0f, 1.0f}, 0.8f,
                                        0.5f + 0.002f * static_cast<float>(i), [this, bill] {
                                            // The bill goes back before the next launch, so the
                                            // pool can hand out the same one instead of making
                                            // another.
                                            InstantiateMgr::Instance().RecoveryObject(bill);
                                            ++landed;
                                            Launch(landed);
                                        });
    }
};

void BM_CoinFlightsFrame(benchmark::State& state) {
    Fresh();
    Flights flights;
    for (int i = 0; i < 200; ++i)
        flights.Launch(i);
    // Two seconds of simulated flight before the count starts, long enough for the pool and the
    // lists to settle.
    for (int i = 0; i < 120; ++i)
        BezierMgr::Instance().Step(kDt);
    const long before = g_allocations.load();
    for (auto _ : state)
        BezierMgr::Instance().Step(kDt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    // Landings are counted from the warm-up on, so its 120 steps join the divisor: 1,000 timed
    // frames divide by 1,120.
    state.counters["landed_per_frame"] =
        static_cast<double>(flights.landed) / static_cast<double>(state.iterations() + 120);
    state.SetItemsProcessed(state.iterations() * 200);
    // Drops the flights whose callbacks point at the local Flights object before it goes out of
    // scope.
    BezierMgr::Instance().Clear();
    Fresh();
}
BENCHMARK(BM_CoinFlightsFrame);

// One bill out of the pool, shown, and back.
void BM_PoolRoundTrip(benchmark::State& state) {
    Fresh();
    // One trip ahead of the count, so that making the first bill is not charged to the loop.
    InstantiateMgr::Instance().RecoveryObject(InstantiateMgr::Instance().GetFromObjectPool("Money", "Money"));
    const long before = g_allocations.load();
    for (auto _ : state) {
        GameObject* bill = InstantiateMgr::Instance().GetFromObjectPool("Money", "Money");
        bill->SetActive(true);
        InstantiateMgr::Instance().RecoveryObject(bill);
    }
    state.counters["allocs_per_trip"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    Fresh();
}
BENCHMARK(BM_PoolRoundTrip);

// 200 bills taken from the pool and sent off in one frame, then all brought back.
void BM_Start200Flights(benchmark::State& state) {
    Fresh();
    std::vector<GameObject*> bills;
    // All 200 are taken before one is returned; returning each at once would let the pool serve a
    // single bill over and over. It also sizes the vector, which the timed loop then only
    // overwrites.
    for (int i = 0; i < 200; ++i)
        bills.push_back(InstantiateMgr::Instance().GetFromObjectPool("Money", "Money"));
    for (GameObject* b : bills)
        InstantiateMgr::Instance().RecoveryObject(b);
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            GameObject* bill = InstantiateMgr::Instance().GetFromObjectPool("Money", "Money");
            bills[static_cast<std::size_t>(i)] = bill;
            bill->SetActive(true);
            BezierMgr::Instance().AddFollow(bill->GetTransform(), {1.0f, 2.0f, 3.0f}, 0.5f, 1.0f, nullptr);
        }
        // Nothing steps these flights, so none lands by itself. They are cleared before their
        // bills return, leaving no flight that still moves a pooled bill.
        BezierMgr::Instance().Clear();
        for (GameObject* b : bills)
            InstantiateMgr::Instance().RecoveryObject(b);
    }
    state.counters["allocs_per_batch"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 200);
    Fresh();
}
BENCHMARK(BM_Start200Flights);

// 50 customers walking between the rows of a theatre of 24 seats; each one that arrives sets off again.
void BM_AgentsSteeringFrame(benchmark::State& state) {
    Engine::Instance().Reset();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            GameObject* seat = GameObject::Create("Seat");
            // Columns stand at x from -5 to 5 and rows at z from -3 to 3, two units apart, inside
            // the corner spots the agents walk between.
            seat->GetTransform()->SetPosition(
                {-5.0f + 2.0f * static_cast<float>(col), 0.0f, -3.0f + 2.0f * static_cast<float>(row)});
            seat->AddComponent<NavMeshObstacle>()->SetSize({1.2f, 1.0f, 0.6f});
        }
    std::vector<NavMeshAgent*> agents;
    const Vector3 spots[4] = {{-7, 0, -6}, {7, 0, 6}, {7, 0, -6}, {-7, 0, 6}};
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Customer");
        // Agents sharing a corner are spread along x: agent 49 takes corner 1 and a shift of 12
        // times 0.1, so it starts at x 8.2.
        go->GetTransform()->SetPosition(spots[i % 4] + Vector3{0.1f * static_cast<float>(i / 4), 0.0f, 0.0f});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(1.6f);
        a->SetRadius(0.25f);
        agents.push_back(a);
    }
    Engine::Instance().Step(kDt);
    int next = 0;
    int replans = 0;
    // One counter deals the corners out to whichever agent asks next, not per agent. If all 50 ask
    // in one pass it ends at 50, and the next one gets corner 2.
    auto frame = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->HasPath() || agents[i]->HasArrived()) {
                agents[i]->SetDestination(spots[static_cast<std::size_t>(next++ % 4)]);
                ++replans;
            }
        Engine::Instance().Step(kDt);
    };
    for (int i = 0; i < 120; ++i)
        frame();
    // The warm-up's plans are dropped, so plans_per_frame covers the timed frames alone.
    replans = 0;
    const long before = g_allocations.load();
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["plans_per_frame"] =
        static_cast<double>(replans) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 50);
    // The agents vector holds plain pointers to engine objects and must not be used after this.
    Engine::Instance().Reset();
}
BENCHMARK(BM_AgentsSteeringFrame);

} // namespace
