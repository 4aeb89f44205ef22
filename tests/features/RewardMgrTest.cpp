// Tests of the online chests: their minute marks, the UTC day, paying once, a clock set back, a damaged
// save, and the chest button and a claim in the booted game.
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/D2TableMgr.h"
#include "data/RefRewardTime.h"
#include "economy/EconomyTestSupport.h"
#include "features/RewardMgr.h"
#include "frame/LocalSave.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PrefStore.h"
#include "support/MsgRecorder.h"
#include "support/TestGame.h"
#include "ui/WindowMgr.h"

namespace {

using economy_test::EconomyTest;
using economy_test::g_nowSeconds;

constexpr std::int64_t kDay = 86400;

class RewardTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        std::ifstream in(std::string(REELSTACK_SOURCE_DIR) + "/assets/refdata/rewardtime.txt");
        std::stringstream text;
        text << in.rdbuf();
        LogCapture quiet;
        D2TableMgr::LoadByTable(RefRewardTime::cacheMap,
                                D2TableMgr::LoadTableByText("rewardtime", text.str(), 2, 3));
        ASSERT_EQ(RefRewardTime::cacheMap.size(), 6u);
        // Noon, so that an hour either way stays on the same UTC day.
        g_nowSeconds = (g_nowSeconds / kDay) * kDay + kDay / 2;
        Start();
    }
    void TearDown() override {
        RefRewardTime::cacheMap.Clear();
        EconomyTest::TearDown();
    }

    // A fresh process on the same save, with the first floor running.
    static RewardMgr& Start() {
        ResetManagers();
        Launch();
        if (World().GetUnlockFloorNum() == 0) World().GetCurrentWorldInfo()->GetFloor(1)->OnUnlockFinish();
        RewardMgr::Instance().Init();
        return RewardMgr::Instance();
    }
    // Quits as the player would, and starts again after `away` seconds of wall clock.
    static RewardMgr& Restart(std::int64_t away) {
        RewardMgr::Instance().OnApplicationQuit();
        g_nowSeconds += away;
        return Start();
    }
    static RewardMgr& Chests() { return RewardMgr::Instance(); }
    static RewardInfo& Chest(int i) { return *Chests().rewardInfoList[i]; }
    // Plays up to `seconds` of today's play time in frames of at most a quarter second.
    static void PlayTo(float seconds) {
        for (int n = 0; n < 100000 && Chests().PlayTime() < seconds; ++n)
            Chests().Step(std::min(0.25f, seconds - Chests().PlayTime()));
    }
    // Plays `seconds` more in frames of a twentieth of a second.
    static void Play(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds * 20.0f)); n > 0; --n)
            Chests().Step(0.05f);
    }
    static std::vector<BoxState> States() {
        std::vector<BoxState> out;
        for (const auto& info : Chests().rewardInfoList)
            out.push_back(info->state);
        return out;
    }
};

constexpr BoxState C = BoxState::Close;
constexpr BoxState R = BoxState::CanClick;
constexpr BoxState O = BoxState::Open;

TEST_F(RewardTest, ChestsBecomeReadyAtTheirMinuteMarksAndOnlyTheNextCountsDown) {
    struct Case {
        float playTo;
        std::vector<BoxState> states;
        int countdownChest; // the chest whose countdown is told per frame, -1: none
    };
    const std::vector<Case> cases = {
        {299.0f, {C, C, C, C, C, C}, 0},  {300.5f, {R, C, C, C, C, C}, 1},  {600.5f, {R, R, C, C, C, C}, 2},
        {1199.0f, {R, R, C, C, C, C}, 2}, {1200.5f, {R, R, R, C, C, C}, 3}, {3600.5f, {R, R, R, R, R, R}, -1},
    };
    std::vector<int> told(6, 0);
    for (int i = 0; i < 6; ++i)
        Chest(i).OnTimeChangeEvent = [&told, i] { ++told[i]; };
    MsgRecorder sent({SendType::OnRewardStateChange});
    for (const Case& c : cases) {
        PlayTo(c.playTo);
        EXPECT_EQ(States(), c.states) << "at " << c.playTo;
        std::fill(told.begin(), told.end(), 0);
        Chests().Step(0.01f);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(told[i] > 0, i == c.countdownChest) << "chest " << i << " at " << c.playTo;
    }
    EXPECT_EQ(sent.entries.size(), 6u); // one per chest that became ready
    EXPECT_TRUE(Chests().CanUnlockCheck());
    EXPECT_NEAR(LocalSave::GetFloat("PlayTime"), 3600.51f, 0.01f);
}

