// Tests of the world's bottom level: ninja weapons, the worker's action cycle, sweat, the bomb, the curtain,
// the director.
#include <gtest/gtest.h>

#include "economy/ActionMgr.h"
#include "economy/EconomyTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "presentation/SceneryFixture.h"
#include "presentation/scenery/AnimationEvent.h"
#include "presentation/scenery/DirectorProxy.h"
#include "presentation/scenery/StartView.h"

namespace {

// Plays the bottom level of world 1000 on top of a sandboxed economy and checks how it answers
// messages and passing time. SetUp starts the economy after the scenery fixture, and TearDown
// stops it before that fixture goes. Tests send messages through Send and let Play run frames, in
// which the engine steps first, the flights second and the view last. The Director fixture adds
// the conditions for a visit and follows one character through waits of minutes.
class SceneryStart : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        m_economy.Start();
        economy_test::EconomySandbox::Launch();
        TemplateLibrary::Instance().AddSource("Prefab/Particle/DisappearFx", R"({"name": "DisappearFx"})");
        TemplateLibrary::Instance().AddSource(
            "Prefab/Particle/Bomb",
            R"({"name": "Bomb", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})");
    }
    void TearDown() override {
        // The flag lives in a singleton, so a value left true would hold back the worker's actions
        // in the next test.
        ActionMgr::Instance().isOnAim = false;
        m_economy.Stop();
        SceneryFixture::TearDown();
    }
    // Both lookups are dereferenced unchecked, so the id must be a floor that world 1000 has.
    static FloorInfo& Floor(int id) { return *WorldMgr::Instance().GetWorldInfoFromID(1000)->GetFloor(id); }
    // Frames of dt seconds with the bottom level's per-frame step and the flights.
    static void Play(StartView& view, float seconds, float dt = 0.1f) {
        // The small margin keeps rounding in the summed t from adding a frame to a short run: 0.9
        // s is meant to be nine frames of 0.1, not ten.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Step(1, dt);
            BezierMgr::Instance().Update();
            view.Update(1.0f);
        }
    }
    static bool Playing(GameObject* fx) { return fx->GetComponent<ParticleSystem>()->IsPlaying(); }

    economy_test::EconomySandbox m_economy;
};

TEST_F(SceneryStart, NinjaWeaponsFollowTheKatanaStepAndTheSawReplacesTheKatana) {
    GameObject* l0 = Build("StartLevel");
    StartView view(l0);
    EXPECT_EQ(Shown(l0, "Weapons"), "000") << "weapons start hidden";
    view.SetData(nullptr, 1000);
    Send::SendMsg(SendType::OnNinjaEuipUnlock, {2});
    EXPECT_EQ(Shown(l0, "Weapons"), "110");
    // At step 4 the third weapon takes the place of the first, while the second stays.
    Send::SendMsg(SendType::OnNinjaEuipUnlock, {4});
    EXPECT_EQ(Shown(l0, "Weapons"), "011");
    view.ClearData();
    Send::SendMsg(SendType::OnNinjaEuipUnlock, {1});
    EXPECT_EQ(Shown(l0, "Weapons"), "011") << "a cleared bottom level no longer listens";
}

TEST_F(SceneryStart, TheWorkerTakesHisNextActionOnlyAfterTheLastOneFinished) {
    // Recording starts before the view is set up, so an action announced too early would be
    // counted as well.
    MsgRecorder sent({SendType::OnNinjaFreshAnim});
    GameObject* l0 = Build("StartLevel");
    StartView view(l0);
    view.SetData(nullptr, 1000);
    EXPECT_FALSE(Child(l0, "Man/Worker1/Body/Cup")->ActiveSelf()) << "the reset list is put away";
    Play(view, 12.0f);
    EXPECT_EQ(sent.Count(SendType::OnNinjaFreshAnim), 0u) << "the cycle waits for a first finish";

    Send::SendMsg(SendType::OnAnimationFinish);
    // The finish has already arrived when the aim begins. It must be held back and not lost: once
    // the flag is cleared, one action follows within 0.2 s.
    ActionMgr::Instance().isOnAim = true;
    Play(view, 1.0f);
    EXPECT_EQ(sent.Count(SendType::OnNinjaFreshAnim), 0u) << "not while an action unlock is aimed at";
    ActionMgr::Instance().isOnAim = false;
    Play(view, 0.2f);
    ASSERT_EQ(sent.Count(SendType::OnNinjaFreshAnim), 1u);
    const std::string trigger = sent.Of(SendType::OnNinjaFreshAnim)[0].args[0].AsString();
    EXPECT_EQ(trigger, "Action" + std::to_string(ActionMgr::Instance().GetManAction()));
    EXPECT_TRUE(view.ManList()[0]->HasParameter(trigger));
    // No finish was sent for the action just taken, so even twelve more seconds bring no second
    // one.
    Play(view, 12.0f);
    EXPECT_EQ(sent.Count(SendType::OnNinjaFreshAnim), 1u);

    // An unlocked action plays at once and restarts the wait; another world's is ignored.
    Send::SendMsg(SendType::OnActionUnlock, {3});
    EXPECT_EQ(sent.Of(SendType::OnNinjaFreshAnim).back().args[0].AsString(), "Action3");
    // No frame has run since the message, so the wait must read exactly zero.
    EXPECT_EQ(view.CurAnimTime(), 0.0f);
    view.ClearData();
    view.SetData(nullptr, 1001);
    Send::SendMsg(SendType::OnActionUnlock, {2});
    // The two are the one from the cycle and Action3; bound to world 1001, the view adds none for
    // action 2.
    EXPECT_EQ(sent.Count(SendType::OnNinjaFreshAnim), 2u);
    view.ClearData();
}

