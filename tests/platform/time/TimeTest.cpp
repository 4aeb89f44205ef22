// The clock: scaled time follows timeScale and stops while paused; unscaled and real time never stop.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

class TimeTest : public EngineFixture {};

TEST_F(TimeTest, ScaledTimeFollowsScaleAndPause) {
    Engine& e = Engine::Instance();
    struct Row {
        float scale;
        bool paused;
        float dt;
        float expectDelta;
    };
    const Row rows[] = {{1.0f, false, 0.5f, 0.5f}, {2.0f, false, 0.5f, 1.0f},  {0.0f, false, 0.5f, 0.0f},
                        {1.0f, true, 0.5f, 0.0f},  {-1.0f, false, 0.5f, 0.0f}, {1.0f, false, -0.5f, 0.0f}};
    double scaled = 0.0;
    double real = 0.0;
    for (const Row& r : rows) {
        Time::SetTimeScale(r.scale);
        e.SendPause(r.paused);
        e.Step(r.dt);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), r.expectDelta) << r.scale << " " << r.paused;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), std::max(0.0f, r.dt));
        scaled += r.expectDelta;
        real += std::max(0.0f, r.dt);
    }
    EXPECT_DOUBLE_EQ(Time::TimeAsDouble(), scaled);
    EXPECT_DOUBLE_EQ(Time::RealtimeAsDouble(), real);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeAsDouble(), real);
    EXPECT_EQ(Time::FrameCount(), 6);
    e.SendPause(false);
}

TEST_F(TimeTest, LongRunsKeepPrecision) {
    // An hour of frames at 60 Hz: the double clock still lands on the second.
    for (int i = 0; i < 60 * 3600; ++i)
        Time::BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(Time::TimeAsDouble(), 3600.0, 1e-3);
    Time::Reset();
}
