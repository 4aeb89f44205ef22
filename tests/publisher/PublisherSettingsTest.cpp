// The publisher's settings file: the shipped one reads cleanly, and a damaged or hand-edited one keeps the
// default of each key it cannot use, with a warning naming that key.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "publisher/PublisherSettings.h"

// Feeds JSON to PublisherSettings, from the shipped asset through Load and from literal strings
// through Parse, and compares the outcome with fixed numbers or with a default-constructed object.
// A LogCapture exists before each of those calls, so the warnings the call writes can be counted.
// Load finds its file under the Resources root, which must be set first; Parse takes the text
// itself and a file name to use in its warnings.
TEST(PublisherSettings, TheShippedFileGivesFilledAdvertsOfFiveSecondsWithoutAWarning) {
    Resources::SetRoot(REELSTACK_ASSET_DIR);
    LogCapture log;
    const PublisherSettings s = PublisherSettings::Load();
    // Several values below equal the built-in defaults, such as the 30-second interval, so a
    // shipped key that was refused would still pass them. This count is what exposes it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_FLOAT_EQ(s.houseAds.fillRate[0], 1.0f);
    EXPECT_FLOAT_EQ(s.houseAds.fillRate[1], 1.0f);
    EXPECT_FLOAT_EQ(s.houseAds.countdownSeconds[0], 5.0f);
    EXPECT_FLOAT_EQ(s.houseAds.countdownSeconds[1], 5.0f);
    EXPECT_TRUE(s.enableOpenIntervalTime);
    EXPECT_FLOAT_EQ(s.firstOpenInterstitialIntervalTime, 60.0f);
    EXPECT_FLOAT_EQ(s.interstitialIntervalTime, 30.0f);
    EXPECT_GT(s.houseAds.revenue[1], 0.0);
    EXPECT_EQ(s.ScoreTiers().size(), 3u);
    // Shipped, every analytics service writes its file: no endpoint, and no key filled in.
    ASSERT_EQ(s.analytics.size(), 5u);
    for (const auto& [name, service] : s.analytics) {
        EXPECT_EQ(service.name, name);
        EXPECT_TRUE(service.endpoint.empty()) << name;
        // A negative delay is accepted without a warning, as the last test shows with -1, so a
        // shipped one would be caught here and not by the warning count.
        EXPECT_GT(service.readyDelaySeconds, 0.0f) << name;
        for (const auto& [key, value] : service.keys)
            EXPECT_TRUE(value.empty()) << name << "." << key;
    }
    // The loop above also passes when a service has no keys at all; this makes sure the empty slot
    // is really there to be filled in.
    EXPECT_EQ(s.analytics.at("social").keys.count("appId"), 1u);
}

