// A short autoplay run of the whole game on the offscreen renderer: the bot opens the first floor by
// tapping its world-space button, collects through the top bar, visits the theatre and walks the guide to
// its end, and every tap it counts was a real click.
#include "app/Autoplay.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/IAPManager.h"
#include "features/NotAdsMgr.h"
#include "features/RewardMgr.h"
#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"
#include "publisher/PublisherSettings.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/FlyRewardProxy.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/WindowMgr.h"

namespace {

constexpr const char* kUnlock = "UnlockUI/BG/btnUnlock";
constexpr const char* kCollect = "Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect";

int Taps(const nlohmann::json& summary, const char* target) {
    const nlohmann::json& taps = summary["taps"];
    return taps.contains(target) ? taps[target].get<int>() : 0;
}

TEST(Autoplay, AFewGameMinutesOpenTheFirstFloorsThroughTaps) {
    const std::filesystem::path dir = std::filesystem::path(REELSTACK_BINARY_DIR) / "autoplay-test";
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 180.0;
    options.saveDir = dir / "save";

    GameApp app(options);
    WindowOptions hidden;
    hidden.width = 375;
    hidden.height = 667;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult window = Window::Create(hidden);
    ASSERT_TRUE(window.window) << window.error;
    ASSERT_TRUE(app.AttachRenderer(std::move(window.window)));
    ASSERT_EQ(app.RunHeadless(), 0);

    const nlohmann::json s = app.Summary();
    ASSERT_EQ(s["floors"].size(), 9u) << s.dump(1);
    EXPECT_GE(s["floors"][0].get<int>(), 1) << s.dump(1);

    // A counted unlock tap is an unlocked floor: the tap landed on the button and clicked it.
    int open = 0;
    for (const auto& level : s["floors"])
        open += level.get<int>() > 0 ? 1 : 0;
    EXPECT_GE(Taps(s, kUnlock), 1) << s["taps"].dump();
    EXPECT_EQ(Taps(s, kUnlock), open) << s["taps"].dump();
    EXPECT_GE(Taps(s, kCollect), 1) << s["taps"].dump();

    // The guide sent the bot to the theatre: every pile tap it counts went through the ray cast and
    // collected, and it came back the way a player does.
    const nlohmann::json& theatre = s["theatre"];
    EXPECT_GE(theatre["collections"].get<int>(), 1) << theatre.dump();
    EXPECT_EQ(Taps(s, "Theatre/Money"), theatre["collections"].get<int>()) << s["taps"].dump();
    EXPECT_GE(Taps(s, "Win_TopDataWindow/Root/Bottom/btnMovieBack"), 1) << s["taps"].dump();

    // The whole guide: after the theatre the first level-up from a panel led to the zoom lesson, which
    // the bot did with a turn of the wheel over the world; the finger is gone from the screen.
    EXPECT_FALSE(GuideMgr::Instance().IsOnGuide());
    EXPECT_EQ(GuideMgr::Instance().GuideState(), GuideState::Finish);
    EXPECT_GE(Taps(s, "World (zoom)"), 1) << s["taps"].dump();
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->Finger.Get(), nullptr);
    EXPECT_FALSE(main->Finger.Get()->GetGameObject()->ActiveSelf());
    // The milestones are the game's own: the first floor opened within the first seconds.
    ASSERT_TRUE(s["milestones"].contains("first floor")) << s["milestones"].dump();
    EXPECT_LT(s["milestones"]["first floor"].get<double>(), 10.0);
    EXPECT_EQ(s["world"], 1000);
    // The director came 5 s after the first floor and the bot took his double income with an advert;
    // the first fan's gift came 130 s after that floor and was taken from the tip column.
    EXPECT_GE(s["director"]["visits"].get<int>(), 1) << s["director"].dump();
    EXPECT_GE(s["director"]["doubleIncomes"].get<int>(), 1) << s["director"].dump();
    EXPECT_GE(Taps(s, "Win_MainWindow/Root/LeftPanel/Tip/tip/BtnInformation"), 1) << s["taps"].dump();
    EXPECT_EQ(s["errors"], 0) << "see " << (options.saveDir / "reelstack.log").string();
}

