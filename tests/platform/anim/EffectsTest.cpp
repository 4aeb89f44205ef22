// Particle systems and trails: a burst's life, looping, determinism, colour over life, copies; trail points.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {

// Checks particle bursts and trails through what they report and through the mesh renderers that
// show them. Bursts from MakeBurst are started by hand and advanced in time, and live particles
// are compared with enabled renderers. The trail tests move an object step by step and count its
// points, or compare the segments left after drawn and undrawn frames. Several tests change the
// render hook of the one Engine instance and must clear it again. The last test draws a particle
// through a real renderer and reads a pixel back.
class EffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterAnimComponents();
    }
    // Everything is set while the object is hidden, so playing on awake is already off when it is
    // shown, and the test decides when the burst starts. A burst is 10 particles living 0.5 s in a
    // pass of 1 s.
    static ParticleSystem* MakeBurst(const char* name, bool loop) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetCount(10);
        ps->SetLifetime(0.5f);
        ps->SetDuration(1.0f);
        ps->SetLoop(loop);
        go->SetActive(true);
        return ps;
    }
    static int ShownRenderers(const ParticleSystem* ps) {
        int n = 0;
        // Inactive children are searched too, but what counts is the enabled flag, because a
        // renderer without a live particle stays in place switched off.
        for (MeshRenderer* mr : ps->GetGameObject()->GetComponentsInChildren<MeshRenderer>(true))
            n += mr->Enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(EffectsTest, ABurstLivesItsLifetimeAndThePassEnds) {
    ParticleSystem* ps = MakeBurst("HitMoney", false);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_EQ(ShownRenderers(ps), 10);
    // At 0.7 s the particles are past their 0.5 s, but the pass still has 0.3 s to go, so the
    // system is emitting with nothing alive. At 1.1 s the pass is over as well.
    Run(0.7f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "every particle outlived";
    EXPECT_EQ(ShownRenderers(ps), 0);
    EXPECT_TRUE(ps->IsEmitting()) << "the pass lasts its duration";
    Run(0.4f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(EffectsTest, LoopingBurstsRepeatUntilStopped) {
    ParticleSystem* ps = MakeBurst("Fan", true);
    ps->Play();
    // The first burst died at 0.5 s, so the ten particles seen at 1.05 s belong to the pass that
    // began at 1 s. Once stopped, they live until about 1.5 s, which the next 0.6 s goes past.
    Run(1.05f);
    EXPECT_EQ(ps->ParticleCount(), 10) << "the second pass burst again";
    ps->Stop();
    EXPECT_TRUE(ps->IsPlaying()) << "particles in flight finish";
    Run(0.6f);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    // Clearing takes effect in the call itself, with no frame before the count.
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(EffectsTest, TheSameSeedGivesTheSameParticlesAndColourFollowsLife) {
    ParticleSystem* a = MakeBurst("A", false);
    ParticleSystem* b = MakeBurst("B", false);
    a->SetStartColor(Color::Red());
    a->SetEndColor(Color{1, 0, 0, 0});
    a->Play();
    b->Play();
    // Short of the 0.5 s lifetime, so there are still particles to compare. No seed is set on
    // either system, so equal positions show that the default seed does not depend on the object.
    Run(0.2f);
    ASSERT_EQ(a->Particles().size(), b->Particles().size());
    for (std::size_t i = 0; i < a->Particles().size(); ++i)
        EXPECT_TRUE(Approximately(a->Particles()[i].position, b->Particles()[i].position));
    // The alpha goes from 1 to 0 over a life, which makes it 0.5 halfway.
    EXPECT_FLOAT_EQ(a->ColorOverLife(0.5f).a, 0.5f);
}

// Played with its children, an effect starts every system under it, a hidden one too; once their
// particles are made, playing it again (the director's effect plays at each visit) allocates nothing.
TEST_F(EffectsTest, PlayingWithChildrenStartsEverySystemUnderItAndAllocatesNothingOnceMade) {
    ParticleSystem* root = MakeBurst("Root", false);
    ParticleSystem* child = MakeBurst("Child", false);
    ParticleSystem* hidden = MakeBurst("Hidden", false);
    child->GetTransform()->SetParent(root->GetTransform());
    hidden->GetTransform()->SetParent(child->GetTransform());
    // The hidden system sits two levels down and is inactive, so Play has to go through the whole
    // tree and must not skip inactive objects.
    hidden->GetGameObject()->SetActive(false);
    root->Play(true);
    for (const ParticleSystem* ps : {root, child, hidden})
        EXPECT_TRUE(ps->IsEmitting()) << ps->GetGameObject()->Name();
    // Leaves all three empty, so the counted Play below has to start the bursts again in full.
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    for (const ParticleSystem* ps : {root, child, hidden})
        EXPECT_FALSE(ps->IsPlaying()) << ps->GetGameObject()->Name();
    AllocationCounter allocations;
    root->Play(true);
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(EffectsTest, ACopyDrawsWithItsOwnRenderers) {
    ParticleSystem* ps = MakeBurst("Bomb", false);
    ps->Play();
    // Taken while the original shows ten particles, so its enabled renderers are copied too. The
    // copy does not take over the running burst: after one frame it has no particles and its
    // renderers are off.
    GameObject* copy = Instantiate(ps->GetGameObject());
    Step();
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->ParticleCount(), 0);
    EXPECT_EQ(ShownRenderers(cps), 0) << "the copied renderers do not show the original's particles";
    // The original is emptied first, so that a renderer shared by both would show up as lit in its
    // count.
    ps->Clear();
    cps->Play();
    EXPECT_EQ(ShownRenderers(cps), 10);
    EXPECT_EQ(ShownRenderers(ps), 0);
}

TEST_F(EffectsTest, ATrailKeepsRecentPointsAndClearForgetsThem) {
    GameObject* go = GameObject::Create("Money");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTrailTime(0.22f);
    for (int i = 0; i < 10; ++i) {
        go->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step(1, 0.05f);
    }
    // Points live 0.22 s: the last five frames' worth.
    EXPECT_EQ(trail->PositionCount(), 5);
    EXPECT_TRUE(Approximately(trail->GetPosition(trail->PositionCount() - 1), {0.9f, 0, 0}));
    // Another 0.15 s without moving leaves just the points at 0.9 and 0.8.
    Step(3, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 2) << "a trail that stands still shortens";
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    // A jump after Clear yields a single point, and one point cannot draw a line.
    go->GetTransform()->SetPosition({5, 0, 0});
    Step(1, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 1) << "no streak back to where it was";
}

// What a drawing of the trail shows: each shown segment's world centre, turn, size and colour.
std::vector<std::vector<float>> ShownSegments(const TrailRenderer* trail) {
    std::vector<std::vector<float>> out;
    for (MeshRenderer* mr : trail->GetGameObject()->GetComponentsInChildren<MeshRenderer>(false)) {
        if (!mr->Enabled()) continue;
        const Transform* t = mr->GetTransform();
        const Vector3 p = t->Position();
        const Quaternion q = t->Rotation();
        const Vector3 s = t->LossyScale();
        const Color c = mr->GetColor();
        // Fourteen numbers a segment, in the order the children are found. The lists are compared
        // for exact equality, so both runs must reach the same values and the same order.
        out.push_back({p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z, c.r, c.g, c.b, c.a});
    }
    return out;
}

// Nobody sees the frames a headless run does not draw; the first one drawn must show the same streak as
// if every frame had been, also for a trail switched off in between (it keeps its last look).
TEST_F(EffectsTest, ADrawnFrameShowsTheSameTrailWhetherOrNotTheFramesBeforeWereDrawn) {
    // Each call makes a new object and sends it along the same path, so the two results differ
    // just in which frames were drawn.
    auto play = [](bool drawEveryFrame, bool switchOffBeforeTheLast) {
        GameObject* go = GameObject::Create("Money");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->SetTrailTime(0.5f);
        for (int i = 0; i < 12; ++i) {
            const bool drawn = drawEveryFrame || i == 11;
            // An empty function stands for a frame that nobody draws, while a hook that does
            // nothing still counts as drawing. The last frame is drawn in both runs.
            Engine::Instance().SetRenderHook(drawn ? std::function<void()>([] {}) : std::function<void()>());
            // Switched off before the last move, so the look that is drawn must be the one from
            // the frame before.
            if (switchOffBeforeTheLast && i == 11) trail->SetEnabled(false);
            const auto f = static_cast<float>(i);
            // The height grows with the square of the frame, which bends the path and gives the
            // segments different turns and lengths.
            go->GetTransform()->SetPosition({0.1f * f, 0.02f * f * f, 0.05f * f});
            Engine::Instance().Step(0.02f);
        }
        // The hook belongs to the shared Engine and would otherwise stay set for later tests.
        Engine::Instance().SetRenderHook({});
        std::vector<std::vector<float>> shown = ShownSegments(trail);
        DestroyImmediate(go);
        return shown;
    };
    for (bool switchOff : {false, true}) {
        const auto everyFrame = play(true, switchOff);
        // Without this, two runs that both showed nothing would count as equal. The 12 frames take
        // 0.24 s, less than the trail's 0.5 s, so no point expires on the way.
        ASSERT_GE(everyFrame.size(), 9u) << "switched off: " << switchOff;
        EXPECT_EQ(play(false, switchOff), everyFrame) << "switched off: " << switchOff;
    }
}

// A streak that grows longer than ever in the middle of play (a coin's flight speeding up) makes no new
// segments: they were all made with its first drawing.
TEST_F(EffectsTest, ATrailGrowingToItsLongestStreakAllocatesNothingOnceDrawn) {
    GameObject* go = GameObject::Create("Money");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTrailTime(1.0f);
    Engine::Instance().SetRenderHook([] {});
    float x = 0.0f;
    // A stride of zero lets time pass while the object stands still.
    const auto move = [&](int frames, float stride) {
        for (int i = 0; i < frames; ++i) {
            x += stride;
            go->GetTransform()->SetPosition({x, 0, 0});
            Engine::Instance().Step(0.02f);
        }
    };
    // Short: a couple of points a frame apart, then standing still.
    move(2, 0.1f);
    // 60 frames of 0.02 s are 1.2 s, longer than the trail time of 1 s, so the short streak is
    // gone before counting starts.
    move(60, 0.0f);
    AllocationCounter allocations;
    // 40 frames take 0.8 s, so none of the new points expires and the streak keeps growing to the
    // end.
    move(40, 0.1f);
    // Read before anything else runs, because ShownSegments builds vectors of its own and would
    // add to the count.
    const long counted = allocations.Count();
    Engine::Instance().SetRenderHook({});
    EXPECT_GE(ShownSegments(trail).size(), 20u) << "the streak did not grow to its length";
    EXPECT_EQ(counted, 0);
}

} // namespace

#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/SceneRenderer.h"

namespace {

TEST_F(EffectsTest, ParticlesAreDrawnFacingTheMainCamera) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -5});
    camGo->GetTransform()->SetEulerAngles({0, 20, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(Camera::ClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Black());
    GameObject* fx = GameObject::Create("HitMoney");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetCount(1);
    ps->SetStartSpeed(0.0f);
    // With no speed and no gravity the one particle stays where it was emitted, in the middle of
    // the view.
    ps->SetGravity(0.0f);
    ps->SetStartColor(Color::Red());
    // The same colour at both ends makes the pixel independent of the particle's age.
    ps->SetEndColor(Color::Red());
    // Play is not called here: playing on awake was left on, so showing the object starts the
    // burst.
    fx->SetActive(true);
    // Seen from the side the camera is turned to, the quad still faces it.
    fx->GetTransform()->SetPosition(camGo->GetTransform()->Position() +
                                    camGo->GetTransform()->Forward() * 5.0f);
    // Large enough for the quad to cover the centre pixel that is read below.
    fx->GetTransform()->SetLocalScale({20, 20, 20});
    SceneRenderer scene(*gl.renderer);
    // The scene renderer has to be attached before the step, since that frame is the one read
    // back.
    scene.Attach();
    Step();
    const auto centre = gl.Pixel(16, 16);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 30);
    // Detached before the fixture closes, because the scene draws through the renderer that gl
    // holds.
    scene.Detach();
    gl.Close();
}

} // namespace
