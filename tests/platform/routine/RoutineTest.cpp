// Routines: waits on scaled and real time, frames, nesting, and stopping by handle, by name and from inside.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// Notes when a routine's frame is destroyed, so tests see that stopping frees it.
struct FrameGuard {
    // Not owned. The flag must outlive the routine's frame, since the destructor writes through
    // this pointer whenever the frame goes.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Loops without end, so it leaves the runner only by being stopped. Each pass awaits one second on
// the chosen clock and then adds one tick.
Routine CountSeconds(int* ticks, bool realtime) {
    for (;;) {
        if (realtime)
            co_await WaitForSecondsRealtime{1.0f};
        else
            co_await WaitForSeconds{1.0f};
        ++*ticks;
    }
}

// The name is taken by value because a coroutine copies its parameters into its frame. A reference
// to the caller's temporary would dangle once the routine resumed in a later frame.
Routine Steps(std::vector<std::string>* out, std::string name, bool* destroyed) {
    // A local of the coroutine, so it is destroyed when the body finishes and also when the frame
    // is freed in the middle of a wait.
    FrameGuard guard{destroyed};
    out->push_back(name + ":0");
    co_await NextFrame{};
    out->push_back(name + ":1");
    co_await NextFrame{};
    out->push_back(name + ":2");
}

} // namespace

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runner = GameObject::Create("Runner")->AddComponent<RoutineRunner>();
    }
    // Borrowed: the component belongs to its game object and goes with it.
    RoutineRunner* runner = nullptr;
    std::vector<std::string> out;
    bool destroyed = false;
};

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    int scaled = 0;
    int real = 0;
    runner->StartRoutine(CountSeconds(&scaled, false));
    runner->StartRoutine(CountSeconds(&real, true));
    // Set after both routines began waiting, so the scale must also apply to waits under way. Four
    // frames of 0.25 s make 1 s of real time but only 0.5 s of scaled time.
    Time::SetTimeScale(0.5f);
    Step(4, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    // Now 2 s real and 1 s scaled in total, which gives the first scaled tick and the second real
    // one.
    Step(4, 0.25f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 2);
    // Paused: scaled time stands still.
    Engine::Instance().SendPause(true);
    // Eight frames add 2 s of real time, taking the real count from 2 to 4.
    Step(8, 0.25f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 4);
    Engine::Instance().SendPause(false);
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, AZeroWaitStillTakesAFrameAndAHitchPaysOnce) {
    int ticks = 0;
    // The test's lambdas take what they need as parameters and capture nothing. Parameters are
    // copied into the coroutine's frame, while captures stay in the closure object, which may be
    // gone when the routine resumes.
    auto zero = [](int* t) -> Routine {
        co_await WaitForSeconds{0.0f};
        ++*t;
    };
    runner->StartRoutine(zero(&ticks));
    EXPECT_EQ(ticks, 0);
    Step();
    EXPECT_EQ(ticks, 1);
    int counted = 0;
    runner->StartRoutine(CountSeconds(&counted, false));
    // One frame of 5 s covers the 1 s wait five times over but gives one tick. The next wait
    // begins only when the loop comes round, and the spare 4 s are not spent on it.
    Step(1, 5.0f);
    EXPECT_EQ(counted, 1);
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndStopByHandleFreesTheFrame) {
    RoutineHandle h = runner->StartRoutine(Steps(&out, "a", &destroyed), "a");
    EXPECT_EQ(out, (std::vector<std::string>{"a:0"}));
    EXPECT_TRUE(runner->IsRunning(h));
    EXPECT_TRUE(runner->IsRunning("a"));
    Step();
    EXPECT_TRUE(runner->StopRoutine(h));
    // Checked with no step in between: stopping a waiting routine from outside frees its frame
    // during the call.
    EXPECT_TRUE(destroyed);
    // A handle to a routine that is gone is harmless and just answers false.
    EXPECT_FALSE(runner->StopRoutine(h));
    Step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a:0", "a:1"}));
    EXPECT_EQ(runner->RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatName) {
    bool d1 = false, d2 = false, d3 = false;
    runner->StartRoutine(Steps(&out, "x", &d1), "fly");
    runner->StartRoutine(Steps(&out, "y", &d2), "fly");
    runner->StartRoutine(Steps(&out, "z", &d3), "other");
    // The result is the number of routines stopped. Names need not be unique, and one nobody holds
    // gives 0.
    EXPECT_EQ(runner->StopRoutine("fly"), 2);
    EXPECT_EQ(runner->StopRoutine("fly"), 0);
    EXPECT_TRUE(d1 && d2);
    EXPECT_FALSE(d3);
    // Two frames carry the remaining routine over both of its waits to its last line.
    Step(2);
    EXPECT_EQ(out.back(), "z:2");
    // Finished routines are gone too.
    EXPECT_EQ(runner->RunningCount(), 0u);
    EXPECT_TRUE(d3);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrEveryRoutine) {
    RoutineHandle self;
    // The handle comes by pointer because StartRoutine returns it only after the body has run to
    // its first wait. It is read after that wait, when the caller has stored it.
    auto selfStop = [](RoutineRunner* r, RoutineHandle* me, std::vector<std::string>* o, bool* d) -> Routine {
        FrameGuard guard{d};
        co_await NextFrame{};
        r->StopRoutine(*me);
        // Runs on to the next wait, then ends there.
        o->push_back("after stop");
        co_await NextFrame{};
        o->push_back("never");
    };
    self = runner->StartRoutine(selfStop(runner, &self, &out, &destroyed));
    Step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"after stop"}));
    EXPECT_TRUE(destroyed);

    bool other = false;
    bool killer = false;
    runner->StartRoutine(Steps(&out, "victim", &other));
    auto stopAll = [](RoutineRunner* r, bool* d) -> Routine {
        FrameGuard guard{d};
        co_await NextFrame{};
        // The caller is among the routines stopped, so its own frame can be freed only once it
        // suspends at the next wait. That still happens within the same step.
        r->StopAllRoutines();
        co_await NextFrame{};
    };
    runner->StartRoutine(stopAll(runner, &killer));
    Step();
    EXPECT_TRUE(other);
    EXPECT_TRUE(killer);
    EXPECT_EQ(runner->RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    bool innerGone = false;
    auto outer = [](std::vector<std::string>* o, bool* innerD) -> Routine {
        o->push_back("outer:begin");
        // Awaiting a routine runs it to its first wait at once, so "inner:0" appears before any
        // step.
        co_await Steps(o, "inner", innerD);
        o->push_back("outer:end");
    };
    runner->StartRoutine(outer(&out, &innerGone));
    EXPECT_EQ(out, (std::vector<std::string>{"outer:begin", "inner:0"}));
    // The second step finishes the inner routine and resumes the outer one in the same frame, with
    // no extra frame between "inner:2" and "outer:end".
    Step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"outer:begin", "inner:0", "inner:1", "inner:2", "outer:end"}));
    EXPECT_TRUE(innerGone);

    // Stopping the outer routine mid-wait frees the inner one too.
    out.clear();
    innerGone = false;
    RoutineHandle h = runner->StartRoutine(outer(&out, &innerGone));
    Step();
    runner->StopRoutine(h);
    EXPECT_TRUE(innerGone);
    Step(3);
    EXPECT_EQ(out.back(), "inner:1");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheRunnerDoesNot) {
    int ticks = 0;
    runner->StartRoutine(CountSeconds(&ticks, false));
    runner->SetEnabled(false);
    // The disabled runner still advances its routines: this single 1 s frame completes the wait.
    Step(1, 1.0f);
    EXPECT_EQ(ticks, 1);
    // Deactivating the object clears the routines during the call, before another step.
    runner->GetGameObject()->SetActive(false);
    EXPECT_EQ(runner->RunningCount(), 0u);
    LogCapture logs;
    EXPECT_FALSE(runner->StartRoutine(CountSeconds(&ticks, false), "late").Valid());
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "StartRoutine: Runner is inactive, so the routine late cannot start"));
}