// The bot sits through an advert: a rewarded one until it has paid, an interstitial until its close
// button comes, and only then taps that button.
TEST(Autoplay, WatchesAdvertsToTheirEndBeforeClosingThem) {
    PublisherSettings::textForTests =
        R"({"firstOpenInterstitialIntervalTime": 0.5, "interstitialIntervalTime": 0.5,)"
        R"( "houseAds": {"loadDelaySeconds": 0.2, "rewarded": {"countdownSeconds": 2},)"
        R"( "interstitial": {"countdownSeconds": 2}}})";
    TestGame game;
    PublisherSettings::textForTests.reset();
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    Autoplay bot;
    const auto advertUp = [] { return WindowMgr::Instance().IsOpen("HouseAdWindow"); };
    // Bot frames until the advert has gone; the game time it stayed up.
    const auto sitThrough = [&]() -> double {
        const double from = Time::TimeAsDouble();
        for (int i = 0; i < 600 && advertUp(); ++i)
            game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
        return Time::TimeAsDouble() - from;
    };
    int paid = 0;
    // An offer of the no-ads window is due: it opens behind the advert, and the bot turns it down after.
    NotAdsMgr::Instance().SetNotAdsPushCount(1);
    AdManager::ShowRewardAD("Offline", [&paid] { ++paid; });
    ASSERT_TRUE(advertUp());
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("NotAdsWindow"));
    const double rewarded = sitThrough();
    EXPECT_FALSE(advertUp());
    EXPECT_GE(rewarded, 2.0);
    for (int i = 0; i < 300 && WindowMgr::Instance().IsOpen("NotAdsWindow"); ++i)
        game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NotAdsWindow"));
    EXPECT_EQ(IAPManager::Instance().ReceiptCount(), 0);
    game.Step(0.5);
    EXPECT_EQ(paid, 1);

    AdManager::ShowInterstitialAD();
    ASSERT_TRUE(advertUp());
    EXPECT_FALSE(HouseAdWindow::Instance()->IsRewarded());
    const double interstitial = sitThrough();
    EXPECT_FALSE(advertUp());
    EXPECT_GE(interstitial, 2.0);
    EXPECT_LT(interstitial, 4.0) << "the bot left the interstitial open";
    EXPECT_EQ(Taps(nlohmann::json{{"taps", bot.TapsJson()}}, "Win_HouseAdWindow/Root/btnClose"), 2);

    // The run's summary counts them.
    const nlohmann::json ads = game.App().Summary()["ads"];
    EXPECT_EQ(ads["rewardedShown"], 1) << ads.dump();
    EXPECT_EQ(ads["rewardedEarned"], 1) << ads.dump();
    EXPECT_EQ(ads["interstitialsShown"], 1) << ads.dump();
    EXPECT_EQ(ads["interstitialsAt"].size(), 1u) << ads.dump();
    EXPECT_GT(ads["revenue"].get<double>(), 0.0) << ads.dump();
    EXPECT_EQ(ads["removed"], false);
}

// A ready chest is taken from the reward window it opens, not turned down: the bot closing that window
// left the chest ready and opened it again, for ever.
TEST(Autoplay, TakesAReadyChestInsteadOfClosingItsWindow) {
    TempDir dir("reelstack-autoplay-chest");
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
        store->SetInt(GuideMgr::GUIDE, 0);
        store->SetInt("World_1000Floor_1Level", 10);
        store->Save();
    }
    TestGame game({.saveDir = dir.Path()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    RewardMgr::Instance().SetPlayTime(24.0f * 3600.0f);
    game.Step(1.0);
    ASSERT_TRUE(RewardMgr::Instance().CanUnlockCheck());
    Autoplay bot;
    const int opened = RewardMgr::Instance().OpenedCount();
    for (int i = 0; i < 600 && RewardMgr::Instance().OpenedCount() == opened; ++i)
        game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
    EXPECT_GT(RewardMgr::Instance().OpenedCount(), opened) << bot.TapsJson().dump();
    EXPECT_EQ(Taps(nlohmann::json{{"taps", bot.TapsJson()}}, "Win_FlyRewardWindow/Root/BG/btnClose"), 0);
}

// Asked to buy, the bot says no: the store's question is cancelled and nothing is bought or paid.
TEST(Autoplay, DeclinesEveryPurchase) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    Autoplay bot;
    const double diamonds = CurrencyMgr::Instance().Diamond();
    IAPManager::Instance().Purchase("vostreminiap1");
    const auto asked = [] { return WindowMgr::Instance().IsOpen("StoreConfirmWindow"); };
    ASSERT_TRUE(asked());
    for (int i = 0; i < 300 && asked(); ++i)
        game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
    EXPECT_FALSE(asked());
    EXPECT_EQ(IAPManager::Instance().Failed(), 1);
    EXPECT_EQ(IAPManager::Instance().ReceiptCount(), 0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds);
    EXPECT_EQ(Taps(nlohmann::json{{"taps", bot.TapsJson()}}, "Win_StoreConfirmWindow/Root/bg/btnCancel"), 1);
}

