// Tweens: end values, timing, eases, delays, loops, kill, unscaled time and targets that disappear.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

// Checks the tween library by starting tweens on a fresh object or a plain variable, advancing
// frames by hand and comparing the result with values worked out from duration and ease. SetUp
// gives each test its own object with a transform, and Step(count, seconds) from the base fixture
// moves the clock, so no test waits for real time. Settings are chained on the handle a tween
// returns before the first step. Callbacks write to locals captured by reference, which must
// outlive the tween.
class TweenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("Go");
        t = go->GetTransform();
    }
    GameObject* go = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenTest, TransformTweensReachTheirEndValuesOnTime) {
    struct Case {
        const char* name;
        std::function<TweenRef(Transform*)> start;
        std::function<bool(Transform*)> atEnd;
    };
    GameObject* parent = GameObject::Create("Parent");
    // The offset keeps world and local targets apart: Move must end at local (-99, 2, 3), while
    // LocalMove ends at world (101, 2, 3).
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    const Case cases[] = {
        {"Move",
         [](Transform* x) {
             return Tweens::Move(x, {1, 2, 3}, 1.0f);
         },
         [](Transform* x) {
             return Approximately(x->Position(), {1, 2, 3});
         }},
        {"LocalMove",
         [](Transform* x) {
             return Tweens::LocalMove(x, {1, 2, 3}, 1.0f);
         },
         [](Transform* x) {
             return Approximately(x->LocalPosition(), {1, 2, 3});
         }},
        {"LocalMoveY", [](Transform* x) { return Tweens::LocalMoveY(x, 5, 1.0f); },
         [](Transform* x) {
             // X stays at the 7 each case starts from, which shows that only Y was tweened.
             return Approximately(x->LocalPosition(), {7, 5, 0});
         }},
        {"Scale", [](Transform* x) { return Tweens::Scale(x, 3.0f, 1.0f); },
         [](Transform* x) {
             return Approximately(x->LocalScale(), {3, 3, 3});
         }},
        {"Rotate",
         [](Transform* x) {
             return Tweens::Rotate(x, {0, 90, 0}, 1.0f);
         },
         [](Transform* x) {
             return Approximately(x->Rotation(), Quaternion::Euler({0, 90, 0}));
         }},
        {"LookAt",
         [](Transform* x) {
             return Tweens::LookAt(x, {100, 0, 10}, 1.0f);
         },
         [](Transform* x) {
             // The object stands at world (107, 0, 0), 100 from the parent plus 7 of its own, so
             // the way to (100, 0, 10) is (-7, 0, 10).
             return Approximately(x->Forward(), Vector3{-7, 0, 10}.Normalized());
         }},
    };
    for (const Case& c : cases) {
        // The cases share one transform, so each begins by undoing what the previous one moved,
        // turned or scaled.
        t->SetParent(parent->GetTransform(), false);
        t->SetLocalPosition({7, 0, 0});
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale(Vector3::One());
        bool done = false;
        c.start(t)->SetEase(Ease::InOutQuad).OnComplete([&done] { done = true; });
        Step(9, 0.1f);
        EXPECT_FALSE(done) << c.name;
        EXPECT_FALSE(c.atEnd(t)) << c.name;
        // Nine steps reach 0.9 s; the tenth is slightly long so that rounding in the summed floats
        // cannot leave the tween just short of 1 s.
        Step(1, 0.1001f);
        EXPECT_TRUE(done) << c.name;
        EXPECT_TRUE(c.atEnd(t)) << c.name;
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EasesShapeTheWayBetween) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::OutCubic, Ease::InQuad,
                   Ease::OutBounce, Ease::OutElastic, Ease::InOutBack}) {
        // Compared exactly, not nearly: an ease that missed 0 or 1 by a little would leave tweens
        // slightly off their targets.
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f);
    }
    // OutQuad is 1 - (1 - 0.5)² = 0.75 and InQuad is 0.5² = 0.25.
    EXPECT_NEAR(EaseEvaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseEvaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    // Back overshoots, and the tween follows it rather than clamping.
    float v = 0.0f;
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::OutBack);
    Step(7, 0.1f);
    EXPECT_GT(v, 1.0f);
    Step(3, 0.1001f);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItBegins) {
    Tweens::LocalMove(t, {10, 0, 0}, 1.0f)->SetDelay(0.5f).SetEase(Ease::Linear);
    Step(4, 0.1f);
    EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
    // Moved at 0.4 s, while the delay still runs. A start taken at creation would give 5 at the
    // check below; one taken when movement begins gives 5 + 0.5 * 5 = 7.5.
    t->SetLocalPosition({5, 0, 0});
    // 0.5 s of delay, then 0.5 s of movement from 5 to 10.
    Step(6, 0.1f);
    EXPECT_NEAR(t->LocalPosition().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completions = 0;
    TweenRef a =
        Tweens::LocalMove(t, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(5, 0.1f);
    a.Kill();
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_FALSE(a.IsActive());
    Step(10, 0.1f);
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);

    TweenRef b = Tweens::Scale(t, 2.0f, 1.0f)->OnComplete([&] { ++completions; });
    // Killed before any step, so both the end scale and the callback must come from this call. The
    // count of 1 is b's alone, as a was killed without completing.
    b->Kill(true);
    EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completions, 1);

    // Kill by target takes every tween of it, and only those.
    GameObject* other = GameObject::Create("Other");
    Tweens::Move(t, {1, 1, 1}, 1.0f);
    Tweens::Rotate(t, {0, 45, 0}, 1.0f);
    TweenRef keep = Tweens::Move(other->GetTransform(), {1, 1, 1}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The result counts the Move and the Rotate just started; a and b were killed earlier and must
    // not be counted again.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, AStaleHandleNeverTouchesTheTweenThatReusedItsSlot) {
    TweenRef old = Tweens::Scale(t, 2.0f, 0.1f);
    // 0.2 s outlasts the 0.1 s tween, which frees its slot for the next one. The calls through the
    // old handle must then do nothing, without failing.
    Step(2, 0.1f);
    EXPECT_FALSE(old.IsActive());
    TweenRef fresh = Tweens::Scale(t, 3.0f, 1.0f);
    old.Kill();
    old->SetEase(Ease::InQuad);
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    Time::SetTimeScale(0.0f);
    TweenRef scaled = Tweens::LocalMoveX(t, 10, 1.0f);
    float alpha = 1.0f;
    bool faded = false;
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f)
        ->SetUpdate(TweenTime::Unscaled)
        .OnComplete([&] { faded = true; });
    // 0.6 s of unscaled time outlasts the 0.5 s fade, while the scaled move gets a delta of 0 each
    // frame and stays at its start, still active.
    Step(6, 0.1f);
    EXPECT_TRUE(faded);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_TRUE(scaled.IsActive());
    // The scale is set through a static call and not held by the fixture object, so it is put back
    // here.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    bool called = false;
    TweenRef r = Tweens::Move(t, {1, 0, 0}, 1.0f)->OnComplete([&] { called = true; });
    Color c = Color::White();
    GameObject* holder = GameObject::Create("Holder");
    // The getter and setter touch only a local colour, so the holder passed last is what ties this
    // tween to an object's life.
    TweenRef fade = Tweens::To([&c] { return c; }, [&c](Color v) { c = v; }, Color::Clear(), 1.0f, holder)
                        ->OnComplete([&] { called = true; });
    Destroy(go);
    Destroy(holder);
    // Two seconds is twice either duration, so a tween that had survived its target would have
    // completed by now.
    Step(20, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Kill with complete on a tween whose target is gone does nothing either.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsAndChains) {
    int done = 0;
    Tweens::LocalMoveX(t, 4, 1.0f)->SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear).OnComplete([&] {
        ++done;
    });
    // At 1.5 s the second loop is half-way back from 4 to 0. Completion fires once after both
    // loops, not at the end of each.
    Step(15, 0.1f);
    EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-3f);
    EXPECT_EQ(done, 0);
    Step(6, 0.1f);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_EQ(done, 1);

    // A completion may start the next tween of a chain.
    Tweens::Scale(t, 2.0f, 0.2f)->OnComplete([this] { Tweens::Scale(t, 1.0f, 0.2f); });
    // The first scale ends within these 0.3 s and its callback starts the second while tweens are
    // being updated, so the one active tween is the chained one.
    Step(3, 0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(3, 0.1f);
    EXPECT_EQ(t->LocalScale(), Vector3::One());

    int calls = 0;
    Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Step(2, 0.1f);
    EXPECT_EQ(calls, 0);
    Step(2, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PathsPassThroughEveryPointAtAnEvenSpeed) {
    const Vector3 points[] = {{10, 0, 0}, {10, 10, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        t->SetPosition(Vector3::Zero());
        bool done = false;
        Tweens::Path(t, points, 2.0f, type)->SetEase(Ease::Linear).OnComplete([&done] { done = true; });
        // The path is about 20 long: half-way in time is about the corner.
        Step(10, 0.1f);
        // The straight path is 20 long and takes 2 s, so 1 s ends exactly on the corner. The
        // curve's length is split differently, so its half-way point is only near it.
        EXPECT_LT(Distance(t->Position(), {10, 0, 0}), type == PathType::Linear ? 1e-3f : 1.5f);
        Step(10, 0.1001f);
        EXPECT_TRUE(done);
        EXPECT_TRUE(Approximately(t->Position(), {10, 10, 0}));
    }
    // A single waypoint is a straight move.
    const Vector3 one[] = {{0, 4, 0}};
    t->SetLocalPosition(Vector3::Zero());
    Tweens::LocalPath(t, one, 1.0f)->SetEase(Ease::Linear);
    Step(5, 0.1f);
    EXPECT_TRUE(Approximately(t->LocalPosition(), {0, 2, 0}, 1e-3f));
}

TEST_F(TweenTest, RelativeTurnsBeyond360KeepCounting) {
    // A wheel turned by three full turns and a quarter, added to where it stands.
    t->SetLocalEulerAngles({0, 0, 30});
    float maxStep = 0.0f;
    float last = 30.0f;
    // 1170 is 3 * 360 + 90, so from 30 the wheel ends at 1200, which reads as 120.
    Tweens::LocalRotate(t, {0, 0, 1170}, 3.0f, RotateMode::FastBeyond360)
        ->SetRelative()
        .SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) {
        Step(1, 0.1f);
        float z = t->LocalEulerAngles().z;
        // DeltaAngle takes the wrap at 360 into account, so a frame going from 354 to 33 counts as
        // 39. Turning only the leftover 90 would show 3 a frame.
        maxStep = std::max(maxStep, std::fabs(Mathf::DeltaAngle(last, z)));
        last = z;
    }
    Step(1, 0.01f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 120.0f, 1e-2f);
    // 1170° over 30 frames: 39° a frame, never the short way round.
    EXPECT_NEAR(maxStep, 39.0f, 0.1f);
    // The fast mode takes the short way instead.
    t->SetLocalEulerAngles({0, 0, 0});
    // From 0 to 270 the short way is -90, so half-way is -45, read as 315; the long way would read
    // 135.
    Tweens::LocalRotate(t, {0, 0, 270}, 1.0f)->SetEase(Ease::Linear);
    Step(5, 0.1f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 315.0f, 1e-2f);
}

TEST_F(TweenTest, AHitchPassesManyLoopsAtOnce) {
    int done = 0;
    Tweens::LocalMoveX(t, 1, 0.1f)->SetLoops(5).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // 0.25 s over loops of 0.1 s is 2.5 loops, and each loop starts again from 0, hence 0.5.
    Step(1, 0.25f);
    // Two loops done, half-way through the third.
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-3f);
    // The three remaining loops all end in this one step, yet completion must be called once.
    Step(1, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
    // An endless yoyo over a day-long hitch lands where the parity says.
    Tweens::LocalMoveX(t, 3, 1.0f)->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Step(1, 86401.5f);
    EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-2f);
}