TEST_F(SceneryStart, SweatAndWindFollowTheMessageAndAThrownBombExplodes) {
    GameObject* l0 = Build("StartLevel");
    StartView view(l0);
    view.SetData(nullptr, 1000);
    Send::SendMsg(SendType::Sweat, {true});
    for (const char* fx : {"Man/Worker1/Body/SweatFX", "Man/Worker2/Body/SweatFX", "Man/Worker1/Body/WindFX"})
        EXPECT_TRUE(Playing(Child(l0, fx))) << fx;
    Send::SendMsg(SendType::Sweat, {false});
    // Gives the sweat time to run out after the message that ends it.
    Play(view, 1.5f);
    EXPECT_FALSE(Playing(Child(l0, "Man/Worker2/Body/SweatFX")));

    MsgRecorder sent({SendType::ShowBombFX});
    // Raises the event by hand, as the throwing animation would, so the test needs no clip to
    // reach that moment.
    Child(l0, "Man/Worker1/Body")->GetComponent<AnimationEvent>()->OnAnimationEvent("ThrowBomb");
    // Together the two runs bracket a flight of about a second: no explosion by 0.9 s, exactly one
    // by 1.1 s.
    Play(view, 0.9f);
    EXPECT_EQ(sent.Count(SendType::ShowBombFX), 0u);
    Play(view, 0.2f);
    EXPECT_EQ(sent.Count(SendType::ShowBombFX), 1u);
    EXPECT_TRUE(Playing(Child(l0, "ExplosionFX")));
    EXPECT_EQ(InstantiateMgr::Instance().IdleCount("Bomb"), 1u) << "the bomb went back to its pool";
    view.ClearData();
}

TEST_F(SceneryStart, CurtainAndCraneGoWhenTheirFloorsOpen) {
    GameObject* l0 = Build("StartLevel");
    StartView view(l0);
    view.SetData(nullptr, 1000);
    EXPECT_TRUE(Child(l0, "Curtain")->ActiveSelf());
    EXPECT_TRUE(Child(l0, "Camera")->ActiveSelf());
    // The message reports the opening to the running view, while the level is the state that the
    // later SetData has to go by.
    Floor(2).SetLevel(1);
    Send::SendMsg(SendType::OnFloorUnlock, {2});
    EXPECT_TRUE(Child(l0, "Curtain")->ActiveSelf()) << "the curtain fades over a second";
    Play(view, 1.1f);
    EXPECT_FALSE(Child(l0, "Curtain")->ActiveSelf());
    EXPECT_TRUE(Child(l0, "Camera")->ActiveSelf());
    Floor(3).SetLevel(1);
    Send::SendMsg(SendType::OnFloorUnlock, {3});
    // Checked without running a frame: unlike the curtain, this one goes at once.
    EXPECT_FALSE(Child(l0, "Camera")->ActiveSelf());
    view.ClearData();
    // Set up again with both floors open, they stay gone.
    Child(l0, "Curtain")->SetActive(true);
    Child(l0, "Camera")->SetActive(true);
    // Both nodes were switched on by hand and no message or frame follows, so only SetData can
    // have hidden them.
    view.SetData(nullptr, 1000);
    EXPECT_FALSE(Child(l0, "Curtain")->ActiveSelf());
    EXPECT_FALSE(Child(l0, "Camera")->ActiveSelf());
    view.ClearData();
}

// Opens floor 1 and sets the offer callback, the two conditions without which the director stays
// away, before the view is bound and his first wait begins. The view is destroyed before the base
// TearDown stops the economy it was bound under.
class Director : public SceneryStart {
protected:
    void SetUp() override {
        SceneryStart::SetUp();
        // An empty callback is enough here, as the tests depend on its being set and not on what
        // it does.
        WorldViewHooks::openFlyReward = [](std::string_view) {};
        Floor(1).SetLevel(1);
        l0 = Build("StartLevel");
        view = std::make_unique<StartView>(l0);
        view->SetData(nullptr, 1000);
        man = Child(l0, "Director/Man");
    }
    void TearDown() override {
        view.reset();
        SceneryStart::TearDown();
    }
    GameObject* l0 = nullptr;
    GameObject* man = nullptr;
    std::unique_ptr<StartView> view;
};

