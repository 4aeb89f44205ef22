// The reward bubble, its window and the boost column in the booted game: the bubble comes once per
// minute of income time and pays its offer; an online chest's content is shown in the window and paid
// once, for free or doubled after a watched advert; each running boost shows its clock in the column.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "features/RewardMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "publisher/PublisherSettings.h"
#include "support/MsgRecorder.h"
#include "support/ShotDir.h"
#include "support/TestGame.h"
#include "ui/FlyRewardProxy.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/ScreenHooks.h"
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

MainWindow* Main() {
    return WindowMgr::Instance().GetWindow<MainWindow>();
}

FlyRewardProxy* Bubble() {
    MainWindow* main = Main();
    return main != nullptr ? dynamic_cast<FlyRewardProxy*>(main->flyRewardProxy.get()) : nullptr;
}

// Frames at ten times the speed: a quicker stand-in for that much play.
void Play(TestGame& game, double gameSeconds) {
    Time::SetTimeScale(10.0f);
    game.Step(gameSeconds / 10.0);
    Time::SetTimeScale(1.0f);
}

// Plays on at ten times the speed until the bubble is out: the seconds of play it took, or -1.
double PlayUntilBubble(TestGame& game, double maxSeconds) {
    Time::SetTimeScale(10.0f);
    double played = 0.0;
    while (played < maxSeconds && !Bubble()->Visible()) {
        game.Frames(1);
        played += TestGame::kStep * 10.0;
    }
    Time::SetTimeScale(1.0f);
    return Bubble()->Visible() ? played : -1.0;
}