TEST_F(RewardTest, NoPlayTimeBeforeTheFirstFloorOfTheFirstWorld) {
    World().GetCurrentWorldInfo()->GetFloor(1)->SetLevel(0);
    World().GetCurrentWorldInfo()->RefreshSecondIncome();
    ASSERT_EQ(World().GetUnlockFloorNum(), 0);
    Play(400.0f);
    EXPECT_EQ(Chests().PlayTime(), 0.0f);
    EXPECT_EQ(Chest(0).state, C);
}

TEST_F(RewardTest, AChestPaysOnceWhateverItHolds) {
    PlayTo(1200.5f);
    const double income = World().GetALLFactorysPerSecondIncome();
    ASSERT_GT(income, 0.0);
    const double gold = Currency().Gold();
    const double diamonds = Currency().Diamond();

    // Not yet earned: nothing.
    EXPECT_FALSE(Chests().OpenChest(Chest(3), 1.0f));
    // Five minutes of income, once.
    EXPECT_TRUE(Chests().OpenChest(Chest(0), 1.0f));
    EXPECT_FALSE(Chests().OpenChest(Chest(0), 1.0f));
    EXPECT_DOUBLE_EQ(Currency().Gold(), gold + income * 300.0);
    // Ten diamonds, doubled by the advert, once.
    EXPECT_TRUE(Chests().OpenChest(Chest(1), 2.0f));
    EXPECT_FALSE(Chests().OpenChest(Chest(1), 2.0f));
    EXPECT_DOUBLE_EQ(Currency().Diamond(), diamonds + 20.0);
    // Ten minutes of double income, on top of any already running.
    World().IncomeReward = true;
    World().incomeRewardTime = 30.0f;
    EXPECT_TRUE(Chests().OpenChest(Chest(2), 1.0f));
    EXPECT_FALSE(Chests().OpenChest(Chest(2), 1.0f));
    EXPECT_FLOAT_EQ(World().incomeRewardTime, 630.0f);

    EXPECT_EQ(States(), (std::vector<BoxState>{O, O, O, C, C, C}));
    EXPECT_TRUE(LocalSave::GetBool("Reward_300_tag"));
    EXPECT_TRUE(LocalSave::GetBool("Reward_600_tag"));
    EXPECT_FALSE(LocalSave::GetBool("Reward_1800_tag"));
    EXPECT_EQ(Chests().OpenedCount(), 3);

    // A restart on the same day keeps both the opened chests and the play time; nothing pays again.
    Restart(3600);
    EXPECT_NEAR(Chests().PlayTime(), 1200.5f, 0.01f);
    Play(0.1f);
    EXPECT_EQ(States(), (std::vector<BoxState>{O, O, O, C, C, C}));
    EXPECT_FALSE(Chests().OpenChest(Chest(0), 1.0f));
}

TEST_F(RewardTest, TheFirstStartOnALaterUtcDayStartsOver) {
    struct Case {
        const char* name;
        std::int64_t away;
        bool newDay;
    };
    const std::int64_t toMidnight = kDay - g_nowSeconds % kDay;
    const std::vector<Case> cases = {
        {"an hour later", 3600, false},
        {"two minutes across midnight", toMidnight + 60, true},
        {"three days later", 3 * kDay, true},
        {"the clock set back a day", -kDay, false},
    };
    for (const Case& c : cases) {
        LocalSave::DeleteAll();
        Start();
        PlayTo(600.5f);
        ASSERT_TRUE(Chests().OpenChest(Chest(0), 1.0f));
        // The second chest is ready but left shut: a new day takes it away all the same.
        Restart(c.away);
        EXPECT_EQ(Chests().PlayTime() == 0.0f, c.newDay) << c.name;
        EXPECT_EQ(States(),
                  (c.newDay ? std::vector<BoxState>(6, C) : std::vector<BoxState>{O, C, C, C, C, C}))
            << c.name;
        EXPECT_EQ(LocalSave::GetBool("Reward_300_tag"), !c.newDay) << c.name;
        g_nowSeconds -= c.away;
    }
}