TEST_F(Director, ComesFiveSecondsAfterTheWorldIsShownStaysAMinuteAndReturnsTwoMinutesAfterLeaving) {
    DirectorProxy& d = *view->Director();
    // Brackets his arrival at 5 s: absent after 4.9 s, present after 5.1 s.
    Play(*view, 4.9f);
    EXPECT_FALSE(man->ActiveSelf());
    Play(*view, 0.2f);
    EXPECT_TRUE(d.IsShow());
    EXPECT_TRUE(man->ActiveSelf());
    EXPECT_TRUE(man->GetComponent<Animator>()->GetBool("Move"));
    Play(*view, 1.1f);
    EXPECT_NEAR(man->GetTransform()->Position().x, 1.0f, 1e-3f) << "at his stand point";
    EXPECT_FALSE(man->GetComponent<Animator>()->GetBool("Move"));

    // The clock is at 6.2 s before this run and 64.7 s after it, just short of the 65 s (5 + 60)
    // at which he leaves. The next half second takes it to 65.2 s.
    Play(*view, 58.5f);
    EXPECT_TRUE(d.IsShow()) << "still standing just under a minute after he came";
    EXPECT_FALSE(man->GetComponent<Animator>()->GetBool("Move"));
    Play(*view, 0.5f);
    EXPECT_TRUE(man->GetComponent<Animator>()->GetBool("Move")) << "walking out";
    Play(*view, 1.5f);
    EXPECT_FALSE(man->ActiveSelf());
    EXPECT_FALSE(d.IsShow());
    EXPECT_NEAR(man->GetTransform()->Position().x, 4.0f, 1e-3f) << "left by his come point";
    // He began to leave at 65 s; the next visit is 120 s after that.
    Play(*view, 117.8f);
    // The clock now reads 184.5 s and the visit is due at 185 (65 + 120); one more second passes
    // it.
    EXPECT_FALSE(man->ActiveSelf());
    Play(*view, 1.0f);
    EXPECT_TRUE(man->ActiveSelf());
}

TEST_F(Director, DoubleIncomeMakesHimVanishAndClosingTheOfferWalksHimOut) {
    DirectorProxy& d = *view->Director();
    Play(*view, 6.5f);
    ASSERT_TRUE(man->ActiveSelf());
    WorldMgr::Instance().DoubleIncome = true;
    Send::SendMsg(SendType::DoubleIncomeOpen, {true});
    EXPECT_FALSE(man->ActiveSelf()) << "gone at once";
    EXPECT_FALSE(d.IsShow());
    // More than twice the two minutes between visits, so a wait that kept counting would have
    // brought him back.
    Play(*view, 300.0f);
    EXPECT_FALSE(man->ActiveSelf()) << "never while double income runs";
    WorldMgr::Instance().DoubleIncome = false;
    Send::SendMsg(SendType::DoubleIncomeOpen, {false});
    // The wait starts afresh when double income ends: still absent after 119 s, back by 120.2 s.
    Play(*view, 119.0f);
    EXPECT_FALSE(man->ActiveSelf());
    Play(*view, 1.2f);
    ASSERT_TRUE(man->ActiveSelf());

    Send::SendMsg(SendType::OnDoubleClose);
    // IsShow turns false as soon as he starts to leave, while his object is hidden only after the
    // walk out.
    EXPECT_FALSE(d.IsShow());
    Play(*view, 1.3f);
    EXPECT_FALSE(man->ActiveSelf()) << "walked out";
    EXPECT_NEAR(man->GetTransform()->Position().x, 4.0f, 1e-3f);
}

TEST_F(Director, DoesNotComeWithoutTheOfferWindowOrAnUnlockedFloor) {
    WorldViewHooks::openFlyReward = nullptr;
    Play(*view, 200.0f);
    EXPECT_FALSE(man->ActiveSelf());
    EXPECT_FALSE(view->Director()->IsShow());
    // The wait rests at its starting value, which leaves offsetTime to go before disTime. After
    // 200 s it has not moved at all.
    EXPECT_EQ(view->Director()->CurTime(), DirectorProxy::disTime - DirectorProxy::offsetTime)
        << "idle, not counting";

    // The callback is put back so that the closed floor, at level 0, is the only reason left for
    // him to stay away.
    WorldViewHooks::openFlyReward = [](std::string_view) {};
    Floor(1).SetLevel(0);
    Play(*view, 200.0f);
    EXPECT_FALSE(man->ActiveSelf());
}

} // namespace
