// The launcher accepts its flags and refuses anything else with a message that names it.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

// Flags that carry a value take it here from the argument after them, while --headless and
// --autoplay stand alone. A speed of 0 is accepted as a value of its own, beside the range from
// 0.01 to 1000000.
TEST(LaunchOptions, HeadlessRunWithEveryFlag) {
    auto r = ParseLaunchOptions({"--headless", "--seconds", "3600", "--autoplay", "--speed", "0",
                                 "--save-dir", "/tmp/s", "--summary-json", "/tmp/s/summary.json",
                                 "--screenshots", "/tmp/shots"});
    // A refusal leaves the options empty, so the test has to stop here before it reads through
    // them; the parser's message then says why.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_DOUBLE_EQ(r.options->seconds, 3600.0);
    EXPECT_DOUBLE_EQ(r.options->speed, 0.0);
    EXPECT_EQ(r.options->saveDir, "/tmp/s");
    EXPECT_EQ(r.options->summaryJson, "/tmp/s/summary.json");
    EXPECT_EQ(r.options->screenshots, "/tmp/shots");
}

// The default length hangs on --headless: 10 seconds with it, 0 with no arguments at all.
TEST(LaunchOptions, HeadlessDefaultsToTenSeconds) {
    auto r = ParseLaunchOptions({"--headless"});
    ASSERT_TRUE(r.options);
    EXPECT_DOUBLE_EQ(r.options->seconds, 10.0);
    EXPECT_DOUBLE_EQ(ParseLaunchOptions({}).options->seconds, 0.0);
}

// The "--flag=value" form must give the same result as two separate arguments, and some rows mix
// in the latter. A field that a row's arguments do not set is expected at its default: 0.0 for
// seconds and speed, an empty save folder.
TEST(LaunchOptions, ValuesMayFollowAnEqualsSign) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
        double speed;
        std::string saveDir;
    };
    for (const Case& c : {
             // An explicit length wins over the headless default: 5.0 here, not 10. The later rows
             // stand on the limits themselves, which are accepted: 31536000 seconds, and speeds of
             // 0.01 and 1000000.
             Case{{"--headless", "--seconds=5"}, 5.0, 0.0, ""},
             Case{{"--seconds=0", "--speed=2.5"}, 0.0, 2.5, ""},
             Case{{"--save-dir=/tmp/a=b"}, 0.0, 0.0, "/tmp/a=b"}, // only the first '=' splits
             Case{{"--seconds", "1e3", "--speed", "1000000"}, 1000.0, 1.0e6, ""},
             Case{{"--seconds=31536000", "--speed=0.01"}, 31536000.0, 0.01, ""},
         }) {
        auto r = ParseLaunchOptions(c.args);
        ASSERT_TRUE(r.options) << c.args.back() << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.options->seconds, c.seconds) << c.args.back();
        EXPECT_DOUBLE_EQ(r.options->speed, c.speed) << c.args.back();
        EXPECT_EQ(r.options->saveDir, c.saveDir) << c.args.back();
    }
}

TEST(LaunchOptions, VersionIsTheProjectsOwn) {
    auto r = ParseLaunchOptions({"--version"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->version);
    // The two literals are joined when the test is compiled, so the macro has to be a string
    // literal.
    EXPECT_EQ(LaunchVersion(), "reelstack " REELSTACK_PROJECT_VERSION);
}

// The rows fix which message wins. Text that is no whole number, such as "5s", and plain negatives
// get the first message; "-inf" is refused as not finite before its sign counts. "1e999" is too
// large for a double yet must be reported as out of range, not as infinite.
TEST(LaunchOptions, BadInputIsRefusedWithItsName) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {
             Case{{"--seconds"}, "--seconds needs a number of zero or more"},
             Case{{"--seconds", "ten"}, "--seconds needs a number of zero or more"},
             Case{{"--seconds", "-1"}, "--seconds needs a number of zero or more"},
             Case{{"--seconds="}, "--seconds needs a number of zero or more"},
             Case{{"--seconds", "5s"}, "--seconds needs a number of zero or more"},
             // A run of "infinite" length used to overflow the frame count and stop at once.
             Case{{"--seconds", "inf"}, "--seconds needs a finite number, not inf"},
             Case{{"--seconds=nan"}, "--seconds needs a finite number, not nan"},
             Case{{"--seconds", "1e300"}, "--seconds 1e300 is out of range: it must be from 0 to 31536000"},
             Case{{"--seconds", "1e999"}, "--seconds 1e999 is out of range: it must be from 0 to 31536000"},
             Case{{"--seconds", "31536001"},
                  "--seconds 31536001 is out of range: it must be from 0 to 31536000"},
             Case{{"--speed", "-inf"}, "--speed needs a finite number, not -inf"},
             Case{{"--speed", "1e-300"},
                  "--speed 1e-300 is out of range: it must be 0 or from 0.01 to 1000000"},
             Case{{"--speed=2e6"}, "--speed 2e6 is out of range: it must be from 0 to 1000000"},
             Case{{"--save-dir"}, "--save-dir needs a path"},
             Case{{"--save-dir="}, "--save-dir needs a path"},
             Case{{"--headless=yes"}, "--headless takes no value"},
             Case{{"--version=2"}, "--version takes no value"},
             Case{{"--fullscreen"}, "unknown option: --fullscreen"},
             Case{{"--fullscreen=1"}, "unknown option: --fullscreen=1"},
             Case{{"seconds=5"}, "unknown option: seconds=5"},
         }) {
        auto r = ParseLaunchOptions(c.args);
        EXPECT_FALSE(r.options) << c.args.back();
        // The whole message is compared, so a value must be quoted as it was typed: 1e300 stays
        // "1e300".
        EXPECT_EQ(r.error, c.error);
    }
}
