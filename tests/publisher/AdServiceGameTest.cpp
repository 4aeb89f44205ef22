// The ad service in the booted game: the facade, the publisher's service, the adapter, the house-ad
// network and its advert window, as the game wires them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "publisher/AdManager.h"
#include "publisher/AdsHandler.h"
#include "publisher/PublisherSettings.h"
#include "support/ShotDir.h"
#include "support/TestGame.h"
#include "support/TextFit.h"
#include "ui/HouseAdWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/WindowMgr.h"

namespace {

// The publisher's settings a test plays with, in place of the shipped file while it lives.
class SettingsText {
public:
    explicit SettingsText(std::string text) { PublisherSettings::textForTests = std::move(text); }
    ~SettingsText() { PublisherSettings::textForTests.reset(); }
    SettingsText(const SettingsText&) = delete;
    SettingsText& operator=(const SettingsText&) = delete;
};

std::string Settings(double cooldown, double interval, const std::string& houseAds = "") {
    return "{\"firstOpenInterstitialIntervalTime\": " + std::to_string(cooldown) +
           ", \"interstitialIntervalTime\": " + std::to_string(interval) +
           ", \"houseAds\": {\"loadDelaySeconds\": 0.2, \"rewarded\": {\"countdownSeconds\": 1" + houseAds +
           "}, \"interstitial\": {\"countdownSeconds\": 1}}}";
}

bool AdvertUp() {
    return WindowMgr::Instance().IsOpen("HouseAdWindow");
}

HouseAdWindow& Advert() {
    return *HouseAdWindow::Instance();
}

// Steps until the game clock reads `t` seconds.
void StepTo(TestGame& game, double t) {
    game.StepUntil([t] { return Time::TimeAsDouble() >= t; }, t + 1.0);
}

// Waits out the advert's countdown and closes it with its close button (at game time *closedAt).
::testing::AssertionResult WatchAndClose(TestGame& game, double* closedAt = nullptr) {
    if (!AdvertUp()) return ::testing::AssertionFailure() << "no advert on screen";
    if (!game.StepUntil([] { return Advert().CountdownOver(); }, 10.0))
        return ::testing::AssertionFailure() << "the countdown never ended";
    game.Frames(2);
    auto tapped = game.Tap("Win_HouseAdWindow/Root/btnClose");
    if (!tapped) return tapped;
    if (closedAt != nullptr) *closedAt = Time::TimeAsDouble();
    game.Step(0.5);
    if (AdvertUp()) return ::testing::AssertionFailure() << "the advert stayed open";
    return ::testing::AssertionSuccess();
}

} // namespace

// The first interstitial comes after max(opening cool-down, interval) of play, then one interval after
// each shown interstitial; a request before that shows nothing.
TEST(AdService, TheOpeningCooldownAndTheIntervalPaceInterstitials) {
    struct Case {
        double cooldown;
        double interval;
        double firstAt;
    };
    for (const Case c : {Case{6.0, 3.0, 6.0}, Case{2.0, 5.0, 5.0}}) {
        SCOPED_TRACE("cool-down " + std::to_string(c.cooldown) + ", interval " + std::to_string(c.interval));
        SettingsText settings(Settings(c.cooldown, c.interval));
        TestGame game;
        ASSERT_TRUE(game.WaitForMain());
        StepTo(game, c.firstAt - 0.4);
        AdManager::ShowInterstitialAD();
        game.Frames(2);
        EXPECT_FALSE(AdvertUp()) << "at " << Time::TimeAsDouble() << " s";
        StepTo(game, c.firstAt + 0.2);
        AdManager::ShowInterstitialAD();
        game.Frames(2);
        ASSERT_TRUE(AdvertUp()) << "at " << Time::TimeAsDouble() << " s";
        EXPECT_FALSE(Advert().IsRewarded());
        double closedAt = 0.0;
        ASSERT_TRUE(WatchAndClose(game, &closedAt));

        // Closing restarts the interval.
        StepTo(game, closedAt + c.interval - 0.4);
        AdManager::ShowInterstitialAD();
        game.Frames(2);
        EXPECT_FALSE(AdvertUp());
        EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Info, "Skip Inter, IsRemoveAD_false:InterTime_false"));
        StepTo(game, closedAt + c.interval + 0.2);
        AdManager::ShowInterstitialAD();
        game.Frames(2);
        EXPECT_TRUE(AdvertUp());
        EXPECT_EQ(game.Prefs().GetInt("PLAYER_INTERSTITIAL_AD_COUNT", 0), 2);
    }
}

