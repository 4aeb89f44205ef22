// The mediation adapter over the house-ad network: load retries, and an interstitial standing in for a
// rewarded advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/HouseAdNetwork.h"
#include "platform/services/IHouseAdDisplay.h"
#include "publisher/AdsHandler.h"

namespace {

// A display that does what the test tells it: refuse, or accept and report displayed (or not).
class ScriptedDisplay final : public IHouseAdDisplay {
public:
    bool acceptInterstitial = true;
    bool reportDisplayed = true;
    std::vector<HouseAdFormat> shown;
    int CreativeCount() const override { return 5; }
    bool ShowFullScreen(const HouseAd& ad, HouseAdNetwork& network) override {
        if (ad.format == HouseAdFormat::Interstitial && !acceptInterstitial) return false;
        shown.push_back(ad.format);
        if (reportDisplayed) network.Displayed();
        return true;
    }
    bool ShowBanner(const HouseAd&, HouseAdNetwork&) override { return true; }
    void HideBanner() override {}
};

HouseAdSettings Settings(float rewardedFill, float interFill) {
    HouseAdSettings s;
    s.loadDelaySeconds = 0.5f;
    s.fillRate = {rewardedFill, interFill, 1.0f};
    return s;
}

struct Events {
    std::vector<std::string> seen;
    void Attach(AdsHandler& h) {
        h.onInterClose = [this] { seen.push_back("interClose"); };
        h.onInterFailedToShow = [this] { seen.push_back("interFailed"); };
        h.onRVClose = [this] { seen.push_back("rvClose"); };
        h.onRVRewardUser = [this] { seen.push_back("reward"); };
        h.onRVFailedToShow = [this] { seen.push_back("rvFailed"); };
    }
};

void Advance(AdsHandler& h, float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f)
        h.Update(0.05f);
}

} // namespace

// Each failed load waits 2^min(6, failures) s before the next: 2, 4, 8, 16, 32, 64, 64; a load that fills
// puts the count back to 0.
TEST(AdsHandler, FailedLoadsBackOffUpToSixtyFourSecondsAndAFillResetsTheCount) {
    AdsHandler h;
    h.Init(Settings(0.0f, 1.0f), false);
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The load takes its delay, then fails and the wait begins.
        while (h.Network().IsLoading(HouseAdFormat::Rewarded))
            h.Update(0.05f);
        EXPECT_EQ(h.Retries(HouseAdFormat::Rewarded), static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(h.NextLoadIn(HouseAdFormat::Rewarded), expected[i]) << "after failure " << i + 1;
        // Nothing is asked for before the wait is over.
        Advance(h, expected[i] - 0.2f);
        EXPECT_FALSE(h.Network().IsLoading(HouseAdFormat::Rewarded));
        Advance(h, 0.3f);
        EXPECT_TRUE(h.Network().IsLoading(HouseAdFormat::Rewarded));
    }
    // The interstitial kept its own count.
    EXPECT_EQ(h.Retries(HouseAdFormat::Interstitial), 0);
    EXPECT_TRUE(h.IsInterstitialADReady());

    h.Network().Initialize(Settings(1.0f, 1.0f));
    Advance(h, 1.0f);
    EXPECT_TRUE(h.IsRewardADReady());
    EXPECT_EQ(h.Retries(HouseAdFormat::Rewarded), 0);
}

// Shown as a reward, an interstitial pays on closing only when it was displayed; when it cannot be
// displayed, one chosen for its revenue (3) gives way to the rewarded advert that is ready (closed here
// before its end, so it pays nothing), one shown because no rewarded advert was ready (2) fails the
// request.
TEST(AdsHandler, AnInterstitialAsRewardPaysOnlyWhenDisplayedAndFallsBackByItsReason) {
    struct Case {
        const char* name;
        int reason;
        bool accept;
        bool displayed;
        std::vector<std::string> events;
        std::vector<HouseAdFormat> shown;
    };
    const std::vector<Case> cases = {
        {"displayed, reason 2",
         AdsHandler::kReasonNotReady,
         true,
         true,
         {"reward", "rvClose"},
         {HouseAdFormat::Interstitial}},
        {"displayed, reason 3",
         AdsHandler::kReasonHighEcpm,
         true,
         true,
         {"reward", "rvClose"},
         {HouseAdFormat::Interstitial}},
        {"never displayed",
         AdsHandler::kReasonNotReady,
         true,
         false,
         {"rvClose"},
         {HouseAdFormat::Interstitial}},
        {"display fails, reason 2", AdsHandler::kReasonNotReady, false, true, {"rvFailed"}, {}},
        {"display fails, reason 3",
         AdsHandler::kReasonHighEcpm,
         false,
         true,
         {"rvClose"},
         {HouseAdFormat::Rewarded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHandler h;
        ScriptedDisplay display;
        h.Network().SetDisplay(&display);
        h.Init(Settings(1.0f, 1.0f), false);
        Advance(h, 1.0f);
        ASSERT_TRUE(h.IsRewardADReady() && h.IsInterstitialADReady());
        Events events;
        events.Attach(h);
        display.acceptInterstitial = c.accept;
        display.reportDisplayed = c.displayed;
        h.ShowInterstitialAsReward(c.reason, "Offline");
        if (h.Network().IsShowing()) h.Network().Closed();
        EXPECT_EQ(events.seen, c.events);
        EXPECT_EQ(display.shown, c.shown);
        EXPECT_EQ(h.InterAsRewardReason(), 0);
    }
}

// A plain interstitial closes as an interstitial and never pays; the next one is loaded shortly after.
TEST(AdsHandler, APlainInterstitialClosesWithoutARewardAndIsReloaded) {
    AdsHandler h;
    ScriptedDisplay display;
    h.Network().SetDisplay(&display);
    h.Init(Settings(1.0f, 1.0f), false);
    Advance(h, 1.0f);
    Events events;
    events.Attach(h);
    h.ShowInterstitialAD("");
    h.Network().CountdownDone();
    h.Network().Closed();
    EXPECT_EQ(events.seen, std::vector<std::string>{"interClose"});
    EXPECT_FALSE(h.IsInterstitialADReady());
    Advance(h, 1.0f);
    EXPECT_TRUE(h.IsInterstitialADReady());
}
