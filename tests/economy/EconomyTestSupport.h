// Shared set-up of the economy tests: a memory-only store, the small fixture tables, fresh managers.
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/D2TableMgr.h"
#include "data/RefAction.h"
#include "data/RefFloor.h"
#include "data/RefProduct.h"
#include "data/RefWorld.h"
#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/OfflineMgr.h"
#include "economy/RateMgr.h"
#include "economy/ResetWorldMger.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"
#include "frame/SingletonRegistry.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/GameReset.h"
#include "support/MsgRecorder.h"

namespace economy_test {

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(REELSTACK_FIXTURE_DIR) + "/economy/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename V> void LoadFixture(OrderedMap<int, V>& cache, const std::string& table) {
    cache.Clear();
    D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTableByText(table, ReadFixture(table + ".txt"), 2, 3));
}

inline void ClearTables() {
    RefFloor::cacheMap.Clear();
    RefProduct::cacheMap.Clear();
    RefWorld::cacheMap.Clear();
    RefAction::cacheMap.Clear();
}

// A store build's rating service, counting the review prompts asked for.
struct StoreReview : IReviewService {
    int reviews = 0;
    bool CanReview() const override { return true; }
    void RequestReview() override { ++reviews; }
};

// A fixed wall clock the tests move by hand.
inline std::int64_t g_nowSeconds = 1'700'000'000;
inline std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(g_nowSeconds));
}

// An empty memory-only store, the fixture tables and managers never initialised; Stop puts every global
// it touched back.
class EconomySandbox {
public:
    void Start() {
        m_oldStore = PrefStore::Install(PrefStore::CreateInMemory());
        LogCapture quiet; // the loaders' "LoadTable" lines
        LoadFixture(RefFloor::cacheMap, "floor");
        LoadFixture(RefProduct::cacheMap, "product");
        LoadFixture(RefWorld::cacheMap, "world");
        LoadFixture(RefAction::cacheMap, "action");
        g_nowSeconds = 1'700'000'000;
        TimeMgr::SetClockSource(&FixedNow);
    }
    void Stop() {
        test_support::ResetGame();
        PrefStore::Install(std::move(m_oldStore));
    }

    // Managers as a fresh process has them (a "restart" keeps the store).
    static void ResetManagers() { SingletonRegistry::ResetAll(); }

    // The economy's share of the start-up order.
    static void Launch() {
        CurrencyMgr::Instance().Init();
        WorldMgr::Instance().Init();
        ActionMgr::Instance().DicInit();
        ActionMgr::Instance().InitMsg();
        OfflineMgr::Instance().Init();
        RateMgr::Instance().Init();
        ResetWorldMger::Instance().Init();
    }

private:
    std::unique_ptr<PrefStore> m_oldStore;
};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override { m_sandbox.Start(); }
    void TearDown() override { m_sandbox.Stop(); }

    static void ResetManagers() { EconomySandbox::ResetManagers(); }
    static void Launch() { EconomySandbox::Launch(); }

    static WorldMgr& World() { return WorldMgr::Instance(); }
    static CurrencyMgr& Currency() { return CurrencyMgr::Instance(); }
    static FloorInfo& Floor(int id) {
        FloorInfo* floor = nullptr;
        for (const auto& [worldID, world] : WorldMgr::Instance().WorldDic()) {
            if ((floor = world->GetFloor(id)) != nullptr) break;
        }
        EXPECT_NE(floor, nullptr) << "no floor " << id;
        return *floor;
    }

private:
    EconomySandbox m_sandbox;
};

} // namespace economy_test