// A reward watched to the end restarts the interstitial clock; removed adverts stop interstitials and
// pay rewards at once.
TEST(AdService, AWatchedRewardRestartsTheIntervalAndRemovalStopsInterstitials) {
    SettingsText settings(Settings(0.5, 4.0));
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    StepTo(game, 4.5);
    ASSERT_TRUE(KXGames::AdManager::Instance().IsInterstitialCanShow());

    int paid = 0;
    AdManager::ShowRewardAD("Offline", [&paid] { ++paid; });
    ASSERT_TRUE(AdvertUp());
    EXPECT_TRUE(Advert().IsRewarded());
    ASSERT_TRUE(WatchAndClose(game));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(KXGames::AdManager::Instance().IsInterstitialCanShow());
    const double watchedAt = Time::TimeAsDouble();
    StepTo(game, watchedAt + 4.0);
    EXPECT_TRUE(KXGames::AdManager::Instance().IsInterstitialCanShow());

    AdManager::RemoveAd();
    // The service's own flag goes with the game's: its clock stops and it allows no interstitial.
    EXPECT_TRUE(KXGames::AdManager::Instance().IsRemoveAD());
    EXPECT_FALSE(KXGames::AdManager::Instance().IsInterstitialCanShow());
    AdManager::ShowInterstitialAD();
    game.Frames(2);
    EXPECT_FALSE(AdvertUp());
    AdManager::ShowRewardAD("Offline", [&paid] { ++paid; });
    EXPECT_EQ(paid, 2) << "removed adverts pay at once";
    EXPECT_FALSE(AdvertUp());
}

// Closed before its countdown ends, a rewarded advert pays nothing, fails nothing and counts nothing;
// the next one watched to the end pays once.
TEST(AdService, ARewardedAdvertClosedEarlyEarnsNothing) {
    SettingsText settings(Settings(60.0, 30.0));
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    int paid = 0;
    int failed = 0;
    AdManager::ShowRewardAD(
        "Offline", [&paid] { ++paid; }, [&failed] { ++failed; });
    ASSERT_TRUE(AdvertUp());
    game.Frames(3);
    ASSERT_TRUE(game.Tap("Win_HouseAdWindow/Root/btnClose"));
    game.Step(2.0);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(game.Prefs().GetInt("PLAYER_AD_COUNT", 0), 0);

    AdManager::ShowRewardAD(
        "Offline", [&paid] { ++paid; }, [&failed] { ++failed; });
    ASSERT_TRUE(WatchAndClose(game));
    game.Step(1.0);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(game.Prefs().GetInt("PLAYER_AD_COUNT", 0), 1);
}

// With nothing filled the player is told "No Ad Ready!" and nothing is granted or shown.
TEST(AdService, WithAFillRateOfZeroTheGameSaysNoAdReady) {
    SettingsText settings(
        R"({"enableOpenIntervalTime": false, "houseAds": {"loadDelaySeconds": 0.1, "rewarded": {"fillRate": 0}, "interstitial": {"fillRate": 0}}})");
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    int called = 0;
    AdManager::ShowRewardAD(
        "Offline", [&called] { ++called; }, [&called] { ++called; });
    game.Frames(2);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("KXMsgTipWindow"));
    EXPECT_FALSE(AdvertUp());
    AdManager::ShowInterstitialAD();
    game.Step(1.0);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(called, 0);
}