bool OnScreen(GameObject* element) {
    Rect shown;
    const auto* rt = dynamic_cast<const RectTransform*>(element->GetTransform());
    return rt != nullptr && UIGeometry::ScreenBounds(rt, shown) && shown.x >= 0.0f && shown.y >= 0.0f &&
           shown.x + shown.width <= static_cast<float>(Screen::Width()) &&
           shown.y + shown.height <= static_cast<float>(Screen::Height());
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

// The bubble's clock is a minute of income time: a paused game, the wall clock moving on and the time
// away before a restart do not bring it sooner. It flies in on screen, carries five minutes of the
// income of that moment (or automatic collection), and tapped it opens its offer, which an advert pays.
TEST(FlyRewardGame, TheBubbleComesAfterAMinuteOfIncomeTimeAndATapOpensItsOffer) {
    QuickAdverts adverts;
    TempDir dir("reelstack-bubble");
    TestGame game(HourPlayed(dir.Path()));
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_NE(Bubble(), nullptr);
    Play(game, 40.0);
    // Paused a while, an hour on the wall clock, then an hour away before a restart: the minute
    // starts over, and none of that time counts.
    Engine::Instance().SendPause(true);
    TestGame::AdvanceWallClock(3600.0);
    game.Step(1.0);
    EXPECT_FALSE(Bubble()->Visible());
    Engine::Instance().SendPause(false);
    game.Restart(3600.0);
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    if (IsOpen("OfflineWindow")) {
        ASSERT_TRUE(game.Tap("Win_OfflineWindow/Root/BG/btnClose"));
        game.Step(0.5);
    }
    ASSERT_NE(Bubble(), nullptr);
    Bubble()->SetSeed(3);
    const double first = PlayUntilBubble(game, 90.0);
    EXPECT_GT(first, 58.0) << "the bubble came before a minute of play";
    EXPECT_LT(first, 61.0);
    ASSERT_TRUE(Bubble()->Visible());

    FlyRewardProxy& bubble = *Bubble();
    const FlyRewardType offer = bubble.curRewardType;
    const double amount = bubble.reward;
    if (offer == FlyRewardType::Coin) {
        EXPECT_NEAR(amount, WorldMgr::Instance().GetALLFactorysPerSecondIncome() * 300.0, 1e-6 * amount);
    }
    // In from beyond the right edge, then over the screen at one of its hover points.
    EXPECT_GT(bubble.Position().x, 4.0f);
    game.Step(FlyRewardProxy::kEnterTime + 0.05);
    EXPECT_TRUE(OnScreen(bubble.btnReward->GetGameObject()));
    const Vector3 at = bubble.Position();
    bool atHoverPoint = false;
    for (const Vector3& p : bubble.posList)
        atHoverPoint = atHoverPoint || (p - at).SqrMagnitude() < 0.01f;
    EXPECT_TRUE(atHoverPoint) << at.x << ", " << at.y;
    if (RefreshingShots() && game.Rendered()) {
        EXPECT_TRUE(game.Screenshot(ShotDir() / "main_bubble.png"));
    }

    // The amount was fixed when the bubble came out.
    WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(1)->SetLevel(20);
    game.Step(0.5);
    EXPECT_EQ(bubble.reward, amount);

    const double cash = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap(bubble.btnReward->GetGameObject()));
    game.Step(0.5);
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    EXPECT_FALSE(bubble.Visible());
    EXPECT_EQ(FlyRewardWindow::Instance()->curRewardType, offer);
    ASSERT_TRUE(game.Tap(offer == FlyRewardType::Coin ? "Win_FlyRewardWindow/Root/BG/btnCollect"
                                                      : "Win_FlyRewardWindow/Root/BG/btnAutoCollect"));
    ASSERT_TRUE(WatchAdvert(game));
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    if (offer == FlyRewardType::Coin) {
        EXPECT_NEAR(CurrencyMgr::Instance().Gold() - cash, amount, 1e-6 * amount);
    } else {
        EXPECT_TRUE(WorldMgr::Instance().AutoCollect());
    }
    // The next bubble comes a minute after this one went.
    const double next = PlayUntilBubble(game, 90.0);
    EXPECT_GT(next, 58.0);
    EXPECT_LT(next, 61.0);
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

// Untapped, the bubble flies out after thirty seconds and lets the clock run again; while automatic
// collection runs, every bubble carries cash.
TEST(FlyRewardGame, AnUntappedBubbleLeavesAfterThirtySecondsAndAutoCollectionLeavesOnlyCash) {
    TempDir dir("reelstack-bubble-leaves");
    TestGame game(HourPlayed(dir.Path()));
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_NE(Bubble(), nullptr);
    FlyRewardProxy& bubble = *Bubble();
    bubble.SetSeed(11);
    MsgRecorder sent({SendType::HideFlyReward, SendType::ShowFlyReward});
    ASSERT_GT(PlayUntilBubble(game, 90.0), 0.0);
    Play(game, 29.0);
    EXPECT_TRUE(bubble.Visible());
    EXPECT_EQ(sent.Count(SendType::HideFlyReward), 0u);
    Play(game, 1.5);
    EXPECT_FALSE(bubble.Visible()) << "still out after thirty seconds";
    Play(game, FlyRewardProxy::kEnterTime + 0.5);
    EXPECT_EQ(sent.Count(SendType::HideFlyReward), 1u);
    EXPECT_FALSE(bubble.ItemGO->ActiveSelf());

    // Offers drawn with and without automatic collection running.
    auto offers = [&] {
        int coins = 0;
        for (int i = 0; i < 40; ++i) {
            Send::SendMsg(SendType::ShowFlyReward);
            coins += bubble.curRewardType == FlyRewardType::Coin ? 1 : 0;
            bubble.Hide();
        }
        return coins;
    };
    const int without = offers();
    EXPECT_GT(without, 5);
    EXPECT_LT(without, 35) << "automatic collection is offered too";
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::AutoCollect});
    EXPECT_EQ(offers(), 40);
}

