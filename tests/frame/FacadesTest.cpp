// The ads facade (removal, rewarded ads, interstitials) and the analytics facade's early-event queue.
#include "frame/AdManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "frame/IAdService.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

// Checks two static facades against fakes that a test scripts and reads back. The ad tests install
// ScriptedAds with SetService, call AdManager, and compare the fake's counters with the grants,
// pushes and notices the fixture counted. The analytics tests send events through SDKBundle before
// or after giving it a RecordingServices, then compare what arrived with what is still queued.
// Both facades keep static state, so each fixture resets its facade before and after every test.
struct ScriptedAds : IAdService {
    bool rewardReady = true;
    bool interstitialCanShow = true;
    bool watch = true;
    int rewardShown = 0;
    int interstitials = 0;
    bool IsRewardADReady() override { return rewardReady; }
    bool IsInterstitialCanShow() override { return interstitialCanShow; }
    // Calls back before returning, and runs at most one of the two callbacks, so a test can check
    // the result on its next line. An empty callback is skipped.
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()> failed) override {
        ++rewardShown;
        if (watch && done) done();
        if (!watch && failed) failed();
    }
    // Counts requests even while interstitialCanShow is false, which lets a test tell being asked
    // from being able to show.
    void ShowInterstitialAD() override { ++interstitials; }
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

class AdManagerTest : public ::testing::Test {
protected:
    // The in-memory store goes in first, so what a test saves lands there. Install returns the
    // store it replaced, and m_store keeps it for TearDown.
    void SetUp() override {
        m_store = PrefStore::Install(PrefStore::CreateInMemory());
        AdManager::ResetForTests();
        AdManager::showPush = [this] { ++pushes; };
        AdManager::showNoAdTip = [this] { ++noAdTips; };
    }
    void TearDown() override {
        AdManager::ResetForTests();
        PrefStore::Install(std::move(m_store));
    }
    int pushes = 0;
    int noAdTips = 0;
    int granted = 0;
    // The callback captures the fixture, so it must not be run after the test ends. It counts
    // instead of setting a flag, so a double grant would show.
    std::function<void()> Grant() {
        return [this] { ++granted; };
    }

private:
    std::unique_ptr<PrefStore> m_store;
};