TEST(PublisherSettings, AValueItCannotUseKeepsItsDefaultAndNamesTheKey) {
    // One damaged text and the full path its warning must quote: dots between nested keys, and an
    // index in brackets for an array element.
    struct Case {
        const char* text;
        const char* key;
    };
    // Each text is well-formed JSON with a single bad entry: a wrong type, a number out of range
    // or an unknown service. Both -5 and 1e9 are refused for the interval, so it is bounded on
    // both sides, and 1 does not pass for true.
    const Case cases[] = {
        {R"({"interstitialIntervalTime": "thirty"})", "interstitialIntervalTime"},
        {R"({"interstitialIntervalTime": -5})", "interstitialIntervalTime"},
        {R"({"interstitialIntervalTime": 1e9})", "interstitialIntervalTime"},
        {R"({"enableOpenIntervalTime": 1})", "enableOpenIntervalTime"},
        {R"({"livingDaysAdActionRecordMaxCount": 2.5})", "livingDaysAdActionRecordMaxCount"},
        {R"({"highToleranceAdCompletedRate": 7})", "highToleranceAdCompletedRate"},
        {R"({"houseAds": {"rewarded": {"fillRate": 2}}})", "houseAds.rewarded.fillRate"},
        {R"({"houseAds": {"interstitial": {"countdownSeconds": null}}})",
         "houseAds.interstitial.countdownSeconds"},
        {R"({"houseAds": {"loadDelaySeconds": [1]}})", "houseAds.loadDelaySeconds"},
        {R"({"houseAds": 3})", "houseAds"},
        {R"({"androidAdBehaviorScoreTierConfigs": {"a": 1}})", "androidAdBehaviorScoreTierConfigs"},
        {R"({"androidAdBehaviorScoreTierConfigs": [{"maxScore": 4}]})",
         "androidAdBehaviorScoreTierConfigs[0]"},
        {R"({"analytics": {"endpoint": "ftp://collect.example/?token=T0K3N"}})", "analytics.endpoint"},
        {R"({"analytics": {"queueLimit": 0}})", "analytics.queueLimit"},
        {R"({"analytics": {"services": {"primary": {"readyDelaySeconds": "soon"}}}})",
         "analytics.services.primary.readyDelaySeconds"},
        {R"({"analytics": {"services": {"everyone": {}}}})", "analytics.services.everyone"},
        {R"({"analytics": {"services": {"social": {"keys": {"appId": 5}}}}})",
         "analytics.services.social.keys.appId"},
    };
    const PublisherSettings defaults;
    for (const Case& c : cases) {
        // Made anew for each row, so the count of one below cannot include an earlier row's
        // warning.
        LogCapture log;
        const PublisherSettings s = PublisherSettings::Parse(c.text, "publisher.json");
        // The quotes are part of the match: without the closing one, the row for houseAds would
        // also accept a warning about houseAds.loadDelaySeconds.
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, std::string("'") + c.key + "'")) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.text;
        // These comparisons run for every row, whichever key it damages, so a bad entry must not
        // disturb its neighbours either.
        EXPECT_FLOAT_EQ(s.interstitialIntervalTime, defaults.interstitialIntervalTime) << c.text;
        EXPECT_EQ(s.enableOpenIntervalTime, defaults.enableOpenIntervalTime) << c.text;
        EXPECT_EQ(s.houseAds.fillRate, defaults.houseAds.fillRate) << c.text;
        EXPECT_EQ(s.houseAds.countdownSeconds, defaults.houseAds.countdownSeconds) << c.text;
        EXPECT_EQ(s.ScoreTiers().size(), defaults.ScoreTiers().size()) << c.text;
        EXPECT_TRUE(s.analytics.at("primary").endpoint.empty()) << c.text;
        EXPECT_EQ(s.analytics.at("primary").queueLimit, defaults.analytics.at("primary").queueLimit)
            << c.text;
        // The ftp row carries a token in its address. The warning may name the key but must not
        // repeat the refused value.
        EXPECT_FALSE(log.HasSubstring(LogLevel::Warning, "T0K3N")) << c.text;
    }
}

// The four texts are nothing at all, an object cut short, valid JSON of the wrong kind, and bytes
// that are not UTF-8. With no key to blame, the warning names the file.
TEST(PublisherSettings, TextThatIsNoJsonObjectGivesEveryDefault) {
    for (const char* text : {"", "{", "[1, 2]", "\xff\xfe"}) {
        LogCapture log;
        const PublisherSettings s = PublisherSettings::Parse(text, "publisher.json");
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "publisher.json")) << text;
        EXPECT_FLOAT_EQ(s.houseAds.fillRate[0], 1.0f);
        EXPECT_FLOAT_EQ(s.interstitialIntervalTime, 30.0f);
    }
}

TEST(PublisherSettings, AnalyticsDeliveryAppliesToEveryServiceUnlessItSetsItsOwn) {
    LogCapture log;
    const PublisherSettings s = PublisherSettings::Parse(R"({"analytics": {
        "endpoint": "https://collect.example/v1", "queueLimit": 500, "retryFirstSeconds": 0.25,
        "services": {
            "gamestats": {"endpoint": "http://127.0.0.1:8080/stats", "queueLimit": 20, "readyDelaySeconds": -1},
            "social": {"keys": {"appId": "1234"}, "readyError": "not signed in"}}}})",
                                                         "publisher.json");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    const auto& primary = s.analytics.at("primary");
    EXPECT_EQ(primary.endpoint, "https://collect.example/v1");
    EXPECT_EQ(primary.queueLimit, 500u);
    EXPECT_FLOAT_EQ(primary.retryFirstSeconds, 0.25f);
    // The text never lists primary under services, yet it exists with the shared delivery values;
    // its ready delay is not among those and stays at the default of 1.
    EXPECT_FLOAT_EQ(primary.readyDelaySeconds, 1.0f);
    const auto& stats = s.analytics.at("gamestats");
    EXPECT_EQ(stats.name, "gamestats");
    EXPECT_EQ(stats.endpoint, "http://127.0.0.1:8080/stats");
    EXPECT_EQ(stats.queueLimit, 20u);
    // Falling back works key by key: gamestats replaces the endpoint and the limit of 500 with its
    // own 20, but still takes the shared 0.25.
    EXPECT_FLOAT_EQ(stats.retryFirstSeconds, 0.25f);
    EXPECT_LT(stats.readyDelaySeconds, 0.0f);
    const auto& social = s.analytics.at("social");
    EXPECT_EQ(social.keys.at("appId"), "1234");
    EXPECT_EQ(social.readyError, "not signed in");
    EXPECT_EQ(social.endpoint, "https://collect.example/v1");
}
