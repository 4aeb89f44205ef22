// The publisher's settings file: the shipped one reads cleanly, and a damaged or hand-edited one keeps the
// default of each key it cannot use, with a warning naming that key.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "publisher/PublisherSettings.h"

TEST(PublisherSettings, TheShippedFileGivesFilledAdvertsOfFiveSecondsWithoutAWarning) {
    Resources::SetRoot(REELSTACK_ASSET_DIR);
    LogCapture log;
    const PublisherSettings s = PublisherSettings::Load();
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
}

TEST(PublisherSettings, AValueItCannotUseKeepsItsDefaultAndNamesTheKey) {
    struct Case {
        const char* text;
        const char* key;
    };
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
    };
    const PublisherSettings defaults;
    for (const Case& c : cases) {
        LogCapture log;
        const PublisherSettings s = PublisherSettings::Parse(c.text, "publisher.json");
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, std::string("'") + c.key + "'")) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.text;
        EXPECT_FLOAT_EQ(s.interstitialIntervalTime, defaults.interstitialIntervalTime) << c.text;
        EXPECT_EQ(s.enableOpenIntervalTime, defaults.enableOpenIntervalTime) << c.text;
        EXPECT_EQ(s.houseAds.fillRate, defaults.houseAds.fillRate) << c.text;
        EXPECT_EQ(s.houseAds.countdownSeconds, defaults.houseAds.countdownSeconds) << c.text;
        EXPECT_EQ(s.ScoreTiers().size(), defaults.ScoreTiers().size()) << c.text;
    }
}

TEST(PublisherSettings, TextThatIsNoJsonObjectGivesEveryDefault) {
    for (const char* text : {"", "{", "[1, 2]", "\xff\xfe"}) {
        LogCapture log;
        const PublisherSettings s = PublisherSettings::Parse(text, "publisher.json");
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "publisher.json")) << text;
        EXPECT_FLOAT_EQ(s.houseAds.fillRate[0], 1.0f);
        EXPECT_FLOAT_EQ(s.interstitialIntervalTime, 30.0f);
    }
}
