// The shared toolbox: big-number text with the units table, time texts, colours, positions, pop animations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/RefUnits.h"
#include "frame/CoDelegator.h"
#include "frame/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace {

// Suffix rows K, M, B, T under keys 0..3, as the units table holds them; the table is put back after.
class ToolMgrTest : public ::testing::Test {
protected:
    // Copies the rows aside before clearing the shared table, so the expected texts do not depend
    // on what was loaded earlier.
    void SetUp() override {
        for (const auto& [key, row] : RefUnits::cacheMap)
            m_savedUnits.emplace_back(key, row);
        RefUnits::cacheMap.Clear();
        const char* parts[] = {"K", "M", "B", "T"};
        for (int key = 0; key < 4; ++key) {
            RefUnits row;
            row.UnitsID = key;
            row.Part = parts[key];
            RefUnits::cacheMap.Set(key, row);
        }
    }
    void TearDown() override {
        RefUnits::cacheMap.Clear();
        for (const auto& [key, row] : m_savedUnits)
            RefUnits::cacheMap.Set(key, row);
    }

    // Bound when the fixture is built. A test that resets ToolMgr must fetch the instance again
    // and leave this reference alone.
    ToolMgr& tools = ToolMgr::Instance();

private:
    std::vector<std::pair<int, RefUnits>> m_savedUnits;
};

// The amount is divided by 1000 until it is below the limit, and only then rounded. 12345 becomes
// 12.345 and takes two decimals, 12.35K; 123456 becomes 123.456 and takes one, 123.5K. As the
// suffix is fixed before rounding, 999960 becomes 999.96 and shows as 1000K, not 1M. A negative
// amount is below the limit from the start, so -5000 gets no suffix.
TEST_F(ToolMgrTest, ACNumShortensLargeAmounts) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {0.5, "1"},                         // half away from zero
        {2.5, "3"},         {999.4, "999"},    {999.6, "1000"}, // still below the limit: no suffix
        {1000, "1K"},       {1500, "1.5K"},    {2000, "2K"},    // 2.00 stripped to 2
        {12340, "12.34K"},  {12345, "12.35K"}, {99994, "99.99K"},
        {99996, "100K"}, // 99.996 takes two decimals and rounds up to 100.00
        {123456, "123.5K"}, {120000, "120K"},  {100050, "100K"}, // first decimal 0: no decimals at all
        {999960, "1000K"},  {1000000, "1M"},   {2500000, "2.5M"},
        {1e9, "1B"},        {1.5e9, "1.5B"},   {999.9e9, "999.9B"},
        {1e12, "1"}, // step 4 equals the row count: no suffix
        {-5000, "-5000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools.ACNum(c.number), c.text) << c.number;
    // The flag gives amounts below the limit one decimal, even a zero one: 999.96 rounds to
    // 1000.0. Amounts that take a suffix keep their usual form, as 1500 shows.
    EXPECT_EQ(tools.ACNum(12.0, true), "12.0");
    EXPECT_EQ(tools.ACNum(999.96, true), "1000.0");
    EXPECT_EQ(tools.ACNum(1500, true), "1.5K");
    // The third argument sets the limit as a power of ten: 9999 is below 10^4 and stays whole.
    EXPECT_EQ(tools.ACNum(9999, false, 4), "9999");
    // One division gives 1234.567, already below 10^4, so the suffix is K and one decimal remains.
    EXPECT_EQ(tools.ACNum(1234567, false, 4), "1234.6K"); // divided by 1000 until below 10^4
}

