// Tests of what each floor set shows at each show step: single and cumulative levels, capped steps, effects.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/log/Log.h"
#include "presentation/SceneryFixture.h"
#include "presentation/scenery/BoatView.h"
#include "presentation/scenery/FXView.h"
#include "presentation/scenery/FanView.h"
#include "presentation/scenery/MoveRightView.h"
#include "presentation/scenery/ShowView.h"

namespace {

// Checks what floor sets show at a given step, read from the active state of child nodes as
// strings such as "0010". Tests build a floor, sometimes change a tag on it, bind a view with
// SetData and apply steps with OnUnlock or OnUpgrade. Many results are read before a frame has
// run, which separates what a step does at once from what grows in over time. Messages are sent
// straight through Send or collected by Received. The helper here needs a node that has a
// ParticleSystem.
bool Playing(GameObject* fx) {
    return fx->GetComponent<ParticleSystem>()->IsPlaying();
}

// Records the payloads of one message id.
struct Received {
    // The callback is bound to this object's address, so an instance must stay where it was made;
    // a copy would not be registered itself.
    explicit Received(SendType t) : type(t) {
        Send::RegisterMsg(type, BroadcastCallBack::Bind<&Received::On>(this));
    }
    // Unregisters with the same binding as the constructor, so that no later message reaches a
    // destroyed recorder.
    ~Received() { Send::UnregisterMsg(type, BroadcastCallBack::Bind<&Received::On>(this)); }
    // A message without arguments is stored as -1, so it still counts as an entry.
    void On(std::span<const MsgArg> o) { ints.push_back(o.empty() ? -1 : o[0].AsInt()); }
    SendType type;
    std::vector<int> ints;
};

class ScenerySteps : public SceneryFixture {};

TEST_F(ScenerySteps, FanShowsThePieceOfTheStepAndLosesItsChairFromStepFour) {
    struct Case {
        int step;
        const char* pieces;
        bool chair;
    };
    // Level 14 is step 3, level 15 step 4; a step past the last piece keeps the last one.
    for (const Case c : {Case{0, "0000", true}, Case{1, "1000", true}, Case{3, "0010", true},
                         Case{4, "0001", false}, Case{7, "0001", false}}) {
        // A fresh floor for each case, so that no piece or chair state carries over from the step
        // before.
        GameObject* floor = Build("FanFloor");
        FanView view(floor);
        view.SetData(Bound(), true);
        view.OnUnlock(true, c.step);
        // Step 7 is capped to the fourth and last piece, giving "0001" as for step 4, while step 0
        // shows none.
        EXPECT_EQ(Shown(floor, "Scene/Level"), c.pieces) << "step " << c.step;
        EXPECT_EQ(Child(floor, "Scene/Chair")->ActiveSelf(), c.chair) << "step " << c.step;
        view.ClearData();
        DestroyImmediate(floor);
    }
}

TEST_F(ScenerySteps, FanGrowsItsLevelOnlyWhenTheCappedStepChanges) {
    GameObject* floor = Build("FanFloor");
    FanView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(true, 4);
    Transform* level = Child(floor, "Scene/Level")->GetTransform();
    EXPECT_EQ(level->LocalScale(), Vector3::Zero()) << "a new step grows the level from nothing";
    Run(view, 0.6f);
    EXPECT_EQ(level->LocalScale(), Vector3::One());
    // Step 6 caps to the same fourth piece: no new grow, though the appear effect plays again.
    Child(floor, "Scene/LevelUp")
        ->GetComponent<ParticleSystem>()
        ->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // The effect was stopped and cleared by hand just before, so if it plays now, this call
    // started it. A new grow would show as a zero scale right after the call.
    view.OnUpgrade(6);
    EXPECT_EQ(view.CurStep(), 4);
    EXPECT_EQ(level->LocalScale(), Vector3::One());
    EXPECT_TRUE(Playing(Child(floor, "Scene/LevelUp")));
    view.ClearData();
}

TEST_F(ScenerySteps, MoveRightSceneLevelFollowsItsTag) {
    struct Case {
        const char* tag;
        int step;
        const char* shown;
    };
    // "Single" shows just the piece of the step, with step 5 capped to the third. "Untagged" shows
    // the pieces up to the step. "Cloud" does the same at step 2, but from step 3 on it shows the
    // third alone.
    const Case cases[] = {
        {"Single", 0, "000"},
        {"Single", 2, "010"},
        {"Single", 5, "001"},
        {"Untagged", 2, "110"},
        {"Untagged", 9, "111"},
        {"Cloud", 2, "110"},
        {"Cloud", 3, "001"},
        {"Cloud", 4, "001"},
        // Any other tag leaves the pieces as authored (all shown in the fixture).
        {"Sky", 1, "111"},
    };
    for (const Case& c : cases) {
        GameObject* floor = Build("MoveRightFloor");
        // Set before the view exists, so the tag is in place whenever the view reads it.
        Child(floor, "Scene/Level")->SetTag(c.tag);
        MoveRightView view(floor);
        view.SetData(Bound(), true);
        view.OnUnlock(true, c.step);
        EXPECT_EQ(Shown(floor, "Scene/Level"), c.shown) << c.tag << " step " << c.step;
        view.ClearData();
        DestroyImmediate(floor);
    }
}

TEST_F(ScenerySteps, MoveRightPlaysTheEffectsOfShownPiecesOnlyAndPicksFlyLooks) {
    GameObject* floor = Build("MoveRightFloor");
    MoveRightView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(true, 3);
    EXPECT_FALSE(Child(floor, "Scene/Level/P1/Fx")->ActiveSelf());
    GameObject* fx3 = Child(floor, "Scene/Level/P3/Fx");
    EXPECT_TRUE(fx3->ActiveSelf()) << "an inactive effect of the shown piece is switched on";
    EXPECT_TRUE(Playing(fx3));
    // Fly markers show look min(step, 2); the "Cloud" movie level shows pieces below the step, each
    // with the look of the step.
    EXPECT_EQ(Shown(floor, "Scene/Level/P3/Birds"), "01");
    // Both pieces, at index 0 and 1, are below step 3. After the drop to step 1 only index 0 is,
    // which gives "10".
    EXPECT_EQ(Shown(floor, "Movie/Level"), "11");
    EXPECT_EQ(Shown(floor, "Movie/Level/Ship/Target"), "01");
    view.OnUpgrade(1);
    EXPECT_EQ(Shown(floor, "Movie/Level"), "10");
    EXPECT_EQ(Shown(floor, "Movie/Level/Ship/Target"), "10");
    view.ClearData();
}

TEST_F(ScenerySteps, FXShowsOnePieceAndPlaysTheSceneEffectsOnce) {
    GameObject* floor = Build("FXBoatFloor");
    FXView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(false, 5);
    // Step 5 is capped to the third and last piece.
    EXPECT_EQ(Shown(floor, "Level"), "001");
    GameObject* smoke = Child(floor, "Scene/Smoke");
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_TRUE(Playing(smoke));
    EXPECT_TRUE(Playing(Child(floor, "Scene/Smoke/Sparks"))) << "played through its parent effect";
    view.OnUpgrade(0);
    EXPECT_EQ(Shown(floor, "Level"), "000");
    view.ClearData();
}

TEST_F(ScenerySteps, BoatBuildsPiecesUpToTheStepAndEveryLevelUpPlaysItsEffects) {
    GameObject* floor = Build("FXBoatFloor");
    BoatView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(true, 1);
    EXPECT_EQ(Shown(floor, "Scene/Level/Unlock"), "100");
    // The pieces under "Not" are the exact opposite of those under "Unlock": "011" against "100"
    // at step 1, "000" against "111" at step 3.
    EXPECT_EQ(Shown(floor, "Scene/Level/Not"), "011");
    GameObject* flash = Child(floor, "Scene/Level/LevelUp");
    auto* flashFx = flash->GetComponent<ParticleSystem>();
    EXPECT_FALSE(flashFx->IsPlaying()) << "the unlock applies the step without the flash";

    // A level-up within the step rebuilds nothing, but the scene level's effects play on every one.
    Child(floor, "Scene/Level/Unlock/U1")->SetActive(false);
    // U1 was hidden by hand as a probe: had the step been applied again, it would be back on.
    view.OnUpgrade(1);
    EXPECT_EQ(Shown(floor, "Scene/Level/Unlock"), "000") << "the same step is not applied again";
    EXPECT_TRUE(flashFx->IsPlaying());
    view.OnUpgrade(3);
    EXPECT_EQ(view.CurStep(), 3);
    EXPECT_EQ(Shown(floor, "Scene/Level/Unlock"), "111");
    EXPECT_EQ(Shown(floor, "Scene/Level/Not"), "000");
    EXPECT_TRUE(flashFx->IsPlaying());
    view.ClearData();
}

TEST_F(ScenerySteps, ShowPopsInNewPiecesAndFollowsItsMovieAndMarkers) {
    GameObject* floor = Build("ShowFloor");
    ShowView view(floor);
    EXPECT_EQ(Shown(floor, "Scene"), "00000") << "pieces start hidden";
    view.SetData(Bound(), true);
    view.OnUnlock(true, 2);
    EXPECT_EQ(Shown(floor, "Scene"), "11000");
    EXPECT_EQ(Shown(floor, "Movie"), "01") << "a Single movie shows child step - 1";
    EXPECT_EQ(Shown(floor, "Badge"), "010");
    Transform* p2 = Child(floor, "Scene/P2")->GetTransform();
    EXPECT_EQ(p2->LocalScale(), Vector3::Zero()) << "a newly shown piece pops in";
    Run(view, 0.5f);
    EXPECT_EQ(p2->LocalScale(), Vector3::One());

    view.OnUpgrade(3);
    // Read before a frame runs, when a second pop would still have the piece at zero scale.
    EXPECT_EQ(p2->LocalScale(), Vector3::One()) << "a piece already shown does not pop again";
    EXPECT_EQ(Shown(floor, "Scene"), "11100");
    // Step 3 asks for the child at index 2, but the movie has only two, so none is shown.
    EXPECT_EQ(Shown(floor, "Movie"), "00");

    // Changed while the view is in use, which shows that the tag is read on each upgrade and not
    // kept from the set-up.
    Child(floor, "Scene")->SetTag("Single");
    view.OnUpgrade(2);
    EXPECT_EQ(Shown(floor, "Scene"), "01000");
    view.ClearData();
}

TEST_F(ScenerySteps, KatanaFloorAnnouncesEachStepToTheNinjaWeapons) {
    // Made before the view, so that the announcement sent by the unlock itself is caught too.
    Received equip(SendType::OnNinjaEuipUnlock);
    GameObject* floor = Build("ShowFloor");
    // The name passed here picks the extra behaviour: on the same fixture "Katana" announces its
    // steps and "Dojo" does not.
    ShowView view(floor, "Katana");
    view.SetData(Bound(), true);
    view.OnUnlock(true, 2);
    view.OnUpgrade(3);
    Child(floor, "Scene")->SetTag("Single");
    view.OnUpgrade(4);
    // The 2 comes from the unlock, the 3 and 4 from the upgrades, the last of them under the
    // "Single" tag.
    EXPECT_EQ(equip.ints, (std::vector<int>{2, 3, 4}));
    ShowView plain(Build("ShowFloor"), "Dojo");
    plain.SetData(Bound(), true);
    plain.OnUnlock(true, 2);
    EXPECT_EQ(equip.ints.size(), 3u);
    view.ClearData();
    plain.ClearData();
}

TEST_F(ScenerySteps, FriendFloorSwapsItsSidekickAtStepFiveAndShowsGearByIndex) {
    GameObject* floor = Build("ShowFloor");
    ShowView view(floor, "Friend");
    view.SetData(Bound(), true);
    GameObject* small = Child(floor, "Friend");
    GameObject* big = Child(floor, "FriendBig");
    // Steps on both sides of 5 are tried because the big sidekick belongs to that step alone: at 6
    // the small one is back. The claw and the glasses, by contrast, stay from steps 2 and 4 on.
    for (int step : {2, 4, 5, 6}) {
        view.OnUpgrade(step);
        EXPECT_EQ(small->ActiveSelf(), step != 5) << step;
        EXPECT_EQ(big->ActiveSelf(), step == 5) << step;
        EXPECT_EQ(Child(floor, "Claw")->ActiveSelf(), step >= 2) << step;
        EXPECT_EQ(Child(floor, "Glasses")->ActiveSelf(), step >= 4) << step;
    }
    view.ClearData();
}

TEST_F(ScenerySteps, FriendSidekickPlaysTheWorkersActionAndOnlyOneOrTwo) {
    GameObject* floor = Build("ShowFloor");
    ShowView view(floor, "Friend");
    view.SetData(Bound(), true);
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action2"});
    EXPECT_EQ(view.CurIndex(), 2);
    EXPECT_TRUE(Child(floor, "Friend")->GetComponent<Animator>()->HasParameter("Action2"));
    // Indexed directly by CurIndex, so slot 0 stays unused.
    bool seen[3] = {false, false, false};
    // Action 7 is beyond the sidekick's two, so each message makes it pick one of them. Forty
    // rounds make it very unlikely that a fair pick would miss either.
    for (int i = 0; i < 40; ++i) {
        Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action7"});
        // Stops the test on a wrong value, because the next line uses it as an index into three
        // slots.
        ASSERT_TRUE(view.CurIndex() == 1 || view.CurIndex() == 2) << view.CurIndex();
        seen[view.CurIndex()] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);

    LogCapture logs;
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"Act"});
    EXPECT_TRUE(logs.Has(LogLevel::Warning, "ShowView: OnNinjaFreshAnim with \"Act\" names no action"));
    // Cleared, the floor no longer listens.
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action2"});
    view.ClearData();
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action1"});
    // The last message heard set the index to 2, so a 1 could only come from the one sent after
    // ClearData.
    EXPECT_NE(view.CurIndex(), 1);
}

} // namespace