TEST_F(RewardTest, AClockSetBackAndForwardAgainGrantsNoSecondDay) {
    PlayTo(300.5f);
    ASSERT_TRUE(Chests().OpenChest(Chest(0), 1.0f));
    // Tomorrow: a new day, played and opened.
    Restart(kDay);
    PlayTo(300.5f);
    ASSERT_TRUE(Chests().OpenChest(Chest(0), 1.0f));
    // Back to yesterday, a quit there, and forward to the same tomorrow again: still opened.
    Restart(-kDay);
    EXPECT_EQ(Chest(0).state, O);
    Restart(kDay);
    EXPECT_EQ(Chest(0).state, O);
    EXPECT_NEAR(Chests().PlayTime(), 300.5f, 0.1f);
    EXPECT_FALSE(Chests().OpenChest(Chest(0), 1.0f));
}

TEST_F(RewardTest, ADamagedSaveGivesTheSafeDefaultAndSaysWhichKey) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"text", [] { LocalSave::SetString("PlayTime", "abc"); }, "\"PlayTime\""},
        {"negative", [] { PrefStore::Current().SetFloat("PlayTime", -5.0f); }, "\"PlayTime\""},
        {"more than a day", [] { PrefStore::Current().SetFloat("PlayTime", 1e9f); }, "\"PlayTime\""},
        {"a date that is not one", [] { LocalSave::SetString("LastPlayTime", "yesterday"); },
         "\"LastPlayTime\""},
    };
    for (const Case& c : cases) {
        LocalSave::DeleteAll();
        Start();
        PlayTo(300.5f);
        ASSERT_TRUE(Chests().OpenChest(Chest(0), 1.0f));
        RewardMgr::Instance().OnApplicationQuit();
        c.damage();
        LogCapture log;
        Start();
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, c.key)) << c.name;
        EXPECT_GE(Chests().PlayTime(), 0.0f) << c.name;
        EXPECT_LE(Chests().PlayTime(), 301.0f) << c.name;
        // Whatever was damaged, today's opened chest stays opened and pays no second time.
        Play(1.0f);
        EXPECT_FALSE(Chests().OpenChest(Chest(0), 1.0f)) << c.name;
    }
}

// ---- the booted game ----

constexpr const char* kChestButton = "Win_MainWindow/Root/RightPanel/btnChest";
constexpr const char* kFirstClaim = "Win_OnlineRewardWindow/Root/Scroll/Group/BoxSchedule/Box1/BtnClaim";

TEST(RewardGame, TheChestButtonOpensTheWindowAndAClaimPaysOnce) {
    TempDir dir("reelstack-chests");
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
        store->SetInt("World_1000Floor_1Level", 1);
        store->SetInt("World_1000_IsUnlock", 1);
        store->SetInt("Guide", 0);
        store->SetFloat("PlayTime", 299.0f);
        const auto day = static_cast<std::int64_t>(TestGame::kStartWallClock) / kDay;
        store->SetString("LastPlayTime", RewardMgr::DayText(day));
        store->Save();
    }
    TestGame::Options options;
    options.saveDir = dir.Path();
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(game.StepUntil([] { return RewardMgr::Instance().CanUnlockCheck(); }, 3.0));
    game.Step(0.2);
    // The marker on the button says a chest is ready.
    Transform* tip =
        WindowMgr::Instance().GetWindow("MainWindow")->GetTransform()->Find("Root/RightPanel/btnChest/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(game.Tap(kChestButton));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("OnlineRewardWindow"));

    const double gold = CurrencyMgr::Instance().Gold();
    const double fiveMinutes = WorldMgr::Instance().GetALLFactorysPerSecondIncome() * 300.0;
    ASSERT_GT(fiveMinutes, 0.0);
    ASSERT_TRUE(game.Tap(kFirstClaim));
    game.Step(0.5);
    // The content shows in the reward window, which pays it when taken.
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnChestFree"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), gold + fiveMinutes, fiveMinutes * 0.01);
    // The claim is gone with the chest's readiness: a second tap finds nothing to press.
    EXPECT_FALSE(game.Tap(kFirstClaim));
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), gold + fiveMinutes, fiveMinutes * 0.01);
    EXPECT_EQ(game.Prefs().GetInt("Reward_300_tag"), 1);
    EXPECT_FALSE(RewardMgr::Instance().CanUnlockCheck());
    game.Step(0.2);
    EXPECT_FALSE(tip->GetGameObject()->ActiveInHierarchy());
}

} // namespace