// An interstitial stands in for the rewarded advert when none is ready (reason 2) or when it pays more
// (reason 3); watched to its end and closed, it pays the caller's reward.
TEST(AdService, AnInterstitialShownAsARewardPaysTheReward) {
    struct Case {
        const char* name;
        const char* rewarded;
        const char* log;
    };
    const Case cases[] = {
        {"no rewarded advert", ", \"fillRate\": 0", "ShowRewardAD -> InterAsReward(NotReady)"},
        {"the interstitial pays more", ", \"revenue\": 0.001", "ShowRewardAD -> InterAsReward(HighEcpm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsText settings(Settings(60.0, 30.0, c.rewarded));
        TestGame game;
        ASSERT_TRUE(game.WaitForMain());
        game.Step(0.5);
        int paid = 0;
        AdManager::ShowRewardAD("Offline", [&paid] { ++paid; });
        EXPECT_TRUE(game.Logs().Has(LogLevel::Info, c.log));
        ASSERT_TRUE(AdvertUp());
        EXPECT_FALSE(Advert().IsRewarded());
        // An interstitial cannot be closed before its countdown ends.
        Advert().CloseWindow();
        game.Frames(2);
        EXPECT_TRUE(AdvertUp());
        ASSERT_TRUE(WatchAndClose(game));
        game.Step(0.5);
        EXPECT_EQ(paid, 1);
    }
}

// A hand-edited settings file that is no JSON: the game starts, says which file, and plays with the
// defaults (filled adverts).
TEST(AdService, ADamagedSettingsFileGivesTheDefaults) {
    SettingsText settings("{ \"interstitialIntervalTime\": 30,, }");
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Warning, PublisherSettings::kPath));
    game.Step(2.5);
    EXPECT_TRUE(AdManager::IsRewardADReady());
    EXPECT_FLOAT_EQ(KXGames::AdManager::Instance().Settings().interstitialIntervalTime, 30.0f);
}

// The advert window in every language: each text fits its box. The English pictures are
// docs/shots/advert_rewarded.png and advert_interstitial.png (redrawn by `make shots`).
TEST(AdService, TheAdvertWindowFitsEveryLanguage) {
    SettingsText settings(Settings(60.0, 30.0, ", \"countdownSeconds\": 5"));
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    const std::filesystem::path shots = ShotDir();
    for (const char* kind : {"rewarded", "interstitial"}) {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "rewarded") {
            AdManager::ShowRewardAD("Offline", [] {});
        } else {
            KXGames::AdManager::Instance().Handler().ShowInterstitialAD("");
        }
        ASSERT_TRUE(AdvertUp());
        game.Step(1.5);
        for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
            SettingsMgr::Instance().SetCurLang(code);
            game.Frames(1);
            EXPECT_EQ(TextMisfits(Advert().GetGameObject()), "") << name;
        }
        SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
        game.Frames(1);
        if (game.Rendered()) {
            EXPECT_TRUE(game.Screenshot(shots / (std::string("advert_") + kind + ".png")));
        }
        ASSERT_TRUE(WatchAndClose(game));
        game.Step(1.0);
    }
}

// The banner is a strip along the bottom while shown; a banner asked for before one is loaded comes
// once it is.
TEST(AdService, TheBannerShowsAsAStripAtTheBottomUntilHidden) {
    SettingsText settings(Settings(60.0, 30.0));
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    AdManager::ShowBannerAD();
    game.Step(1.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("HouseAdBannerWindow"));
    auto* strip = dynamic_cast<RectTransform*>(
        WindowMgr::Instance().GetWindow("HouseAdBannerWindow")->GetTransform()->Find("Root/Strip"));
    ASSERT_NE(strip, nullptr);
    Vector2 centre;
    ASSERT_TRUE(UIGeometry::ScreenCenter(strip, centre));
    EXPECT_LT(centre.y, 100.0f) << "the strip's middle stands " << centre.y << " px above the bottom";
    AdManager::HideBannerAD();
    game.Frames(2);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("HouseAdBannerWindow"));
}

