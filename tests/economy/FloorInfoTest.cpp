// A floor's numbers (gain, time, prices, steps, prestige) and its unlock, upgrade, prestige and reset.
#include "economy/FloorInfo.h"

#include "EconomyTestSupport.h"
#include "economy/IFloorView.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {

struct FakeView : IFloorView {
    std::vector<std::string> calls;
    void Fresh(int index) override { calls.push_back("Fresh" + std::to_string(index)); }
    void FreshUpgradeUI() override { calls.push_back("FreshUpgradeUI"); }
    void Upgrade() override { calls.push_back("Upgrade"); }
    void FreshAfterPurchase() override { calls.push_back("FreshAfterPurchase"); }
};

struct EventLog : IGameStatsClient, IAttributionClient {
    std::vector<std::string> custom;
    std::vector<std::string> attribution;
    bool SendCustomEvent(std::string_view name) override {
        custom.emplace_back(name);
        return true;
    }
    bool SendEvent(std::string_view name, const std::optional<EventProperties>&) override {
        attribution.emplace_back(name);
        return true;
    }
};

class FloorInfoTest : public EconomyTest {
protected:
    // Saved levels as a returning player has them, then the launch.
    static void LaunchWithLevels(std::initializer_list<std::pair<int, int>> floorLevels) {
        for (const auto& [floor, level] : floorLevels) {
            const int world = RefFloor::cacheMap.Find(floor)->WorldID;
            LocalSave::SetInt("World_" + std::to_string(world) + "Floor_" + std::to_string(floor) + "Level",
                              level);
        }
        Launch();
    }
};

TEST_F(FloorInfoTest, FloorThreeAtLevelOneMakes2000PerCycleEvery3Point6Seconds) {
    LaunchWithLevels({{1, 1}, {2, 1}, {3, 1}});
    FloorInfo& floor = Floor(3);
    EXPECT_EQ(floor.gain, 2000.0);
    EXPECT_FLOAT_EQ(floor.productTime, 3.6363637f);
    EXPECT_NEAR(floor.GetPerSecondIncome(), 550.0, 1e-3);
    EXPECT_EQ(floor.GetSpeed(), 0.55f);
    // Level 2 reads its own speed row (0.6): gain 10^2 x 17 x 2, time 2 / 0.6.
    floor.Upgrade();
    EXPECT_EQ(floor.gain, 3400.0);
    EXPECT_FLOAT_EQ(floor.productTime, 2.0f / 0.6f);
}

TEST_F(FloorInfoTest, ShowStepsAndStepProgressFollowTheLevel) {
    Launch();
    FloorInfo& floor = Floor(1);
    const std::pair<int, int> steps[] = {{0, 0}, {4, 1}, {5, 2}, {14, 3}, {15, 4}, {24, 4}, {25, 5}};
    for (const auto& [level, step] : steps) {
        floor.SetLevel(level);
        EXPECT_EQ(floor.GetShowStep(), step) << "level " << level;
    }
    const std::pair<int, float> progress[] = {{4, 0.8f}, {5, 0.0f}, {15, 0.0f}, {20, 0.5f}, {25, 1.0f}};
    for (const auto& [level, expected] : progress) {
        floor.SetLevel(level);
        EXPECT_FLOAT_EQ(floor.GetStepProgress(), expected) << "level " << level;
    }
}

TEST_F(FloorInfoTest, UnlockAndUpgradePrices) {
    LaunchWithLevels({{1, 1}, {3, 1}});
    // Unlock: 10^(id+1) x 2 x (3 x rate of the previous floor + 1); the very first floor is free, and the
    // first floor of a later world is priced from the last floor of the world before.
    EXPECT_EQ(Floor(1).GetUnlockCost(), 0.0);
    EXPECT_EQ(Floor(2).GetUnlockCost(), 8000.0);
    EXPECT_EQ(Floor(3).GetUnlockCost(), 140000.0);
    EXPECT_EQ(Floor(4).GetUnlockCost(), 2000000.0);
    EXPECT_EQ(World().GetWorldInfoFromID(1001)->GetUnlockWorldPrice(), 2000000.0);
    // Upgrade: 10^id x 4 x rate x 3 x level; nothing at level 0, still priced at the top level.
    EXPECT_EQ(Floor(2).GetUpgradeCost(), 0.0);
    EXPECT_EQ(Floor(3).GetUpgradeCost(), 36000.0);
    Floor(3).SetLevel(25);
    EXPECT_EQ(Floor(3).GetUpgradeCost(), 900000.0);

    Currency().SetGold(899999.0);
    EXPECT_FALSE(Floor(3).CanUpgrade());
    Currency().SetGold(900000.0);
    EXPECT_TRUE(Floor(3).CanUpgrade());
}

