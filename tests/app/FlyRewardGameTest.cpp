// The reward window in the booted game: an online chest's content is shown there and paid once, for
// free or doubled after a watched advert, and closing the window leaves the chest ready.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/RewardMgr.h"
#include "frame/AdManager.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/PublisherSettings.h"
#include "support/MsgRecorder.h"
#include "support/TestGame.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Rewarded adverts that load at once and may be closed after a second.
class QuickAdverts {
public:
    QuickAdverts() {
        PublisherSettings::textForTests =
            "{\"houseAds\": {\"loadDelaySeconds\": 0.1, \"rewarded\": "
            "{\"countdownSeconds\": 1}, \"interstitial\": {\"countdownSeconds\": 1}}}";
    }
    ~QuickAdverts() { PublisherSettings::textForTests.reset(); }
};

bool IsOpen(const char* window) {
    return WindowMgr::Instance().IsOpen(window);
}

// Watches the advert that a tap just asked for to its end and closes it.
::testing::AssertionResult WatchAdvert(TestGame& game) {
    if (!game.StepUntil([] { return IsOpen("HouseAdWindow"); }, 2.0))
        return ::testing::AssertionFailure() << "no advert came";
    if (!game.StepUntil([] { return HouseAdWindow::Instance()->CountdownOver(); }, 3.0))
        return ::testing::AssertionFailure() << "the advert's countdown never ended";
    game.Frames(2);
    if (auto tapped = game.Tap("Win_HouseAdWindow/Root/btnClose"); !tapped) return tapped;
    game.Step(0.3);
    return ::testing::AssertionSuccess();
}

// A save with floor 1 running and an hour played today: every chest of the day is ready.
TestGame::Options HourPlayed(const std::filesystem::path& dir) {
    std::unique_ptr<PrefStore> store = PrefStore::Create(dir);
    store->SetInt("World_1000Floor_1Level", 5);
    store->SetInt("World_1000_IsUnlock", 1);
    store->SetInt("Guide", 0);
    store->SetFloat("PlayTime", 3600.0f);
    const auto day = static_cast<std::int64_t>(TestGame::kStartWallClock) / 86400;
    store->SetString("LastPlayTime", RewardMgr::DayText(day));
    store->Save();
    TestGame::Options options;
    options.saveDir = dir;
    return options;
}

std::string Claim(int box) {
    return "Win_OnlineRewardWindow/Root/Scroll/Group/BoxSchedule/Box" + std::to_string(box) + "/BtnClaim";
}

} // namespace

TEST(FlyRewardGame, ChestContentIsPaidOnceThroughTheRewardWindowFreeOrDoubledByAnAdvert) {
    QuickAdverts adverts;
    TempDir dir("reelstack-flyreward");
    TestGame game(HourPlayed(dir.Path()));
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnChest"));
    game.Step(0.5);
    ASSERT_TRUE(IsOpen("OnlineRewardWindow"));
    CurrencyMgr& money = CurrencyMgr::Instance();
    WorldMgr& world = WorldMgr::Instance();

    // Declined: nothing paid, the chest stays ready.
    const double gold = money.Gold();
    ASSERT_TRUE(game.Tap(Claim(1)));
    game.Step(0.5);
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    const double cashOffer = FlyRewardWindow::Instance()->reward;
    EXPECT_NEAR(cashOffer, world.GetALLFactorysPerSecondIncome() * 5 * 60.0, 1e-6 * cashOffer);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    EXPECT_EQ(money.Gold(), gold);
    EXPECT_EQ(RewardMgr::Instance().rewardInfoList[0]->state, BoxState::CanClick);

    struct Case {
        int box;
        const char* button;
        const char* what;
    };
    // Chest 1 holds 5 minutes of income, 2 ten diamonds, 3 ten minutes of double income, 4 five minutes
    // of the rich customer.
    const Case cases[] = {
        {1, "btnChestFree", "cash, once"},
        {2, "btnChestDouble", "diamonds, doubled"},
        {3, "btnChestDouble", "double income, twice the minutes"},
        {4, "btnChestFree", "the rich customer"},
    };
    MsgRecorder sent({SendType::OnRichManOpen});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double cashBefore = money.Gold();
        const double diamondsBefore = money.Diamond();
        ASSERT_TRUE(game.Tap(Claim(c.box)));
        game.Step(0.5);
        ASSERT_TRUE(IsOpen("FlyRewardWindow"));
        const double offer = FlyRewardWindow::Instance()->reward;
        ASSERT_TRUE(game.Tap(std::string("Win_FlyRewardWindow/Root/BG/") + c.button));
        if (std::string(c.button) == "btnChestDouble") {
            ASSERT_TRUE(WatchAdvert(game));
        }
        game.Step(0.5);
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
        EXPECT_EQ(RewardMgr::Instance().rewardInfoList[c.box - 1]->state, BoxState::Open);
        switch (c.box) {
        case 1:
            EXPECT_NEAR(money.Gold() - cashBefore, offer, 1e-6 * offer);
            break;
        case 2:
            EXPECT_EQ(money.Diamond() - diamondsBefore, 20.0);
            break;
        case 3:
            // 1200 s less the second or two of the advert and the window.
            EXPECT_GT(world.GetTime(FlyRewardType::IncomeReward), 1190);
            EXPECT_LE(world.GetTime(FlyRewardType::IncomeReward), 1200);
            EXPECT_TRUE(world.IncomeReward);
            break;
        case 4:
            EXPECT_GT(world.GetTime(FlyRewardType::RichMan), 295);
            EXPECT_EQ(sent.Count(SendType::OnRichManOpen), 1u);
            break;
        }
        // The chest's claim went with its readiness; the window pays no second time.
        EXPECT_FALSE(game.Tap(Claim(c.box)));
        FlyRewardWindow::Instance()->SuccessAD(1.0f);
        EXPECT_EQ(money.Diamond() - diamondsBefore, c.box == 2 ? 20.0 : 0.0);
    }
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}