TEST_F(AdManagerTest, WithoutAnAdServiceNothingIsReadyAndNothingIsGranted) {
    AdManager::Init();
    EXPECT_FALSE(AdManager::IsRewardADReady());
    LogCapture log;
    // The failure callback adds 100 to the same counter, so one check for zero proves that neither
    // callback ran.
    AdManager::ShowRewardAD("Offline", Grant(), [this] { granted += 100; });
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(noAdTips, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Reward"));
    AdManager::ShowInterstitialAD();
    EXPECT_EQ(pushes, 0);

    // Without the notice window the notice is at least logged.
    AdManager::showNoAdTip = nullptr;
    AdManager::ShowRewardAD("Offline", Grant());
    EXPECT_TRUE(log.Has(LogLevel::Info, "No Ad Ready!"));
}

TEST_F(AdManagerTest, RemovedAdsPayAtOnceAndSkipInterstitials) {
    ScriptedAds ads;
    AdManager::SetService(&ads);
    struct Case {
        const char* name;
        bool removed;
        bool pass;
    };
    for (const Case c : {Case{"bought removal", true, false}, Case{"running pass", false, true}}) {
        // The second case passes false here, which undoes the removal left by the first, so the
        // running pass alone has to cause the skip.
        AdManager::SetIsRemoveAD(c.removed);
        AdManager::canSkipAD = [&] { return c.pass; };
        granted = 0;
        // The service has no ad to offer, so the grant below can come only from the skip, and
        // IsRewardADReady must say true in spite of the service.
        ads.rewardReady = false;
        LogCapture log;
        AdManager::ShowRewardAD("Prestige", Grant());
        EXPECT_EQ(granted, 1) << c.name;
        EXPECT_TRUE(AdManager::IsRewardADReady()) << c.name;
        AdManager::ShowInterstitialAD();
        EXPECT_EQ(ads.interstitials, 0) << c.name;
        EXPECT_EQ(ads.rewardShown, 0) << c.name;
        EXPECT_TRUE(log.Entries().empty()) << c.name;
    }
}

TEST_F(AdManagerTest, RemovalIsSavedAsOneOrMinusOne) {
    AdManager::Init();
    EXPECT_FALSE(AdManager::IsRemoveAD());
    AdManager::RemoveAd();
    EXPECT_EQ(LocalSave::GetInt("REMOVE_NO_KEY"), 1);
    // Besides checking the -1, this leaves the facade at "not removed", so the true read after the
    // second Init can come only from the stored 1.
    AdManager::SetIsRemoveAD(false);
    EXPECT_EQ(LocalSave::GetInt("REMOVE_NO_KEY"), -1);
    LocalSave::SetInt("REMOVE_NO_KEY", 1);
    AdManager::Init();
    EXPECT_TRUE(AdManager::IsRemoveAD());
}

TEST_F(AdManagerTest, ShownAdsHandTheCallbacksToTheServiceAndOfferTheNoAdsPush) {
    ScriptedAds ads;
    AdManager::SetService(&ads);
    AdManager::ShowRewardAD("Spin", Grant());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(pushes, 1);
    ads.watch = false;
    int failed = 0;
    AdManager::ShowRewardAD("Spin", Grant(), [&] { ++failed; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 1);

    LogCapture log;
    AdManager::ShowInterstitialAD();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Inter"));
    EXPECT_EQ(ads.interstitials, 1);
    // One push for each of the two reward ads, watched or not, and one for the interstitial: 1 + 1
    // + 1 = 3.
    EXPECT_EQ(pushes, 3);
    ads.interstitialCanShow = false; // asked anyway; no push when it could not show
    AdManager::ShowInterstitialAD();
    EXPECT_EQ(ads.interstitials, 2);
    EXPECT_EQ(pushes, 3);
}

// Plays both analytics services at once, with one switch for both. A refused event returns false
// and is not recorded, so the facade has to keep it.
struct RecordingServices : IGameStatsClient, IAttributionClient {
    std::vector<std::string> custom;
    std::vector<std::string> attribution;
    bool accept = true;
    bool SendCustomEvent(std::string_view name) override {
        if (!accept) return false;
        custom.emplace_back(name);
        return true;
    }
    bool SendEvent(std::string_view name, const std::optional<EventProperties>& properties) override {
        if (!accept) return false;
        std::string text(name);
        // Flattens the properties into the text: floor = 3 on Floor_Unlock_3 becomes
        // "Floor_Unlock_3 floor=3". Missing properties leave the bare name.
        if (properties) {
            for (const auto& [key, value] : *properties)
                text += " " + key + "=" + value;
        }
        attribution.push_back(text);
        return true;
    }
};

class SDKBundleTest : public ::testing::Test {
protected:
    void SetUp() override { SDKBundle::ResetForTests(); }
    void TearDown() override { SDKBundle::ResetForTests(); }
};

TEST_F(SDKBundleTest, EventsBeforeTheServicesAreReadyArriveInOrderOnceTheyAre) {
    SDKBundle::GameProductionEvent(1000, 2);
    SDKBundle::TrackCustomEvent("ChestOpen", {"3"});
    SDKBundle::LevelTotalEvent();
    SDKBundle::TrackAttributionCustomEvent("Floor_Unlock_3", EventProperties{{"floor", "3"}});
    // Each service has its own queue: production and ChestOpen wait in one, the level total and
    // the floor unlock in the other.
    EXPECT_EQ(SDKBundle::PendingCustomEvents(), 2u);
    EXPECT_EQ(SDKBundle::PendingAttributionEvents(), 2u);

    RecordingServices services;
    SDKBundle::SetGameStatsClient(&services);
    // Sent once the client is set, so it must arrive behind the two queued events. The empty first
    // argument is left out without a gap, giving "SeatUnlock:7".
    SDKBundle::TrackCustomEvent("SeatUnlock", {std::nullopt, "7"});
    SDKBundle::SetAttributionClient(&services);
    EXPECT_EQ(services.custom,
              (std::vector<std::string>{"production:1000:2", "ChestOpen:3", "SeatUnlock:7"}));
    EXPECT_EQ(services.attribution,
              (std::vector<std::string>{"level_Total_Count", "Floor_Unlock_3 floor=3"}));
    EXPECT_EQ(SDKBundle::PendingCustomEvents(), 0u);
}

TEST_F(SDKBundleTest, ARefusedEventWaitsAndNothingOvertakesIt) {
    RecordingServices services;
    services.accept = false;
    SDKBundle::SetGameStatsClient(&services);
    SDKBundle::TrackCustomEvent("first");
    services.accept = true;
    // The service would accept now, but "first" is still waiting, so "second" joins the queue
    // behind it and neither is sent yet.
    SDKBundle::TrackCustomEvent("second");
    EXPECT_TRUE(services.custom.empty());
    SDKBundle::SetGameStatsClient(&services); // the next delivery
    EXPECT_EQ(services.custom, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SDKBundleTest, MoreThanFourArgumentsAreReportedAndStillSent) {
    RecordingServices services;
    SDKBundle::SetGameStatsClient(&services);
    LogCapture log;
    SDKBundle::TrackCustomEvent("E", {"1", "2", "3", "4", "5"});
    EXPECT_TRUE(log.Has(LogLevel::Error, "More than  4 events count, please use other methods!"));
    EXPECT_EQ(services.custom, std::vector<std::string>{"E:1:2:3:4:5"});
}
} // namespace