// A break that comes while an advert is on screen (a delayed unlock, an automatic collection) shows
// nothing and takes nothing from it, whether a rewarded advert is up with an interstitial ready behind
// it, or an interstitial stands in for the reward (it pays more).
TEST(AdService, ARequestWhileAnAdvertIsOnScreenLeavesItAndItsRewardAlone) {
    for (const bool interstitialPaysMore : {false, true}) {
        SCOPED_TRACE(interstitialPaysMore ? "interstitial as reward" : "rewarded advert");
        SettingsText settings(Settings(0.5, 0.5, interstitialPaysMore ? ", \"revenue\": 0.001" : ""));
        TestGame game;
        ASSERT_TRUE(game.WaitForMain());
        game.Step(1.0);
        ASSERT_TRUE(KXGames::AdManager::Instance().IsInterstitialCanShow());
        int paid = 0;
        int otherPaid = 0;
        int otherFailed = 0;
        AdManager::ShowRewardAD("Offline", [&paid] { ++paid; });
        ASSERT_TRUE(AdvertUp());
        EXPECT_EQ(Advert().IsRewarded(), !interstitialPaysMore);
        game.Step(0.3);
        AdManager::ShowInterstitialAD();
        AdManager::ShowRewardAD(
            "Spin", [&otherPaid] { ++otherPaid; }, [&otherFailed] { ++otherFailed; });
        EXPECT_TRUE(AdvertUp());
        EXPECT_EQ(Advert().IsRewarded(), !interstitialPaysMore);
        EXPECT_EQ(otherFailed, 1);
        ASSERT_TRUE(WatchAndClose(game));
        game.Step(0.5);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(otherPaid, 0);
        EXPECT_EQ(game.Prefs().GetInt("PLAYER_INTERSTITIAL_AD_COUNT", 0), 0);
    }
}

namespace {

// The events of a service's file beside the save, by id and by name.
struct Delivered {
    std::map<std::string, int> byId;
    std::vector<std::string> names;
};

Delivered ReadDelivered(const std::filesystem::path& saveDir, const char* service) {
    Delivered d;
    std::ifstream in(saveDir / "analytics" / (std::string(service) + ".jsonl"));
    std::string line;
    AnalyticsEvent e;
    while (std::getline(in, line)) {
        if (!AnalyticsEvent::FromJsonLine(line, e)) continue;
        ++d.byId[e.id];
        d.names.push_back(e.name);
    }
    return d;
}

} // namespace

// What the booted game reports reaches the services as the game wires them: the first floor's production
// event and a watched advert's count and revenue; a restart of the same save sends none of it again.
TEST(AdService, TheGamesEventsReachEveryServiceOnceAcrossARestart) {
    std::string text = Settings(0.5, 4.0);
    text.pop_back();
    SettingsText settings(text +
                          ", \"analytics\": {\"services\": {\"social\": {\"keys\": {\"appId\": \"a1\"}}, "
                          "\"attribution\": {\"keys\": {\"devKey\": \"d1\"}}}}}");
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.Step(3.0);
    FloorInfo* first = WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(1);
    ASSERT_NE(first, nullptr);
    if (first->Level() == 0) first->OnUnlockFinish();
    AdManager::ShowRewardAD("Offline", [] {});
    ASSERT_TRUE(AdvertUp());
    ASSERT_TRUE(WatchAndClose(game));
    game.Step(1.0);
    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    game.Step(3.0);
    game.Restart();

    const std::filesystem::path dir = game.SaveDir();
    const Delivered stats = ReadDelivered(dir, "gamestats");
    ASSERT_FALSE(stats.names.empty());
    ASSERT_GE(stats.names.size(), 3u);
    // The time keeper counts minute 0 at the first frame of a new install, before anything is played.
    EXPECT_EQ(stats.names[0], "minutes_thousand:0");
    EXPECT_EQ(stats.names[1], "minutes:0");
    EXPECT_EQ(stats.names[2].rfind("production:1000:", 0), 0u) << stats.names[2];
    EXPECT_EQ(std::count(stats.names.begin(), stats.names.end(), "user_value_achieved:Total_Ads_Revenue_001"),
              1);
    const Delivered primary = ReadDelivered(dir, "primary");
    EXPECT_EQ(std::count(primary.names.begin(), primary.names.end(), "ad_Reward_Count_1"), 1);
    EXPECT_EQ(std::count(primary.names.begin(), primary.names.end(), "Total_Ads_Revenue_001"), 1);
    for (const char* service : {"primary", "social", "attribution", "second_attribution", "gamestats"}) {
        const Delivered d = ReadDelivered(dir, service);
        EXPECT_FALSE(d.byId.empty()) << service;
        for (const auto& [id, count] : d.byId)
            EXPECT_EQ(count, 1) << service << " " << id;
    }
    EXPECT_FALSE(game.Prefs().HasKey("KX_GRT_PENDING_REVENUE_EVENTS"));
}
