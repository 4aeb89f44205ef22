// Offline earnings (stamp, absence, the offer and its three choices) and the game reset.
#include "economy/OfflineMgr.h"
#include "economy/ResetWorldMger.h"
#include "frame/GuideHooks.h"

#include "EconomyTestSupport.h"
#include "frame/GameStateMgr.h"
#include "frame/IAdService.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {

// An ad service whose rewarded ads are always watched to the end.
struct WatchedAds : IAdService {
    int shown = 0;
    bool IsRewardADReady() override { return true; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()>) override {
        ++shown;
        done();
    }
    void ShowInterstitialAD() override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

class OfflineTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        EconomyHooks::openOfflineWindow = [this](long long seconds) { offers.push_back(seconds); };
        LocalSave::SetInt("World_1000Floor_3Level", 1); // 550 per second
    }
    static void Away(std::int64_t seconds) {
        OfflineMgr::Instance().OnPause(true);
        g_nowSeconds += seconds;
        OfflineMgr::Instance().OnPause(false);
    }
    std::vector<long long> offers;
};

TEST_F(OfflineTest, AnAbsenceOfFiveMinutesOrMoreOffersOneHundredSecondsOfIncome) {
    Launch();
    // First launch: never stamped, so nothing to pay; the stamp is written.
    OfflineMgr::Instance().OnPause(false);
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(LocalSave::GetString("OfflineDate"), std::to_string(g_nowSeconds));

    const std::pair<std::int64_t, bool> absences[] = {
        {299, false}, {300, true}, {3 * 24 * 3600, true}, {-500, false}};
    for (const auto& [seconds, offered] : absences) {
        offers.clear();
        if (seconds < 0) {
            // The clock set back while away.
            OfflineMgr::Instance().OnPause(true);
            g_nowSeconds += seconds;
            OfflineMgr::Instance().OnPause(false);
        } else {
            Away(seconds);
        }
        EXPECT_EQ(offers, offered ? std::vector<long long>{100} : std::vector<long long>{})
            << seconds << " s away";
    }
    EXPECT_NEAR(OfflineOffer::RewardFor(100), 55000.0, 0.01);
}

TEST_F(OfflineTest, TheResumeIsLoggedAndAnnouncedWithTheAbsence) {
    Launch();
    OfflineMgr::Instance().OnPause(true);
    g_nowSeconds += 42;
    MsgRecorder messages({SendType::OfflineTimeGain});
    LogCapture log;
    OfflineMgr::Instance().OnPause(false);
    EXPECT_TRUE(log.Has(LogLevel::Info, "OffTime :42"));
    ASSERT_EQ(messages.Count(SendType::OfflineTimeGain), 1u);
    EXPECT_EQ(messages.entries[0].args.at(0).AsInt64(), 42);
}

TEST_F(OfflineTest, TheTutorialBlocksTheStampAndTheNextAbsenceCountsFromBeforeIt) {
    Launch();
    OfflineMgr::Instance().OnPause(true);
    const std::string before = LocalSave::GetString("OfflineDate");
    bool onGuide = true;
    GuideHooks::isOnGuide = [&] { return onGuide; };
    g_nowSeconds += 1000;
    OfflineMgr::Instance().OnPause(false);
    OfflineMgr::Instance().OnPause(true);
    EXPECT_EQ(LocalSave::GetString("OfflineDate"), before);
    EXPECT_TRUE(offers.empty());

    onGuide = false;
    g_nowSeconds += 10;
    OfflineMgr::Instance().OnPause(false);
    EXPECT_EQ(offers, std::vector<long long>{100});
}

// The game earns while its window is in the background; only time in which no frame ran is offline.
TEST_F(OfflineTest, OnlyTimeWithoutFramesIsPaidAsOfflineTime) {
    Launch();
    OfflineMgr& offline = OfflineMgr::Instance();
    OfflineMgr::Instance().OnPause(false); // the loading screen's hand-over
    const auto frames = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ++g_nowSeconds;
            offline.Update();
        }
    };
    frames(2);

    // Ten minutes unfocused, running all the while: nothing to pay on return, the stamp is current.
    offline.OnPause(true);
    frames(600);
    EXPECT_EQ(LocalSave::GetString("OfflineDate"), std::to_string(g_nowSeconds));
    offline.OnPause(false);
    EXPECT_TRUE(offers.empty());

    // Unfocused, then the process stopped for ten minutes (no frames), then focus: one offer.
    offline.OnPause(true);
    frames(30);
    g_nowSeconds += 600;
    offline.OnPause(false);
    EXPECT_EQ(offers, std::vector<long long>{100});
    frames(5);
    EXPECT_EQ(offers.size(), 1u) << "the first frame after the stop pays it a second time";

    // Focused, and the machine slept for ten minutes: the first frame after it is the return.
    offers.clear();
    g_nowSeconds += 600;
    offline.Update();
    EXPECT_EQ(offers, std::vector<long long>{100});
    // A stop shorter than five minutes pays nothing, as a short absence does.
    offers.clear();
    g_nowSeconds += 298;
    frames(1); // 299 s after the last frame
    EXPECT_TRUE(offers.empty());
}

