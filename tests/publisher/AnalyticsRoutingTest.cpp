// The analytics layer over real clients writing JSON lines into a temporary save: what each service
// receives, in what order, and what the store keeps across a restart or a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/SDKBundle.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/AttributionMgr.h"
#include "publisher/KXLtvTracker.h"
#include "publisher/PendingLtvEvent.h"
#include "publisher/PendingRevenueEvent.h"
#include "publisher/PrimaryAnalyticsMgr.h"
#include "publisher/SocialEventsMgr.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace KXGames::Bundles::Internal;

namespace {

class Routing : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsManager::ResetForTests();
        m_savedStore = PrefStore::Install(PrefStore::Create(m_dir.Path()));
    }
    void TearDown() override {
        AnalyticsManager::ResetForTests();
        AnalyticsManager::livingDays = nullptr;
        PrefStore::Install(std::move(m_savedStore));
        EngineFixture::TearDown();
    }

    // Every service ready `delay` seconds after it is started.
    AnalyticsSetup Setup(float delay = 0.0f) {
        AnalyticsSetup setup = AnalyticsSetup::Default(m_dir.Path());
        for (AnalyticsServiceSettings& s : setup.services)
            s.readyDelaySeconds = delay;
        return setup;
    }
    void Start(AnalyticsSetup setup) {
        AnalyticsManager::Configure(std::move(setup));
        AnalyticsManager::livingDays = [this] { return days; };
        AnalyticsManager::Initialize();
    }
    void Start() { Start(Setup()); }
    static void Pump(int frames = 3, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            AnalyticsManager::Update(dt);
    }
    // Everything handed over is written and its delivery reported.
    static void Settle() {
        Pump();
        AnalyticsManager::Flush(5.0);
        Pump();
        AnalyticsManager::Flush(5.0);
    }
    // The next run of the same save: this run's clients written out and gone, the managers new.
    void Restart(AnalyticsSetup setup) {
        Settle();
        AnalyticsManager::ResetForTests();
        Start(std::move(setup));
    }
    void Restart() { Restart(Setup()); }

    std::vector<AnalyticsEvent> Read(AnalyticsChannel channel) const {
        std::vector<AnalyticsEvent> events;
        std::ifstream in(m_dir.Path() / "analytics" /
                         (std::string(AnalyticsChannelName(channel)) + ".jsonl"));
        std::string line;
        AnalyticsEvent e;
        while (std::getline(in, line)) {
            if (AnalyticsEvent::FromJsonLine(line, e)) events.push_back(e);
        }
        return events;
    }
    std::vector<std::string> Names(AnalyticsChannel channel) const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : Read(channel))
            names.push_back(e.name);
        return names;
    }
    std::size_t Count(AnalyticsChannel channel, const std::string& name) const {
        const std::vector<std::string> names = Names(channel);
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // The ids of the revenue records a service holds.
    std::vector<std::string> RecordIds(AnalyticsChannel channel) const {
        std::vector<std::string> ids;
        for (const AnalyticsEvent& e : Read(channel)) {
            if (e.id.rfind("rev-", 0) == 0) ids.push_back(e.id);
        }
        return ids;
    }
    static double Value(const AnalyticsEvent& e, const std::string& key) {
        for (const AnalyticsParam& p : e.parameters) {
            if (p.key == key && std::holds_alternative<double>(p.value)) return std::get<double>(p.value);
        }
        return -1.0;
    }
    static void Impression(double revenue, HouseAdFormat format = HouseAdFormat::Rewarded) {
        HouseAdImpression i;
        i.adUnit = "house-rewarded";
        i.format = HouseAdFormatName(format);
        i.network = "HouseAds";
        i.placement = "Spin";
        i.revenue = revenue;
        i.precision = "publisher_defined";
        AnalyticsManager::OnAdRevenuePaid(format, i);
    }

    TempDir m_dir;
    std::unique_ptr<PrefStore> m_savedStore;
    int days = 0;
};

