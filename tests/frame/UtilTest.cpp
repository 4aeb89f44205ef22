// Number text in the "en-US" culture: the general double text, the custom "#0" formats, parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/TimeMgr.h"
#include "frame/Util.h"
#include "platform/log/Log.h"

namespace {

// Checks number text in both directions against tables: doubles written in general form, doubles
// written with a fixed number of decimals, and text read back with the errors it logs. Each table
// is a local array walked by one loop, so a new case is one more row. The round-trip tests feed
// DoubleToString into TryDoubleParse and need both to agree. The last test covers the rounding of
// time stamps; it swaps the clock that TimeMgr reads and has to put the default back before it
// ends.
struct DoubleCase {
    double value;
    const char* text;
};

// Plain digits are used up to 999999999999999 and down to 0.0001; at 1e15 and at 0.00001 the text
// turns to an exponent with a sign and at least two digits. Negative zero loses its sign.
TEST(UtilDoubleToString, WritesTheGeneralFormWithFifteenDigits) {
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {1234.5, "1234.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"}, // 15 digits hide the binary tail
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.25e-7, "1.25E-07"},
        {1e100, "1E+100"},
        {-1e-100, "-1E-100"},
        {9999999999999995.0, "1E+16"}, // rounding to 15 digits carries into a new digit
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::DoubleToString(c.value), c.text) << c.text;
}

// These values need no more than 15 significant digits, so the text loses nothing and exact
// equality holds. 0.1 + 0.2 could not stand here: its text is 0.3, which reads back as a different
// double.
TEST(UtilDoubleToString, RoundTripsThroughTryDoubleParse) {
    for (double value :
         {0.0, 1.0, -7.25, 1234567.891, 1e-300, 2.5e300, 123456789012345.0, 0.000123, 98765.4321e10}) {
        // Starts at a value that is not in the list, so a parse that returns true without writing
        // is noticed.
        double back = -1.0;
        ASSERT_TRUE(Util::TryDoubleParse(Util::DoubleToString(value), back)) << value;
        EXPECT_EQ(back, value) << Util::DoubleToString(value);
    }
}