TEST_F(FloorInfoTest, PrestigeRestartsAtLevelOneWithFourTimesGainAndPrice) {
    LaunchWithLevels({{1, 1}, {2, 1}, {3, 25}});
    FloorInfo& floor = Floor(3);
    const double gainAtOne = 2000.0;
    const double priceAtOne = 36000.0;
    EXPECT_TRUE(floor.IsLevelMax());
    EXPECT_FALSE(floor.IsPrestigeMax());

    MsgRecorder messages({SendType::FreshPerIncome, SendType::ShowRate});
    floor.PrestigeUpgrade();
    EXPECT_EQ(floor.Level(), 1);
    EXPECT_EQ(floor.PrestigeLv(), 1);
    EXPECT_EQ(floor.state, FloorState::Unlock);
    EXPECT_EQ(floor.gain, gainAtOne * 4);
    EXPECT_EQ(floor.GetUpgradeCost(), priceAtOne * 4);
    EXPECT_EQ(floor.GetUnlockCost(), 140000.0); // the unlock price ignores prestige
    EXPECT_EQ(LocalSave::GetInt(floor.PrestigeKey()), 1);
    EXPECT_EQ(LocalSave::GetInt(floor.LevelKey()), 1);
    EXPECT_EQ(messages.Count(SendType::FreshPerIncome), 1u);

    floor.Upgrade(); // no rating prompt once the floor has prestiged
    EXPECT_EQ(messages.Count(SendType::ShowRate), 0u);

    // A floor at position n prestiges n times; 4^lv is the multiplier.
    FloorInfo& second = Floor(2);
    second.SetLevel(25);
    second.SetPrestigeLv(1);
    EXPECT_FALSE(second.IsPrestigeMax());
    second.SetPrestigeLv(2);
    EXPECT_TRUE(second.IsPrestigeMax());
    EXPECT_EQ(second.GetPrestigeProfit(0), 16.0);
    EXPECT_EQ(second.GetPrestigeProfit(3), 64.0);
}

TEST_F(FloorInfoTest, SavedLevelsOutsideTheRangeAreClampedAndWrittenBack) {
    LaunchWithLevels({{1, 40}, {2, -3}});
    EXPECT_EQ(Floor(1).Level(), 25);
    EXPECT_EQ(LocalSave::GetInt(Floor(1).LevelKey()), 25);
    EXPECT_EQ(Floor(2).Level(), 0);
    EXPECT_EQ(LocalSave::GetInt(Floor(2).LevelKey()), 0);
    // A floor never saved gets its level key written as 0 at once.
    EXPECT_TRUE(LocalSave::HasKey("World_1000Floor_3Level"));
    EXPECT_EQ(Floor(1).LevelKey(), "World_1000Floor_1Level");
    EXPECT_EQ(Floor(1).PrestigeKey(), "World_1000Floor_1FLOOR_PRESTIGE_LEVEL");
}