// What the game reports before consent and before its service answers reaches the service in the order
// it happened, and nothing of it leaves before the start.
TEST_F(Routing, EarlyEventsArriveInOrderOnceTheServiceIsReady) {
    SDKBundle::GameProductionEvent(1000, 1);
    SDKBundle::TrackCustomEvent("ChestOpen", {"3"});
    SDKBundle::TrackAttributionCustomEvent("Floor_Unlock");
    Start(Setup(1.0f));
    SDKBundle::TrackCustomEvent("SeatUnlock", {std::nullopt, "7"});
    SDKBundle::GameProductionEvent(1000, 2);
    Pump(3); // 0.3 s: nobody is ready yet
    AnalyticsManager::Flush(5.0);
    EXPECT_TRUE(Names(AnalyticsChannel::GameStats).empty());
    Pump(10);
    SDKBundle::TrackCustomEvent("minutes", {"1"});
    Settle();
    EXPECT_EQ(Names(AnalyticsChannel::GameStats),
              (std::vector<std::string>{"production:1000:1", "ChestOpen:3", "SeatUnlock:7",
                                        "production:1000:2", "minutes:1"}));
    EXPECT_EQ(Count(AnalyticsChannel::SecondAttribution, "Floor_Unlock"), 1u);
    EXPECT_EQ(SDKBundle::PendingCustomEvents(), 0u);
}

// 0.004 then, in the next run, 0.006: the first threshold is crossed with 0.01, the others keep 0.01.
TEST_F(Routing, RevenueThresholdsAreSummedAcrossRuns) {
    Start();
    Pump();
    Impression(0.004);
    for (const AdRevenueThreshold& t : PrimaryAnalyticsMgr::Instance().Thresholds())
        EXPECT_FLOAT_EQ(PrefStore::Current().GetFloat(t.PrefsKey), 0.004f) << t.PrefsKey;
    Restart();
    Pump();
    Impression(0.006);
    Settle();
    std::vector<AnalyticsEvent> crossed;
    for (const AnalyticsEvent& e : Read(AnalyticsChannel::Primary)) {
        if (e.name.rfind("Total_Ads_Revenue_", 0) == 0) crossed.push_back(e);
    }
    ASSERT_EQ(crossed.size(), 1u);
    EXPECT_EQ(crossed[0].name, "Total_Ads_Revenue_001");
    EXPECT_NEAR(Value(crossed[0], "value"), 0.01, 1e-6);
    EXPECT_FLOAT_EQ(PrefStore::Current().GetFloat("AD_REVENUE_001"), 0.0f);
    for (const char* key : {"AD_REVENUE_002", "AD_REVENUE_003", "AD_REVENUE_005", "AD_REVENUE_01"})
        EXPECT_NEAR(PrefStore::Current().GetFloat(key), 0.01f, 1e-6) << key;
    // Every service of the record got it, and nothing waits any more.
    EXPECT_EQ(Count(AnalyticsChannel::GameStats, "user_value_achieved:Total_Ads_Revenue_001"), 1u);
    EXPECT_EQ(Count(AnalyticsChannel::Attribution, "Total_Ads_Revenue_001"), 1u);
    EXPECT_EQ(RecordIds(AnalyticsChannel::Social).size(), 1u);
    EXPECT_FALSE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));
}

// Past the 31st living day an impression still counts its revenue, but no longer moves a threshold or
// reaches the social service.
TEST_F(Routing, RevenueReportingEndsAfterTheThirtyFirstLivingDay) {
    struct Case {
        int day;
        bool young;
    };
    for (const Case c : {Case{31, true}, Case{32, false}}) {
        SCOPED_TRACE(c.day);
        AnalyticsManager::ResetForTests();
        PrefStore::Current().DeleteAll();
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        days = c.day;
        Start();
        Pump();
        Impression(0.02);
        Settle();
        EXPECT_EQ(Count(AnalyticsChannel::Primary, "Ad_Impression_Revenue"), 1u);
        EXPECT_EQ(Count(AnalyticsChannel::Primary, "ad_impression"), c.young ? 1u : 0u);
        EXPECT_EQ(Count(AnalyticsChannel::Primary, "Total_Ads_Revenue_002"), c.young ? 1u : 0u);
        EXPECT_EQ(Count(AnalyticsChannel::Social, "AdImpression"), c.young ? 1u : 0u);
        EXPECT_NEAR(PrefStore::Current().GetFloat("AD_REVENUE_005"), c.young ? 0.02f : 0.0f, 1e-6);
    }
}