// A quit stamps the time; the next start pays for it even if focus changes on its loading screen, and
// the offer waits for the main screen, whose opening would close it.
TEST_F(OfflineTest, TheTimeClosedIsOfferedOnTheMainScreenWhateverFocusDoesWhileLoading) {
    struct Case {
        const char* name;
        std::vector<bool> focusWhileLoading; // true: focus lost (OnPause(true))
    };
    for (const Case& c : {Case{"no focus change", {}}, Case{"focus gained", {false}},
                          Case{"focus lost and gained", {true, false}}, Case{"focus lost", {true}}}) {
        SCOPED_TRACE(c.name);
        offers.clear();
        LocalSave::SetString("OfflineDate", std::to_string(g_nowSeconds)); // quit here
        g_nowSeconds += 600;
        ResetManagers();
        Launch();
        GameStateMgr::Instance().curState = GameState::Loading;
        for (const bool lost : c.focusWhileLoading) {
            OfflineMgr::Instance().OnPause(lost);
            OfflineMgr::Instance().Update();
        }
        g_nowSeconds += 1;
        OfflineMgr::Instance().Update();
        EXPECT_TRUE(offers.empty()) << "offered on the loading screen";
        GameStateMgr::Instance().curState = GameState::Main;
        OfflineMgr::Instance().OnPause(false); // the loading screen's hand-over
        OfflineMgr::Instance().Update();
        EXPECT_EQ(offers, std::vector<long long>{100});
    }
    GameStateMgr::Instance().curState = GameState::None;
}

TEST_F(OfflineTest, PausesBeforeInitAreIgnoredAndAnUnreadableStampCountsAsNever) {
    OfflineMgr::Instance().OnPause(true);
    EXPECT_FALSE(LocalSave::HasKey("OfflineDate"));

    LocalSave::SetString("OfflineDate", "yesterday");
    LogCapture log;
    Launch();
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "OfflineMgr: saved OfflineDate \"yesterday\" is not a time stamp; it counts as 0"));
    OfflineMgr::Instance().OnPause(false);
    EXPECT_TRUE(offers.empty());
}

TEST_F(OfflineTest, TheOfferIsTakenOnceDoubledByAnAdOrTripledForFiftyDiamonds) {
    Launch();
    std::vector<std::string> tips;
    EconomyHooks::showTip = [&](std::string_view text) { tips.emplace_back(text); };
    OfflineOffer offer(1000.0);
    MsgRecorder messages({SendType::ShowFlyCoin});

    offer.Collect(1);
    EXPECT_EQ(Currency().Gold(), 1000.0);
    ASSERT_EQ(messages.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(messages.entries[0].args.at(0).As<CurrencyType>(), CurrencyType::Cash);
    EXPECT_EQ(messages.entries[0].args.at(2).AsInt(), 10);

    // No ad ready: the window stays and nothing is paid.
    int closed = 0;
    offer.OnADClick({}, [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Currency().Gold(), 1000.0);

    WatchedAds ads;
    AdManager::SetService(&ads);
    offer.OnADClick({}, [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Currency().Gold(), 3000.0);

    Currency().SetDiamond(49);
    EXPECT_FALSE(offer.OnDiamondClick());
    EXPECT_EQ(tips, std::vector<std::string>{"Not much diamonds"});
    EXPECT_EQ(Currency().Diamond(), 49.0);
    EXPECT_EQ(Currency().Gold(), 3000.0);
    Currency().SetDiamond(50);
    EXPECT_TRUE(offer.OnDiamondClick());
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_EQ(Currency().Gold(), 6000.0);
}

class GameResetTest : public EconomyTest {};

TEST_F(GameResetTest, StartsOverInTheFirstWorldKeepingDiamondsAndCountingTheReset) {
    LocalSave::SetInt("RESET_WORLD_LEVEL", 2);
    LocalSave::SetInt("World_1000Floor_1Level", 25);
    LocalSave::SetInt("World_1000Floor_1FLOOR_PRESTIGE_LEVEL", 1);
    LocalSave::SetInt("World_1002_IsUnlock", 1);
    LocalSave::SetInt("World_1002Floor_7Level", 4);
    LocalSave::SetInt("CurrentWorldID", 1002);
    LocalSave::SetInt("World_1000_A_IsUnlock", 1);
    LocalSave::SetInt("World_1001_D_IsUnlock", 1);
    Launch();
    Currency().SetGold(1e30);
    Currency().SetDiamond(77);
    std::vector<std::string> windows;
    int theatreResets = 0;
    EconomyHooks::openWindow = [&](std::string_view name) { windows.emplace_back(name); };
    EconomyHooks::theatreReset = [&] { ++theatreResets; };

    ResetWorldMger::Instance().Reset();

    EXPECT_EQ(windows, std::vector<std::string>{"GameClearWindow"});
    EXPECT_EQ(ResetWorldMger::Instance().ResetWorldLevel(), 3);
    EXPECT_EQ(LocalSave::GetInt("RESET_WORLD_LEVEL"), 3);
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(Currency().Diamond(), 77.0);
    EXPECT_EQ(World().currentWorldID(), 1000);
    EXPECT_FALSE(World().GetWorldInfoFromID(1002)->IsUnlock());
    EXPECT_EQ(Floor(1).Level(), 0);
    EXPECT_EQ(Floor(1).PrestigeLv(), 0);
    EXPECT_EQ(Floor(7).Level(), 0);
    EXPECT_EQ(theatreResets, 1);
    for (const char* key : {"World_1000_A_IsUnlock", "World_1000_B_IsUnlock", "World_1001_D_IsUnlock"}) {
        EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;
    }
}
} // namespace