// The paid star step as a launch reads it: a save from before it was kept counts its steps as paid,
// a damaged one is held to the level's step, and each step above it is taken once.
TEST_F(FloorInfoTest, ThePaidStarStepIsReadBackAndEachNewStepIsTakenOnce) {
    struct Case {
        int level;
        int saved; // -1: no key
        int read;
    };
    for (const Case c : {Case{20, -1, 4}, Case{20, 2, 2}, Case{3, 9, 1}, Case{0, -1, 0}, Case{7, -5, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", saved " << c.saved);
        ResetManagers();
        LocalSave::DeleteAll();
        LocalSave::SetInt("World_1000Floor_1Level", c.level);
        if (c.saved != -1) LocalSave::SetInt("World_1000Floor_1StarStep", c.saved);
        Launch();
        FloorInfo& floor = Floor(1);
        EXPECT_EQ(floor.StarStep(), c.read);
        EXPECT_EQ(LocalSave::GetInt(floor.StarStepKey(), -1), c.read);
        EXPECT_EQ(floor.TakeNewStar(), c.read < floor.GetShowStep());
        EXPECT_FALSE(floor.TakeNewStar());
        EXPECT_EQ(floor.StarStep(), floor.GetShowStep());
    }
    // A level that falls takes the paid step with it, so the steps pay again.
    FloorInfo& floor = Floor(1);
    floor.SetLevel(20);
    floor.TakeNewStar();
    floor.SetLevel(1);
    EXPECT_EQ(floor.StarStep(), 1);
    floor.SetLevel(5);
    EXPECT_TRUE(floor.TakeNewStar());
}

TEST_F(FloorInfoTest, UpgradeAtTheTopStaysButStillRefreshesAndAnnounces) {
    LaunchWithLevels({{1, 25}});
    FakeView view;
    Floor(1).SetFloorView(&view);
    MsgRecorder messages({SendType::FreshPerIncome, SendType::ShowRate});
    Floor(1).Upgrade();
    Floor(1).SetFloorView(nullptr);
    EXPECT_EQ(Floor(1).Level(), 25);
    EXPECT_EQ(messages.Count(SendType::FreshPerIncome), 1u);
    ASSERT_EQ(messages.Count(SendType::ShowRate), 1u);
    EXPECT_EQ(messages.Of(SendType::ShowRate)[0].args.at(0).AsInt(), 1);
    EXPECT_EQ(messages.Of(SendType::ShowRate)[0].args.at(1).AsInt(), 25);
    EXPECT_EQ(view.calls, std::vector<std::string>{"Upgrade"});
}

TEST_F(FloorInfoTest, UnlockingTheFirstFloorIsFreeOfAdsAndAnnounced) {
    EventLog events;
    SDKBundle::SetGameStatsClient(&events);
    SDKBundle::SetAttributionClient(&events);
    int scheduled = 0;
    EconomyHooks::delayCallBack = [&](std::function<void()>, float) { ++scheduled; };
    Launch();
    FakeView view;
    Floor(1).SetFloorView(&view);
    MsgRecorder messages({SendType::OnFloorUnlock, SendType::FreshFloorState});

    Floor(1).OnUnlockFinish();
    Floor(1).SetFloorView(nullptr);

    EXPECT_EQ(Floor(1).Level(), 1);
    EXPECT_EQ(Floor(1).state, FloorState::Unlock);
    ASSERT_EQ(messages.Count(SendType::OnFloorUnlock), 1u);
    EXPECT_EQ(messages.Of(SendType::OnFloorUnlock)[0].args.at(0).AsInt(), 1);
    // The world manager hears the unlock and makes the next floor unlockable at once.
    EXPECT_EQ(Floor(2).state, FloorState::CanUnlock);
    ASSERT_EQ(messages.Count(SendType::FreshFloorState), 1u);
    EXPECT_EQ(messages.Of(SendType::FreshFloorState)[0].args.at(0).AsInt(), 2);
    EXPECT_EQ(scheduled, 0);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Upgrade", "Fresh0", "FreshUpgradeUI"}));
    EXPECT_EQ(events.custom, std::vector<std::string>{"production:1000:1"});
    EXPECT_EQ(events.attribution, (std::vector<std::string>{"level_Total_Count", "Floor_Unlock"}));
}

TEST_F(FloorInfoTest, LaterUnlocksScheduleAnInterstitialAfterTheCameraOrHalfASecond) {
    EventLog events;
    SDKBundle::SetAttributionClient(&events);
    std::vector<float> delays;
    EconomyHooks::delayCallBack = [&](std::function<void()>, float delay) { delays.push_back(delay); };
    EconomyHooks::cameraAimTime = [] { return 1.25f; };
    int pushes = 0;
    EconomyHooks::addNotAdsPush = [&] { ++pushes; };
    LaunchWithLevels({{1, 1}, {2, 1}, {4, 1}, {5, 1}});

    Floor(3).OnUnlockFinish(); // MoveDown: waits for the camera
    Floor(6).OnUnlockFinish(); // FX: half a second
    EXPECT_EQ(delays, (std::vector<float>{1.25f, 0.5f}));
    // Rates 3, 5 and 7 send their own attribution event.
    EXPECT_EQ(events.attribution,
              (std::vector<std::string>{"level_Total_Count", "Floor_Unlock", "Floor_Unlock_3",
                                        "level_Total_Count", "Floor_Unlock"}));
    // A pending no-ads offer for floors from position 3, and for any floor beyond the first world.
    EXPECT_EQ(pushes, 2);
}

TEST_F(FloorInfoTest, FloorNumberInsideTheWorldCountsFromTheWorldsOffset) {
    Launch();
    EXPECT_EQ(Floor(3).GetFloorID(), 3);
    EXPECT_EQ(Floor(4).GetFloorID(), 1);
    // Twice the offset of world 1001 (3): the last floor is number 3, not 0.
    EXPECT_EQ(Floor(6).GetFloorID(), 3);
    EXPECT_EQ(Floor(7).GetFloorID(), 1);
}

TEST_F(FloorInfoTest, ResetLocksTheFloorAtLevelZeroWithoutPrestige) {
    LaunchWithLevels({{1, 12}});
    Floor(1).SetPrestigeLv(2);
    Floor(1).Reset();
    EXPECT_EQ(Floor(1).Level(), 0);
    EXPECT_EQ(Floor(1).PrestigeLv(), 0);
    EXPECT_EQ(Floor(1).state, FloorState::Lock);
    EXPECT_EQ(Floor(1).gain, 0.0);
    EXPECT_EQ(Floor(1).CurStepLevel, 1);
    EXPECT_EQ(LocalSave::GetInt(Floor(1).PrestigeKey(), -1), 0);
}
} // namespace