// Each tier the lifetime revenue reaches goes once to each of its services, however much follows and
// across runs; the second-day tier still counts on day 2, the first-day ones no longer.
TEST_F(Routing, EachLifetimeValueTierReachesEachServiceOnce) {
    Start();
    Pump();
    Impression(0.12); // 1d_5 and 1d_10
    Settle();
    Impression(0.12); // 0.24: 1d_15, 1d_20 and 2d_15
    Restart();
    Pump();
    Impression(0.12); // 0.36: 1d_30
    days = 2;
    Impression(0.3); // 0.66 on day 2: only the second-day tier could count, and it is done
    Settle();
    const std::vector<std::string> sent = {"kx_ltv_1d_5",  "kx_ltv_1d_10", "kx_ltv_1d_15",
                                           "kx_ltv_1d_20", "kx_ltv_1d_30", "kx_ltv_2d_15"};
    for (const std::string& tier : sent) {
        EXPECT_EQ(Count(AnalyticsChannel::Social, tier), 1u) << tier;
        EXPECT_EQ(Count(AnalyticsChannel::Attribution, tier), 1u) << tier;
        EXPECT_EQ(Count(AnalyticsChannel::GameStats, "user_value_achieved:" + tier), 1u) << tier;
        EXPECT_EQ(PrefStore::Current().GetInt(std::string(KXLtvTracker::DONE_PREFIX) + tier), 1) << tier;
    }
    for (const char* tier : {"kx_ltv_1d_40", "kx_ltv_1d_50", "kx_ltv_1d_60"})
        EXPECT_EQ(Count(AnalyticsChannel::Social, tier), 0u) << tier;
    EXPECT_FALSE(PrefStore::Current().HasKey(KXLtvTracker::PENDING_KEY));
}

// A record made while a service is unconfigured never waits for it; one made while it was configured
// waits for it across runs and reaches it once it is up.
TEST_F(Routing, ARecordWaitsOnlyForTheServicesConfiguredWhenItWasMade) {
    AnalyticsSetup noSocial = Setup();
    noSocial.socialConfigured = false;
    Start(noSocial);
    Pump();
    Impression(0.011); // record A, without the social service
    Settle();
    EXPECT_FALSE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));

    AnalyticsSetup socialNeverReady = Setup();
    socialNeverReady.services[static_cast<int>(AnalyticsChannel::Social)].readyDelaySeconds = -1.0f;
    Restart(socialNeverReady);
    Pump();
    Impression(0.011); // 0.011 and 0.022: two records, both waiting for the social service
    Settle();
    std::vector<std::string> waiting;
    for (const PendingRevenueEvent& r : PrimaryAnalyticsMgr::Instance().PendingRevenueEvents()) {
        EXPECT_TRUE(r.Requires(PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL) && !r.SocialSent) << r.EventName;
        EXPECT_TRUE(r.PrimarySent && r.AttributionSent && r.GameStatsSent) << r.EventName;
        waiting.push_back(r.EventId);
    }
    ASSERT_EQ(waiting.size(), 2u);

    Restart();
    Settle();
    std::vector<std::string> social = RecordIds(AnalyticsChannel::Social);
    std::sort(social.begin(), social.end());
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(social, waiting) << "each waiting record once, and never the one made without the service";
    EXPECT_FALSE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));
}

// Killed at two moments: after the services wrote the record but before their confirmation reached the
// store (the next run sends it again under the same id and each file keeps one copy), and while one
// service still held it unsent (an endpoint that refuses: the next run must send it, not forget it).
TEST_F(Routing, ARevenueRecordReachesEveryServiceExactlyOnceAcrossAKill) {
    for (const bool attributionUnsent : {false, true}) {
        SCOPED_TRACE(attributionUnsent ? "attribution held it unsent" : "written, not confirmed");
        AnalyticsManager::ResetForTests();
        PrefStore::Current().DeleteAll();
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        AnalyticsSetup first = Setup();
        if (attributionUnsent) {
            AnalyticsServiceSettings& a = first.services[static_cast<int>(AnalyticsChannel::Attribution)];
            a.endpoint = "http://127.0.0.1:9/";
            a.requestTimeoutSeconds = 0.2f;
        }
        Start(first);
        Pump();
        Impression(0.012);
        // Killed: what the clients wrote stays, as the system keeps a written line, but no confirmation
        // reaches the store.
        AnalyticsManager::Close();
        AnalyticsManager::ResetForTests();
        ASSERT_TRUE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));
        Start();
        Settle();
        for (AnalyticsChannel channel : {AnalyticsChannel::Primary, AnalyticsChannel::Attribution,
                                         AnalyticsChannel::Social, AnalyticsChannel::GameStats}) {
            EXPECT_EQ(RecordIds(channel), std::vector<std::string>{"rev-1-Total_Ads_Revenue_001"})
                << AnalyticsChannelName(channel);
        }
        EXPECT_FALSE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));
    }
}

// After three hours of play a rewarded impression sends the three play-hour events; a banner none.
TEST_F(Routing, PlayHourEventsSkipBannerImpressions) {
    Start();
    AnalyticsManager::activePlaySeconds = [] { return 3.0 * 3600.0; };
    Pump();
    Impression(0.001, HouseAdFormat::Banner);
    Settle();
    for (const char* name : {"KX_Ad_Play1H", "KX_Ad_Play2H", "KX_Ad_Play3H"})
        EXPECT_EQ(Count(AnalyticsChannel::Primary, name), 0u) << name;
    Impression(0.001, HouseAdFormat::Rewarded);
    Settle();
    for (const char* name : {"KX_Ad_Play1H", "KX_Ad_Play2H", "KX_Ad_Play3H"})
        EXPECT_EQ(Count(AnalyticsChannel::Primary, name), 1u) << name;
    AnalyticsManager::activePlaySeconds = nullptr;
}