// Out comes a bubble: the bot taps it, takes its offer in the reward window, sits through the advert
// and is paid; then the game's summary counts the bubble shown, tapped and paid.
TEST(Autoplay, TapsTheBubbleAndTakesItsOffer) {
    PublisherSettings::textForTests =
        R"({"houseAds": {"loadDelaySeconds": 0.1, "rewarded": {"countdownSeconds": 1}}})";
    TempDir dir("reelstack-autoplay-bubble");
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
        store->SetInt("World_1000Floor_1Level", 5);
        store->SetInt("World_1000_IsUnlock", 1);
        store->SetInt("Guide", 0);
        store->Save();
    }
    TestGame::Options options;
    options.saveDir = dir.Path();
    TestGame game(options);
    PublisherSettings::textForTests.reset();
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* bubble = dynamic_cast<FlyRewardProxy*>(main->flyRewardProxy.get());
    ASSERT_NE(bubble, nullptr);
    const auto paid = [] {
        return FlyRewardWindow::GrantedCount(FlyRewardType::Coin) +
               FlyRewardWindow::GrantedCount(FlyRewardType::AutoCollect);
    };
    const int before = paid();
    // Nothing else to watch adverts for meanwhile.
    SpinMgr::Instance().SetAdSpinNum(0);
    Send::SendMsg(SendType::ShowFlyReward);
    ASSERT_TRUE(bubble->Visible());
    Autoplay bot;
    for (int i = 0; i < 600 && paid() == before; ++i)
        game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
    EXPECT_EQ(paid(), before + 1);
    const nlohmann::json taps{{"taps", bot.TapsJson()}};
    EXPECT_EQ(Taps(taps, "Win_MainWindow/Root/FlyReward/Button"), 1) << taps.dump();
    EXPECT_EQ(Taps(taps, "Win_HouseAdWindow/Root/btnClose"), 1) << taps.dump();
    const nlohmann::json s = game.App().Summary();
    EXPECT_EQ(s["bubbles"]["tapped"], 1) << s["bubbles"].dump();
    EXPECT_GE(s["bubbles"]["paid"].get<int>(), 1) << s["bubbles"].dump();
}

} // namespace

// A window the bot closes many times over (the no-ads offer comes back behind advert after advert)
// is never taken for one that will not close: each opening gets its own patience.
TEST(Autoplay, AWindowThatComesBackIsClosedEachTimeWithoutAComplaint) {
    PublisherSettings::textForTests =
        R"({"houseAds": {"loadDelaySeconds": 0.2, "rewarded": {"countdownSeconds": 1}}})";
    TestGame game;
    PublisherSettings::textForTests.reset();
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    LogCapture logs;
    Autoplay bot;
    const auto open = [](const char* name) { return WindowMgr::Instance().IsOpen(name); };
    const auto botFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
    };
    for (int round = 0; round < 20; ++round) {
        botFrames(30);
        NotAdsMgr::Instance().SetNotAdsPushCount(1);
        AdManager::ShowRewardAD("Offline", [] {});
        ASSERT_TRUE(open("NotAdsWindow")) << "round " << round;
        for (int i = 0; i < 600 && (open("HouseAdWindow") || open("NotAdsWindow")); ++i)
            game.App().HeadlessFrame(TestGame::kStep, [&bot] { bot.BeforeFrame(); });
        EXPECT_FALSE(open("NotAdsWindow")) << "round " << round;
    }
    for (const LogEntry& e : logs.Entries())
        EXPECT_EQ(e.text.find("does not close"), std::string::npos) << e.text;
}
