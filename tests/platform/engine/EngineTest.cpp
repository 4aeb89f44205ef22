// The frame: the order of its steps, hooks, and what happens to objects created and destroyed mid-frame.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/Engine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using Calls = std::vector<std::string>;

// The tests share one log between hooks, routines and recorders, so a single list shows how their
// calls interleave. Take hands over the list and empties it, so an expectation covers just the
// calls since the previous Take.
class EngineTest : public EngineFixture {
protected:
    CallLog log;
};

namespace {

// Never finishes by itself: it alternates between the two waits, leaving one mark for each. The
// coroutine keeps only the pointer, so the log has to outlive it.
Routine Marks(CallLog* log) {
    for (;;) {
        co_await NextFrame{};
        log->Add("routine:time");
        co_await WaitForEndOfFrame{};
        log->Add("routine:endOfFrame");
    }
}

} // namespace

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
    Engine& e = Engine::Instance();
    e.SetInputHook([this] { log.Add("input"); });
    e.SetRenderHook([this] { log.Add("render"); });
    e.AddFrameHook([this] { log.Add("hook:afterInput"); }, FrameHookPoint::AfterInput);
    e.AddFrameHook([this] { log.Add("hook:beforeRender"); }, FrameHookPoint::BeforeRender);
    e.AddFrameHook([this] { log.Add("hook:end"); });
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Recorder>(&log, "b");
    auto* runner = go->AddComponent<RoutineRunner>();
    float value = 0.0f;
    Tweens::To([&value] { return value; },
               [this, &value](float v) {
                   value = v;
                   log.Add("tween");
               },
               1.0f, 10.0f);
    // Uses up b's Start, so the measured frame shows a settled b beside d, which still has its
    // Start ahead.
    Step();
    runner->StartRoutine(Marks(&log));
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Recorder>(&log, "d");
    // Destroyed before the frame begins, d still gets its Start and both updates, and goes only
    // after rendering and the end-of-frame routines.
    Destroy(doomed);
    log.Take();
    Step();
    EXPECT_EQ(log.Take(), (Calls{"input", "hook:afterInput", "d:Start", "b:Update", "d:Update",
                                 "routine:time", "tween", "b:LateUpdate", "d:LateUpdate", "hook:beforeRender",
                                 "render", "routine:endOfFrame", "d:OnDisable", "d:OnDestroy", "hook:end"}));
}

TEST_F(EngineTest, BehavioursAddedDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        CallLog* log = nullptr;
        // Limits the spawning to one frame; otherwise the second Step would log another Awake and
        // OnEnable.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GetGameObject()->AddComponent<Recorder>(log, "new");
        }
    };
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Spawner>()->log = &log;
    Step();
    // Awake and OnEnable at once, as for any AddComponent; Start and Update wait for the next frame.
    EXPECT_EQ(log.Take(), (Calls{"new:Awake", "new:OnEnable"}));
    Step();
    EXPECT_EQ(log.Take(), (Calls{"new:Start", "new:Update", "new:LateUpdate"}));
}

// Who the frame still calls follows every switch at once, also one made earlier in the same frame; a
// behaviour with a LateUpdate and no Update of its own keeps getting its LateUpdate.
TEST_F(EngineTest, SwitchesMadeDuringAFrameDecideWhoItStillCalls) {
    // Added first, so its Update runs before those of b and c. It clears both pointers after use,
    // or it would switch b off again once the test has enabled it.
    struct Switcher : Behaviour {
        Behaviour* off = nullptr;
        Behaviour* on = nullptr;
        void Update() override {
            if (off != nullptr) off->SetEnabled(false);
            if (on != nullptr) on->SetEnabled(true);
            off = on = nullptr;
        }
    };
    struct LateOnly : Behaviour {
        CallLog* log = nullptr;
        void LateUpdate() override { log->Add("late"); }
    };
    GameObject* go = GameObject::Create("Go");
    auto* switcher = go->AddComponent<Switcher>();
    auto* b = go->AddComponent<Recorder>(&log, "b");
    auto* c = go->AddComponent<Recorder>(&log, "c");
    auto* late = go->AddComponent<LateOnly>();
    late->log = &log;
    Step();
    // c has had its Start in the first frame, so enabling it later logs OnEnable and goes straight
    // on to Update.
    c->SetEnabled(false);
    log.Take();

    switcher->off = b;
    switcher->on = c;
    // b was enabled when this frame began but loses its Update and LateUpdate, while c gains both
    // in the same frame.
    Step();
    EXPECT_EQ(log.Take(), (Calls{"b:OnDisable", "c:OnEnable", "c:Update", "c:LateUpdate", "late"}));
    late->SetEnabled(false);
    Step();
    EXPECT_EQ(log.Take(), (Calls{"c:Update", "c:LateUpdate"}));
    late->SetEnabled(true);
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(log.Take(),
              (Calls{"b:OnEnable", "b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate", "late"}));
}

TEST_F(EngineTest, FrameHooksMayRemoveThemselvesAndAddOthers) {
    Engine& e = Engine::Instance();
    int calls = 0;
    int added = 0;
    int id = 0;
    // The hook captures id by reference because the number is known only after AddFrameHook
    // returns.
    id = e.AddFrameHook([&] {
        ++calls;
        // The loop below still uses the captures, so the running callable has to survive its own
        // removal from the list.
        e.RemoveFrameHook(id);
        // Many additions force the list to grow while this hook is running.
        for (int i = 0; i < 64; ++i)
            e.AddFrameHook([&added] { ++added; });
    });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
    // The 64 hooks added during the first frame sit that one out, then run in two frames: 64 * 2 =
    // 128.
    EXPECT_EQ(added, 128);
}

TEST_F(EngineTest, ResetClearsHooksAndTheClock) {
    Engine& e = Engine::Instance();
    int calls = 0;
    e.AddFrameHook([&] { ++calls; });
    e.SetRenderHook([&] { ++calls; });
    Time::SetTimeScale(3.0f);
    Step(2);
    EXPECT_EQ(calls, 4);
    // Two hooks over two frames gave 4 calls. The count must stay there after the reset, and the
    // next frame is number 1 again at normal speed.
    e.Reset();
    Step();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 1);
}
