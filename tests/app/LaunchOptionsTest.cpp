// The launcher accepts its flags and refuses anything else with a message that names it.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

TEST(LaunchOptions, HeadlessRunWithEveryFlag) {
    auto r = ParseLaunchOptions({"--headless", "--seconds", "3600", "--autoplay", "--speed", "0",
                                 "--save-dir", "/tmp/s", "--summary-json", "/tmp/s/summary.json",
                                 "--screenshots", "/tmp/shots"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_DOUBLE_EQ(r.options->seconds, 3600.0);
    EXPECT_DOUBLE_EQ(r.options->speed, 0.0);
    EXPECT_EQ(r.options->saveDir, "/tmp/s");
    EXPECT_EQ(r.options->summaryJson, "/tmp/s/summary.json");
    EXPECT_EQ(r.options->screenshots, "/tmp/shots");
}

TEST(LaunchOptions, HeadlessDefaultsToTenSeconds) {
    auto r = ParseLaunchOptions({"--headless"});
    ASSERT_TRUE(r.options);
    EXPECT_DOUBLE_EQ(r.options->seconds, 10.0);
    EXPECT_DOUBLE_EQ(ParseLaunchOptions({}).options->seconds, 0.0);
}

TEST(LaunchOptions, BadInputIsRefusedWithItsName) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {Case{{"--seconds"}, "--seconds needs a number of zero or more"},
                          Case{{"--seconds", "ten"}, "--seconds needs a number of zero or more"},
                          Case{{"--seconds", "-1"}, "--seconds needs a number of zero or more"},
                          Case{{"--save-dir"}, "--save-dir needs a path"},
                          Case{{"--fullscreen"}, "unknown option: --fullscreen"}}) {
        auto r = ParseLaunchOptions(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.error, c.error);
    }
}