// A purchase made before the services start reaches the game statistics as net cents (4.99 -> 399) and
// the primary service as its purchase and its revenue.
TEST_F(Routing, APurchaseIsReportedNetOfTheStoresShare) {
    SDKBundle::TrackPurchaseEvent("diamond_550", 4.99f, "Diamond", "Shop", "tx-1");
    Start();
    Settle();
    std::int64_t cents = -1;
    for (const AnalyticsEvent& e : Read(AnalyticsChannel::GameStats)) {
        if (e.kind != "business") continue;
        for (const AnalyticsParam& p : e.parameters) {
            if (p.key == "amount") cents = std::get<std::int64_t>(p.value);
        }
    }
    EXPECT_EQ(cents, 399);
    EXPECT_EQ(Count(AnalyticsChannel::Primary, "purchase"), 1u);
    for (const AnalyticsEvent& e : Read(AnalyticsChannel::Primary)) {
        if (e.name == "Total_Revenue") {
            EXPECT_NEAR(Value(e, "value"), 3.992, 1e-4);
        }
    }
}

// The early lists of the social service hold 200 of each kind; the first attribution service takes each
// of its two limited events 50 times per install.
TEST_F(Routing, EarlyListsAndLimitedEventsAreCapped) {
    AnalyticsSetup setup = Setup();
    setup.services[static_cast<int>(AnalyticsChannel::Social)].readyDelaySeconds = 1.0f;
    Start(setup);
    Pump(1);
    SocialEventsMgr& social = SocialEventsMgr::Instance();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(social.LogEvent("early"));
    EXPECT_FALSE(social.LogEvent("one_too_many"));
    EXPECT_TRUE(social.LogEvent("with_params", "level", std::int64_t{3})) << "another list";
    Pump(15); // the social client is up: its early events go
    AttributionMgr& attribution = AttributionMgr::Instance();
    ASSERT_TRUE(attribution.isInitialized);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(attribution.LogEvent("ad_Total_Reward_Showed"));
    EXPECT_FALSE(attribution.LogEvent("ad_Total_Reward_Showed"));
    EXPECT_TRUE(attribution.LogEvent("ad_Total_Interstitial_Showed"));
    EXPECT_TRUE(attribution.LogEvent("Floor_Unlock")) << "other names are never limited";
    Restart();
    EXPECT_FALSE(AttributionMgr::Instance().LogEvent("ad_Total_Reward_Showed")) << "per install";
    Settle();
    EXPECT_EQ(Count(AnalyticsChannel::Social, "early"), 200u);
    EXPECT_EQ(Count(AnalyticsChannel::Social, "one_too_many"), 0u);
    EXPECT_EQ(Count(AnalyticsChannel::Attribution, "ad_Total_Reward_Showed"), 50u);
}

// A stored pending list that is not one is skipped with a warning naming its key; the game goes on and
// a new record is kept and delivered.
TEST_F(Routing, ADamagedPendingListIsSkippedWithAWarning) {
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case c : {Case{PrimaryAnalyticsMgr::PENDING_REVENUE_KEY, "{\"Events\": [{\"EventName\": 3}]"},
                         Case{PrimaryAnalyticsMgr::PENDING_REVENUE_KEY, "{\"Events\": 7}"},
                         Case{KXLtvTracker::PENDING_KEY, "not json"}}) {
        SCOPED_TRACE(c.text);
        AnalyticsManager::ResetForTests();
        PrefStore::Current().DeleteAll();
        PrefStore::Current().SetString(c.key, c.text);
        LogCapture logs;
        Start();
        Pump();
        Impression(0.06);
        Settle();
        EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, c.key));
        EXPECT_FALSE(PrefStore::Current().HasKey(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY));
        EXPECT_FALSE(PrefStore::Current().HasKey(KXLtvTracker::PENDING_KEY));
    }
}