// Each running boost has its row in the column with its clock; a second double income or automatic
// collection starts its clock over, not on top.
TEST(FlyRewardGame, TheBoostColumnShowsEachRunningBoostWithItsClock) {
    QuickAdverts adverts;
    TempDir dir("reelstack-boosts");
    TestGame game(HourPlayed(dir.Path()));
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    // Automatic collection from the bubble's offer, double income as the director offers it, the rich
    // customer from a chest.
    FlyRewardWindow::OpenWindow(FlyRewardType::AutoCollect, 0.0, 0.0);
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnAutoCollect"));
    ASSERT_TRUE(WatchAdvert(game));
    ScreenHooks::openFlyRewardWindow(FlyRewardType::DoubleIncome, 0.0, 0.0);
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnDoubleIncome"));
    ASSERT_TRUE(WatchAdvert(game));
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnChest"));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap(Claim(4)));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnChestFree"));
    game.Step(0.5);
    // The rich customer takes the player to the theatre, which the chests' window gives way to.
    EXPECT_FALSE(IsOpen("OnlineRewardWindow"));
    game.Step(1.2);

    const WorldMgr& world = WorldMgr::Instance();
    Transform* column = Main()->GetTransform()->Find("Root/LeftPanel/TimeProgress");
    ASSERT_NE(column, nullptr);
    struct Row {
        const char* name;
        FlyRewardType type;
        bool shown;
    };
    const Row rows[] = {{"AutoCollect", FlyRewardType::AutoCollect, true},
                        {"DoubleIncome", FlyRewardType::DoubleIncome, true},
                        {"IncomeReward", FlyRewardType::IncomeReward, false},
                        {"RichMan", FlyRewardType::RichMan, true},
                        {"MovieRevenue", FlyRewardType::MovieRevenue, false}};
    float lastTop = 1e9f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* t = column->Find(row.name);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->GetGameObject()->ActiveInHierarchy(), row.shown);
        if (!row.shown) continue;
        const std::string clock = t->Find("Text")->GetGameObject()->GetComponent<Text>()->GetText();
        // The clocks are refreshed once a second: at most a second behind.
        const int left = world.GetTime(row.type);
        EXPECT_TRUE(clock == ToolMgr::Instance().GetTimeDesc(static_cast<float>(left), true) ||
                    clock == ToolMgr::Instance().GetTimeDesc(static_cast<float>(left + 1), true))
            << clock << " for " << left << " s";
        // The rows stand one under the other, each whole on the screen.
        Rect shown;
        ASSERT_TRUE(UIGeometry::ScreenBounds(dynamic_cast<const RectTransform*>(t), shown));
        EXPECT_TRUE(OnScreen(t->GetGameObject()));
        EXPECT_LE(shown.y + shown.height, lastTop);
        lastTop = shown.y;
    }
    EXPECT_EQ(Main()->timePanelProxy->activeCount, 3);
    EXPECT_GT(world.GetTime(FlyRewardType::AutoCollect), 590);
    EXPECT_GT(world.GetTime(FlyRewardType::DoubleIncome), 290);
    EXPECT_GT(world.GetTime(FlyRewardType::RichMan), 290);
    if (RefreshingShots() && game.Rendered()) {
        EXPECT_TRUE(game.Screenshot(ShotDir() / "main_boosts.png"));
    }

    // A hundred seconds on, taking both offers again starts their clocks over.
    Play(game, 100.0);
    EXPECT_LT(world.GetTime(FlyRewardType::DoubleIncome), 210);
    for (FlyRewardType type : {FlyRewardType::AutoCollect, FlyRewardType::DoubleIncome}) {
        FlyRewardWindow::OpenWindow(type, 0.0, 0.0);
        game.Step(0.5);
        ASSERT_TRUE(game.Tap(type == FlyRewardType::AutoCollect
                                 ? "Win_FlyRewardWindow/Root/BG/btnAutoCollect"
                                 : "Win_FlyRewardWindow/Root/BG/btnDoubleIncome"));
        ASSERT_TRUE(WatchAdvert(game));
    }
    EXPECT_GT(world.GetTime(FlyRewardType::AutoCollect), 590);
    EXPECT_LE(world.GetTime(FlyRewardType::AutoCollect), 600);
    EXPECT_GT(world.GetTime(FlyRewardType::DoubleIncome), 290);
    EXPECT_LE(world.GetTime(FlyRewardType::DoubleIncome), 300);
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}