// Infinity divided by 1000 is still infinity, so a loop that divides until the value is below the
// limit would never end; NaN compares false with any limit. Both need their own way out.
TEST_F(ToolMgrTest, ACNumOfInfinityOrNaNReturnsInsteadOfLooping) {
    EXPECT_EQ(tools.ACNum(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(tools.ACNum(std::nan("")), "NaN");
}

TEST_F(ToolMgrTest, GetUnitReadsTheRowBeforeTheStepAndStopsShortOfTheRowCount) {
    EXPECT_EQ(tools.GetUnit(0), "");
    // Step 1 means one division by 1000 and reads the row with key 0.
    EXPECT_EQ(tools.GetUnit(1), "K");
    EXPECT_EQ(tools.GetUnit(3), "B");
    EXPECT_EQ(tools.GetUnit(4), ""); // a step equal to the number of rows
    EXPECT_EQ(tools.GetUnit(-1), "");
    LogCapture logs;
    RefUnits::cacheMap.Clear();
    RefUnits row;
    row.UnitsID = 7;
    RefUnits::cacheMap.Set(7, row);
    // Two rows make step 1 pass the check against the row count, so the lookup of key 0 is really
    // tried and misses. That miss must give no text and log no error.
    RefUnits::cacheMap.Set(8, row);
    EXPECT_EQ(tools.GetUnit(1), ""); // no row with key 0
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

// Fractions of a second are cut off, not rounded: 65.9 is 65 whole seconds, so 01:05. Minutes do
// not roll over into hours, so 3600 seconds show as 60:00. The flag matters for zero, which
// otherwise shows dashes.
TEST_F(ToolMgrTest, GetTimeDescWritesMinutesAndSeconds) {
    struct Case {
        float seconds;
        bool containZero;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, false, "--:--"},    {0.0f, true, "00:00"},      {65.9f, false, "01:05"},
        {600.0f, false, "10:00"},  {599.0f, false, "09:59"},   {9.0f, true, "00:09"},
        {3600.0f, false, "60:00"}, {6000.5f, false, "100:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools.GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

TEST_F(ToolMgrTest, NextDayIntervalCountsDownToMidnight) {
    EXPECT_EQ(ToolMgr::NexDayIntervalDes(0), "00:00:00"); // a whole day shows as no hours
    // 16:54:50.500 leaves 7 h 5 min 9.5 s until midnight, and the half second is dropped.
    EXPECT_EQ(ToolMgr::NexDayIntervalDes(((16 * 60 + 54) * 60 + 50) * 1000LL + 500), "07:05:09");
    // One millisecond is left, which is less than a whole second.
    EXPECT_EQ(ToolMgr::NexDayIntervalDes(86'399'999), "00:00:00");
    EXPECT_EQ(ToolMgr::NexDayIntervalDes(1), "23:59:59");
    // This form takes no time of day, so only the length of the text can be checked.
    EXPECT_EQ(tools.GetNexDayIntervalDes().size(), 8u);
}

TEST_F(ToolMgrTest, HexToColorParsesHtmlNotationAndLogsFailures) {
    const Color green = tools.HexToColor("#27F264");
    EXPECT_FLOAT_EQ(green.r, 0x27 / 255.0f);
    EXPECT_FLOAT_EQ(green.g, 0xF2 / 255.0f);
    EXPECT_FLOAT_EQ(green.b, 0x64 / 255.0f);
    EXPECT_FLOAT_EQ(green.a, 1.0f);
    // In the short notation each digit is doubled: F gives FF, 8 gives 88 and 0 gives 00. A fourth
    // digit is the alpha.
    EXPECT_EQ(tools.HexToColor("#F80"), Color::FromBytes(0xFF, 0x88, 0x00));
    EXPECT_EQ(tools.HexToColor("#F808"), Color::FromBytes(0xFF, 0x88, 0x00, 0x88));
    EXPECT_EQ(tools.HexToColor("#11223344"), Color::FromBytes(0x11, 0x22, 0x33, 0x44));

    for (const char* bad : {"27F264", "#27F26", "#GGGGGG", "", "#"}) {
        // A new capture for each input, so that a message from an earlier round cannot satisfy the
        // check.
        LogCapture logs;
        EXPECT_EQ(tools.HexToColor(bad), Color(0, 0, 0, 0)) << bad;
        EXPECT_TRUE(logs.Has(LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!")) << bad;
    }
}

TEST_F(ToolMgrTest, RangeWithMaxIncludesBothEnds) {
    bool seenMin = false;
    bool seenMax = false;
    // With four possible values, the chance that 500 draws miss a given end is 0.75^500, so the
    // test does not fail by bad luck in practice.
    for (int i = 0; i < 500; ++i) {
        const int v = tools.RangeWithMax(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seenMin |= v == 3;
        seenMax |= v == 6;
    }
    EXPECT_TRUE(seenMin && seenMax);
    EXPECT_EQ(tools.RangeWithMax(5, 5), 5);
}

TEST_F(ToolMgrTest, GetRotPosTurnsAboutTheCentre) {
    const Vector3 centre(1.0f, 2.0f, 3.0f);
    // The point lies one unit along x from the centre. A positive quarter turn moves that unit to
    // y, giving (1, 3), while z is kept.
    const Vector3 xy = tools.GetRotPos(Vector3(2.0f, 2.0f, 3.0f), centre, 90.0f, false);
    EXPECT_NEAR(xy.x, 1.0f, 1e-5f);
    EXPECT_NEAR(xy.y, 3.0f, 1e-5f);
    EXPECT_EQ(xy.z, 3.0f);
    // In the xz plane the turned unit goes to z, 3 + 1 = 4, and y is taken from the centre, so the
    // 9 passed in is lost.
    const Vector3 xz = tools.GetRotPos(Vector3(2.0f, 9.0f, 3.0f), centre, 90.0f, true);
    EXPECT_NEAR(xz.x, 1.0f, 1e-5f);
    EXPECT_EQ(xz.y, 2.0f);
    EXPECT_NEAR(xz.z, 4.0f, 1e-5f);
}

TEST_F(ToolMgrTest, ScreenToUIPutsTheOriginAtTheScreenCentre) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    Screen::SetSize(375, 667);
    ToolMgr::ResetInstance(); // the height in interface units is fixed when the toolbox is made
    ToolMgr& fresh = ToolMgr::Instance();
    // The interface is 750 units wide here, two for each of the 375 pixels, so 667 pixels of
    // height become 1334 units.
    EXPECT_FLOAT_EQ(ToolMgr::curWindowScaleY, 1334.0f);
    const Vector2 centre = fresh.ScreenToUI(Vector2(187.5f, 333.5f));
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // Pixel 375 is 750 units from the left edge, less half the width gives 375; vertically 1334 -
    // 667 = 667.
    const Vector2 corner = fresh.ScreenToUI(Vector2(375.0f, 667.0f));
    EXPECT_NEAR(corner.x, 375.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 667.0f, 1e-3f);
    Screen::SetSize(width, height);
    // Reset after the size is put back, so that the next toolbox computes its height from the
    // restored screen.
    ToolMgr::ResetInstance();
}

TEST_F(ToolMgrTest, WorldPosToUIProjectsThroughTheCamera) {
    Engine::Instance().Reset();
    const int width = Screen::Width();
    const int height = Screen::Height();
    Screen::SetSize(375, 667);
    // The toolbox must be made again after the size change, or the projection would use the old
    // interface height.
    ToolMgr::ResetInstance();
    Camera* camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f); // half the height in world units
    const Vector3 centre = ToolMgr::Instance().WorldPosToUI(Vector3(0.0f, 0.0f, 10.0f), camera);
    EXPECT_NEAR(centre.x, 0.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-2f);
    EXPECT_EQ(centre.z, 0.0f);
    // A world y of 5 equals the orthographic size, so it falls on the upper edge of the view.
    const Vector3 top = ToolMgr::Instance().WorldPosToUI(Vector3(0.0f, 5.0f, 10.0f), camera);
    EXPECT_NEAR(top.y, 667.0f, 0.5f); // the top edge is half the interface height up
    Screen::SetSize(width, height);
    ToolMgr::ResetInstance();
    Engine::Instance().Reset();
}

// Pop animations and delayed calls run on the engine's frames.
class ToolMgrFrameTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Instance().Reset(); }
    void TearDown() override {
        // The tests install sources that may refer to their own locals, so the source is cleared
        // before another test can animate.
        ToolMgr::SetBoostFactorSource(nullptr);
        CoDelegator::ResetInstance();
        Engine::Instance().Reset();
    }
    // Steps in slices a little longer than each tween, counting frames until the callback comes.
    static int FramesUntil(const bool& done, float slice, int limit = 40) {
        // done is taken by reference because the callback changes it while the steps run. The
        // result is the number of the frame on which it came, or -1 when the limit is reached.
        for (int frame = 1; frame <= limit; ++frame) {
            Engine::Instance().Step(slice);
            if (done) return frame;
        }
        return -1;
    }
};

TEST_F(ToolMgrFrameTest, ActiveAnimPopsFromNothingThroughOvershootAndUndershoot) {
    Transform* t = GameObject::Create("pop")->GetTransform();
    t->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    bool done = false;
    ToolMgr::Instance().ActiveAnim(t, 0.2f, [&] { done = true; });
    // The scale is zeroed by the call itself, before any frame, so the object does not flash at
    // full size.
    EXPECT_EQ(t->LocalScale().x, 0.0f);
    // Each slice is longer than a 0.2 s tween, so one step finishes one tween. The targets are
    // 1.2, 0.8 and 1 times the original scale of 2: 2.4, 1.6, 2.0.
    Engine::Instance().Step(0.21f);
    EXPECT_NEAR(t->LocalScale().x, 2.4f, 1e-4f);
    Engine::Instance().Step(0.21f);
    EXPECT_NEAR(t->LocalScale().x, 1.6f, 1e-4f);
    Engine::Instance().Step(0.21f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(done);
}

TEST_F(ToolMgrFrameTest, ActiveAnimStepsTakeAQuarterWithBothBoostsAndReadTheBoostAsEachStarts) {
    float factor = 4.0f; // speed boost 2 x click boost 2
    ToolMgr::SetBoostFactorSource([&] { return factor; });
    Transform* t = GameObject::Create("pop")->GetTransform();
    bool done = false;
    ToolMgr::Instance().ActiveAnim(t, 1.0f, [&] { done = true; });
    // The duration is divided by the factor, 1.0 / 4 = 0.25 s, and a slice of 0.26 s completes one
    // tween per frame.
    EXPECT_EQ(FramesUntil(done, 0.26f), 3); // three steps of 0.25 s

    factor = 1.0f;
    done = false;
    ToolMgr::Instance().ActiveAnim(t, 1.0f, [&] { done = true; });
    Engine::Instance().Step(0.5f);
    factor = 4.0f; // the boost starts during the first step: the two steps left are quick
    // The first tween keeps its full second: 0.5 s have passed, and two slices of 0.26 s bring it
    // to 1.02 s. The two quick tweens then take one frame each, four in all.
    EXPECT_EQ(FramesUntil(done, 0.26f), 4);
}

TEST_F(ToolMgrFrameTest, LocalActiveAnimPopsAroundTheStartScaleWithoutBoost) {
    ToolMgr::SetBoostFactorSource([] { return 4.0f; });
    Transform* t = GameObject::Create("button")->GetTransform();
    bool done = false;
    ToolMgr::Instance().LocalActiveAnim(
        t, Vector3::One(), 0.1f, [&] { done = true; }, 1.2f);
    EXPECT_EQ(t->LocalScale().x, 1.0f); // the scale is not zeroed first
    Engine::Instance().Step(0.11f);
    EXPECT_NEAR(t->LocalScale().x, 1.2f, 1e-4f);
    Engine::Instance().Step(0.11f);
    // The undershoot is the start scale divided by the factor, about 0.833, unlike ActiveAnim,
    // which goes down to 0.8.
    EXPECT_NEAR(t->LocalScale().x, 1.0f / 1.2f, 1e-4f);
    Engine::Instance().Step(0.11f);
    EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(done);
}

TEST_F(ToolMgrFrameTest, DelayCallBackWaitsScaledTime) {
    int calls = 0;
    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.5f);
    ToolMgr::Instance().DelayCallBack(nullptr, 0.1f); // no callback: simply ends
    Engine::Instance().Step(0.3f);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(0.0f);
    // With the time scale at zero this second adds nothing to the wait, which stays at 0.3 s of
    // 0.5 s.
    Engine::Instance().Step(1.0f);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1.0f);
    // The wait reaches 0.3 + 0.3 = 0.6 s and passes 0.5 s, so the call comes now, and a further
    // second does not repeat it.
    Engine::Instance().Step(0.3f);
    EXPECT_EQ(calls, 1);
    Engine::Instance().Step(1.0f);
    EXPECT_EQ(calls, 1);
    // Delayed calls run as routines on CoDelegator, whose object was made on demand.
    EXPECT_EQ(GameObject::Find("CoDelegator") != nullptr, true);
}

} // namespace