// A save's stored text of tests/fixtures/publisher/<name>, without the file's closing line break.
std::string SavedText(const char* name) {
    std::ifstream in(std::string(REELSTACK_FIXTURE_DIR) + "/publisher/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

// Pending lists a player's save holds from an earlier run load whole, each field where it was, and are
// written back byte for byte; nothing is rewritten while no service has taken a record.
TEST_F(Routing, SavedPendingListsLoadWholeAndAreWrittenBackUnchanged) {
    const std::string revenue = SavedText("pending_revenue_events.json");
    const std::string ltv = SavedText("pending_ltv_events.json");
    ASSERT_FALSE(revenue.empty());
    ASSERT_FALSE(ltv.empty());
    std::string error;
    PendingRevenueEventCollection revenueRead;
    ASSERT_TRUE(PendingRevenueEventCollection::Parse(revenue, revenueRead, error)) << error;
    EXPECT_EQ(revenueRead.ToJson(), revenue);
    PendingLtvEventCollection ltvRead;
    ASSERT_TRUE(PendingLtvEventCollection::Parse(ltv, ltvRead, error)) << error;
    EXPECT_EQ(ltvRead.ToJson(), ltv);

    PrefStore::Current().SetString(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY, revenue);
    PrefStore::Current().SetString(KXLtvTracker::PENDING_KEY, ltv);
    Start(Setup(-1.0f)); // no service ever ready: nothing is delivered
    Pump();
    KXLtvTracker::FlushPending();
    const std::vector<PendingRevenueEvent>& records = PrimaryAnalyticsMgr::Instance().PendingRevenueEvents();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].SchemaVersion, 2);
    EXPECT_EQ(records[0].RequiredPlatforms, 15);
    EXPECT_EQ(records[0].EventName, "Total_Ads_Revenue_001");
    EXPECT_EQ(records[0].TotalRevenue, 0.010000000474974513);
    EXPECT_TRUE(records[0].PrimarySent && records[0].SocialSent);
    EXPECT_FALSE(records[0].AttributionSent || records[0].GameStatsSent);
    EXPECT_EQ(records[0].EventId, "rev-7-Total_Ads_Revenue_001");
    EXPECT_EQ(records[1].RequiredPlatforms, 9);
    EXPECT_TRUE(records[1].GameStatsSent && !records[1].PrimarySent);
    EXPECT_EQ(records[1].EventId, "rev-8-Total_Ads_Revenue_01");
    const std::vector<PendingLtvEvent>& tiers = KXLtvTracker::Pending();
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].EventName, "kx_ltv_1d_5");
    EXPECT_EQ(tiers[0].TotalLtv, 0.05999999865889549);
    EXPECT_TRUE(tiers[0].SocialSent && tiers[0].GameStatsSent && !tiers[0].AttributionSent);
    EXPECT_EQ(tiers[1].RequiredPlatforms, 4);
    EXPECT_EQ(tiers[1].EventId, "ltv-kx_ltv_2d_15");
    Settle();
    EXPECT_EQ(PrefStore::Current().GetString(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY), revenue);
    EXPECT_EQ(PrefStore::Current().GetString(KXLtvTracker::PENDING_KEY), ltv);
}

// Records stored before versions and ids were kept: a revenue record is brought up to today's services
// and given an id of its own (and the list stored again); a tier's record goes under its tier's id.
TEST_F(Routing, RecordsStoredBeforeVersionsAndIdsGetThemOnLoad) {
    PrefStore::Current().SetString(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY,
                                   R"({"Events":[{"RequiredPlatforms":1,"EventName":"Total_Ads_Revenue_002",)"
                                   R"("TotalRevenue":0.02,"PrimarySent":false}]})");
    PrefStore::Current().SetString(KXLtvTracker::PENDING_KEY,
                                   R"({"Events":[{"SchemaVersion":1,"RequiredPlatforms":4,)"
                                   R"("EventName":"kx_ltv_1d_10","TotalLtv":0.1}]})");
    Start(Setup(-1.0f));
    Pump();
    KXLtvTracker::FlushPending();
    const std::vector<PendingRevenueEvent>& records = PrimaryAnalyticsMgr::Instance().PendingRevenueEvents();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].SchemaVersion, 2);
    EXPECT_EQ(records[0].RequiredPlatforms, 15) << "every service configured now";
    EXPECT_EQ(records[0].EventId, "rev-1-Total_Ads_Revenue_002");
    EXPECT_NE(PrefStore::Current()
                  .GetString(PrimaryAnalyticsMgr::PENDING_REVENUE_KEY)
                  .find(R"("SchemaVersion":2,"RequiredPlatforms":15,"EventName":"Total_Ads_Revenue_002")"),
              std::string::npos);
    ASSERT_EQ(KXLtvTracker::Pending().size(), 1u);
    EXPECT_EQ(KXLtvTracker::Pending()[0].EventId, "ltv-kx_ltv_1d_10");
}

} // namespace