TEST_F(RoutineTest, DestroyingTheRunnerFreesWaitingRoutines) {
    runner->StartRoutine(Steps(&out, "a", &destroyed));
    // Destruction is deferred: the next step still resumes the routine once, hence "a:1", and then
    // removes the object and frees the frame. The runner pointer must not be used after that.
    Destroy(runner->GetGameObject());
    Step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(out, (std::vector<std::string>{"a:0", "a:1"}));
}

TEST_F(RoutineTest, EndOfFrameAndConditions) {
    int frames = 0;
    bool go = false;
    auto eof = [](std::vector<std::string>* o, int* f) -> Routine {
        co_await WaitForEndOfFrame{};
        o->push_back("eof:" + std::to_string(Time::FrameCount()));
        // Awaited inside the end-of-frame phase: the next frame's end.
        co_await WaitForEndOfFrame{};
        o->push_back("eof:" + std::to_string(Time::FrameCount()));
        (void)f;
    };
    auto until = [](std::vector<std::string>* o, bool* flag) -> Routine {
        // The condition is asked again as frames pass. It holds a pointer to the flag, so it sees
        // the change the test makes between steps.
        co_await WaitUntil{[flag] { return *flag; }};
        o->push_back("until");
    };
    // Moves the frame count to 1 before the routines start, so the two end-of-frame waits finish
    // in frames 2 and 3.
    Step();
    runner->StartRoutine(eof(&out, &frames));
    runner->StartRoutine(until(&out, &go));
    Step(2);
    EXPECT_EQ(out, (std::vector<std::string>{"eof:2", "eof:3"}));
    go = true;
    Step();
    EXPECT_EQ(out.back(), "until");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    auto thrower = []() -> Routine {
        // The wait moves the throw out of StartRoutine and into the step, which must catch it and
        // return normally.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    LogCapture logs;
    runner->StartRoutine(thrower());
    Step();
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Routine stopped by an exception: boom"));
    EXPECT_EQ(runner->RunningCount(), 0u);
}