// In 468132570025734.5 the fifteenth digit is 4, which is even: half-to-even would keep 734, while
// the expected text ends in 735. The double just below it is 468132570025734.4375, which is under
// the half and stays at 734.
TEST(UtilDoubleToString, RoundsAnExactTieAtTheSixteenthDigitAwayFromZero) {
    // Each value is exactly a 16-digit decimal ending in 5 (one per magnitude from 1e15 down), so the
    // 15-digit text must go up where to_chars alone would round to even.
    const DoubleCase cases[] = {
        {5246824946452245.0, "5.24682494645225E+15"},
        {4556250748849465.0, "4.55625074884947E+15"},
        {468132570025734.5, "468132570025735"},
        {-468132570025734.5, "-468132570025735"},
        {143492406903713.5, "143492406903714"},
        {83973813988022.25, "83973813988022.3"},
        {6249289124956.625, "6249289124956.63"},
        {919388302183.6875, "919388302183.688"},
        {17741422463.40625, "17741422463.4063"},
        {3167696064.109375, "3167696064.10938"},
        {596338915.0859375, "596338915.085938"},
        {66801725.16796875, "66801725.1679688"},
        // Just below a tie stays down; a tail of nines carries through every digit.
        {std::nextafter(468132570025734.5, 0.0), "468132570025734"},
        {999999999999999.5, "1E+15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::DoubleToString(c.value), c.text) << c.text;
}

// Fifteen digits of the largest double would be 1.79769313486232E+308, which lies above the range
// and could not be read back.
TEST(UtilDoubleToString, TheTopOfTheRangeReadsBackFinite) {
    const double max = std::numeric_limits<double>::max();
    for (double value : {max, -max, std::nextafter(max, 0.0), 1.7976931348623e308}) {
        const std::string text = Util::DoubleToString(value);
        double back = 0.0;
        ASSERT_TRUE(Util::TryDoubleParse(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    // The longer seventeen-digit form is kept for values that need it; 1.5e308 is just as close to
    // the top but still gets its short text.
    EXPECT_EQ(Util::DoubleToString(max), "1.7976931348623157E+308");
    EXPECT_EQ(Util::DoubleToString(1.5e308), "1.5E+308");
}

// With zero decimals the text has no point at all; otherwise it has exactly that many places,
// padded with zeros, as in 1.50.
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// Two roundings run in order, first to 15 digits and then to the places. 83973813988022.25 becomes
// 83973813988022.3 in the first and keeps its one place in the second. A negative value that
// rounds to zero drops its sign, so -0.4 gives 0, and 1e20 is spelled out without an exponent.
TEST(UtilFormatFixed, RoundsHalfAwayFromZeroAfterFifteenDigits) {
    const FixedCase cases[] = {
        {0.0, 0, "0"},
        {0.4, 0, "0"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {-0.4, 0, "0"},
        {999.4, 0, "999"},
        {999.6, 0, "1000"},
        {999.5, 0, "1000"},
        {1.5, 2, "1.50"},
        {12.345, 2, "12.35"},
        {1.005, 2, "1.01"}, // 1.00499999999999989... reads as 1.005 at 15 digits
        {0.05, 1, "0.1"},
        {0.04, 1, "0.0"},
        {123.45, 1, "123.5"},
        {999.96, 1, "1000.0"},
        {0.004, 2, "0.00"},
        {0.005, 2, "0.01"},
        {1e20, 0, "100000000000000000000"},
        {5e-324, 2, "0.00"},
        // Exact ties at the sixteenth digit go away from zero before the places are cut.
        {468132570025734.5, 0, "468132570025735"},
        {-468132570025734.5, 0, "-468132570025735"},
        {143492406903713.5, 0, "143492406903714"},
        {83973813988022.25, 1, "83973813988022.3"},
        {6249289124956.625, 2, "6249289124956.63"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::FormatFixed(c.value, c.decimals), c.text) << c.value;
}

// Commas after a digit are dropped wherever they stand, so "1,5" is 15, but a leading comma fails.
// Blanks are allowed around the number, not inside it.
TEST(UtilTryDoubleParse, ReadsTheInvariantFormsAndLogsFailures) {
    struct ParseCase {
        const char* text;
        bool ok;
        double value;
    };
    const ParseCase cases[] = {
        {"42", true, 42.0},
        {" -3.5 ", true, -3.5},
        {"+1e3", true, 1000.0},
        {"1,234.5", true, 1234.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1E-2", true, 0.01},
        {"Infinity", true, HUGE_VAL},
        {"-Infinity", true, -HUGE_VAL},
        {"1e-400", true, 0.0},
        {"", false, 0.0},
        {"abc", false, 0.0},
        {"1.2.3", false, 0.0},
        {"1,5", true, 15.0},
        {"1e", false, 0.0},
        {"inf", false, 0.0},
        {"0x10", false, 0.0},
        {"1 2", false, 0.0},
        {",5", false, 0.0},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        // A failed parse must overwrite this with 0, since the failing rows expect 0 and not -1.
        double out = -1.0;
        EXPECT_EQ(Util::TryDoubleParse(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        EXPECT_EQ(logs.Count(LogLevel::Error), c.ok ? 0u : 1u) << c.text;
    }
    // NaN is unequal to itself, so it cannot be a row in a table compared with EXPECT_EQ.
    double nan = 0.0;
    EXPECT_TRUE(Util::TryDoubleParse("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    LogCapture logs;
    double out = 5.0;
    EXPECT_FALSE(Util::TryDoubleParse("12a", out));
    EXPECT_EQ(out, 0.0);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "12a Error:Input string was not in a correct format."));
    // Too large is a failure with its own message, while the too small 1e-400 above succeeds as 0.
    EXPECT_FALSE(Util::TryDoubleParse("1e400", out));
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "1e400 Error:Value was either too large or too small for a Double."));
}

// Halves go to the even second: 1500 ms gives 2 and 2500 ms also gives 2, while 2501 ms is past
// the half and gives 3.
TEST(TimeMgrGetTimeStamp, CountsFromTheEpochAndRoundsHalvesToEven) {
    using namespace std::chrono;
    const auto epoch = system_clock::time_point{};
    struct StampCase {
        milliseconds since;
        bool inSeconds;
        std::int64_t stamp;
    };
    const StampCase cases[] = {
        {milliseconds(0), true, 0},
        {milliseconds(500), true, 0},
        {milliseconds(1500), true, 2},
        {milliseconds(2500), true, 2},
        {milliseconds(2501), true, 3},
        {milliseconds(1'700'000'000'123), true, 1'700'000'000},
        {milliseconds(1'700'000'000'123), false, 1'700'000'000'123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeMgr::GetTimeStamp(epoch + c.since, c.inSeconds), c.stamp);
    EXPECT_EQ(TimeMgr::GetTimeStamp(epoch + microseconds(2500), false), 2); // half a tick of ms to even

    // The overload without a time point reads this source, so its result is fixed at 1,000,000 s,
    // or a thousand times that in milliseconds.
    TimeMgr::SetClockSource([] { return system_clock::time_point{} + seconds(1'000'000); });
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'000'000);
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1'000'000'000);
    // Null brings the real clock back. The bound below is far above the fixed time, so it also
    // shows that the replacement is gone.
    TimeMgr::SetClockSource(nullptr);
    EXPECT_GT(TimeMgr::GetTimeStamp(true), 1'600'000'000);
}

} // namespace
