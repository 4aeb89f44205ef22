// Tests of the moving parts of the floor sets: trips of moving pieces and their pauses, walkers, the unlock
// aim.
#include <gtest/gtest.h>

#include "economy/EconomyHooks.h"
#include "platform/ui/Canvas.h"
#include "presentation/PathProxy.h"
#include "presentation/SceneryFixture.h"
#include "presentation/scenery/FanView.h"
#include "presentation/scenery/MoveAroundView.h"
#include "presentation/scenery/MoveRightView.h"
#include "presentation/scenery/MoveUpView.h"
#include "presentation/scenery/ShowView.h"

namespace {

// Runs floor sets frame by frame and checks their moving parts by time and position. A test builds
// a floor, binds a view to it with SetData, gives it a step with OnUnlock, then runs frames in
// which the engine steps before the view updates. TripSeconds measures what is left of a trip by
// counting frames until the piece falls into its pause. The cases range from looping and one-way
// trips to walkers and the camera aim that holds back a fresh unlock.
class SceneryMoves : public SceneryFixture {
protected:
    // Seconds of frames until the piece's trip ends (its target back in a pause), at most `limit`.
    template <typename View>
    static float TripSeconds(View& view, const MoveTarget& t, float mul, float limit) {
        // The time is counted in whole frames, so it can be about 1/60 s off, which is why callers
        // compare with a tolerance of 0.05. A piece already in its pause gives 0, and a trip that
        // never ends gives roughly the limit.
        float s = 0.0f;
        const float dt = 1.0f / 60.0f;
        while (t.StartMove() && s < limit) {
            Step(1, dt);
            view.Update(mul);
            s += dt;
        }
        return s;
    }
};

TEST_F(SceneryMoves, LoopingPiecesTakeTheTripOfTheirTagAndRestBetweenTrips) {
    GameObject* floor = Build("MoveRightFloor");
    MoveRightView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(true, 2);
    ASSERT_EQ(view.Targets().size(), 2u);
    const MoveTarget& ship = view.Targets()[0];
    const MoveTarget& plane = view.Targets()[1];
    // Island 16 s and AirPlane 12 s, each give or take a second.
    EXPECT_GE(ship.MoveTime(), 15.0f);
    EXPECT_LE(ship.MoveTime(), 17.0f);
    EXPECT_GE(plane.MoveTime(), 11.0f);
    EXPECT_LE(plane.MoveTime(), 13.0f);

    // Halfway the ship is halfway between its points (0 and 8 along x).
    Run(view, ship.MoveTime() / 2.0f);
    // At 8 units in about 16 s the ship moves less than 0.01 units a frame, so 0.1 leaves room for
    // some ten frames of rounding.
    EXPECT_NEAR(ship.Target()->Position().x, 4.0f, 0.1f);
    // Kept as a copy because the next trip draws a new time. With a trip of 16 s, 8 s have been
    // run already and TripSeconds should count the other 8.
    const float trip = ship.MoveTime();
    EXPECT_NEAR(TripSeconds(view, ship, 1.0f, 30.0f) + trip / 2.0f, trip, 0.05f);
    EXPECT_GT(ship.PauseLeft(), 0.0f);
    EXPECT_LE(ship.PauseLeft(), 5.0f);
    // After the pause the piece starts again from its start with a fresh trip time.
    Run(view, ship.PauseLeft() + 0.05f);
    EXPECT_TRUE(ship.StartMove());
    // The run went 0.05 s past the pause, about three frames, in which the ship covers roughly
    // 0.03 units.
    EXPECT_LT(ship.Target()->Position().x, 0.1f);
    view.ClearData();
}

TEST_F(SceneryMoves, SpeedBoostHalvesBothTripAndPause) {
    // The same draws at boost 1 and at boost 2: the boosted trip and pause take half the time.
    float trip[2] = {0.0f, 0.0f};
    float pause[2] = {0.0f, 0.0f};
    for (int boosted = 0; boosted < 2; ++boosted) {
        SpeedBoost(boosted == 1);
        // Seeding again in both passes gives them the same draws, so the boost is the only
        // difference. Without it two unrelated random times would be compared.
        SceneryMotion::Seed(5);
        GameObject* floor = Build("MoveRightFloor");
        MoveRightView view(floor);
        view.SetData(Bound(), true);
        view.OnUnlock(true, 2);
        const MoveTarget& ship = view.Targets()[0];
        trip[boosted] = TripSeconds(view, ship, WorldMgr::Instance().GetBoost(), 30.0f);
        // Read right after the frame that ended the trip, before further frames can use up part of
        // the pause.
        pause[boosted] = ship.PauseLeft();
        view.ClearData();
        DestroyImmediate(floor);
    }
    EXPECT_GE(trip[0], 15.0f);
    EXPECT_NEAR(trip[1], trip[0] / 2.0f, 0.05f);
    EXPECT_GT(pause[0], 0.0f);
    // A trip of 16 s becomes 8 and a pause of 4 s becomes 2. The pause is read as a value and not
    // counted in frames, hence the much tighter tolerance.
    EXPECT_NEAR(pause[1], pause[0] / 2.0f, 1e-4f);
}

TEST_F(SceneryMoves, HiddenPiecesWaitAndMoveUpPiecesTravelOnceThenStay) {
    GameObject* floor = Build("MoveUpFloor");
    MoveUpView view(floor);
    view.SetData(Bound(), false);
    view.OnUnlock(true, 1);
    EXPECT_EQ(Shown(floor, "Scene/Level"), "10");
    EXPECT_EQ(Shown(floor, "Movie/Level"), "10");
    Transform* star = Child(floor, "Movie/Level/Star/Target")->GetTransform();
    Transform* star2 = Child(floor, "Movie/Level/Star2/Target")->GetTransform();
    Run(view, 0.5f);
    // Half of the 3 units after half a second, so the whole trip takes one second.
    EXPECT_NEAR(star->Position().y, 1.5f, 0.1f);
    Run(view, 2.0f);
    EXPECT_FLOAT_EQ(star->Position().y, 3.0f);
    EXPECT_FALSE(view.Targets()[0].StartMove()) << "no second trip without a new set-up";
    EXPECT_EQ(star2->Position().y, 0.0f) << "a hidden piece does not travel";

    // The second piece, shown at step 2, makes its one trip then; a new set-up sends both again.
    view.OnUpgrade(2);
    Run(view, 1.1f);
    EXPECT_FLOAT_EQ(star2->Position().y, 3.0f);
    // Set up again without a ClearData in between: the star must be back at its start at once,
    // before a frame has run.
    view.SetData(Bound(), false);
    EXPECT_EQ(star->Position().y, 0.0f);
    Run(view, 1.1f);
    EXPECT_FLOAT_EQ(star->Position().y, 3.0f);
    view.ClearData();
}

TEST_F(SceneryMoves, WalkersStartOneUnitBehindEachOtherAndKeepWalking) {
    GameObject* floor = Build("MoveAroundFloor");
    MoveAroundView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(true, 1);
    EXPECT_EQ(Shown(floor, "Scene/Level"), "100");
    EXPECT_EQ(Shown(floor, "Scene/Level/W1/Target"), "10");
    EXPECT_TRUE(Child(floor, "Movie/Level/Gull")->ActiveSelf()) << "a Bird movie level walks at every step";
    Run(view, 2.0f);
    const auto& walkers = view.SceneWalkers();
    const float first = walkers[0].GetPreDis();
    EXPECT_NEAR(first, 1.6f, 0.05f) << "0.8 units a second";

    view.OnUpgrade(3);
    EXPECT_EQ(Shown(floor, "Scene/Level"), "111");
    EXPECT_EQ(Shown(floor, "Scene/Level/W1/Target"), "01") << "the look of the step, kept past the last";
    EXPECT_NEAR(walkers[0].GetPreDis(), first, 1e-4f) << "a walking walker is not put back";
    // Newly shown walkers take their place from where the first one is now, not from the start of
    // the path: with the first at 1.6 they begin at 2.6 and 3.6.
    EXPECT_NEAR(walkers[1].GetPreDis(), first + 1.0f, 1e-4f);
    EXPECT_NEAR(walkers[2].GetPreDis(), first + 2.0f, 1e-4f);
    // No frame has run since the upgrade, so the new walker's target must have been placed by
    // OnUpgrade itself.
    EXPECT_NEAR(Child(floor, "Scene/Level/W3/Target")->GetTransform()->Position().x, first + 2.0f, 1e-3f);
    view.ClearData();
}

TEST_F(SceneryMoves, AWorldBeingLoadedNeverAimsTheCameraAFreshUnlockDoes) {
    CameraMgr::Instance().Init();
    GameObject* aim = CameraMgr::Instance().AimCam();
    ASSERT_NE(aim, nullptr);
    GameObject* floor = Build("FanFloor");
    {
        FanView view(floor);
        view.SetData(Bound(), true);
        // With true as first argument the step is applied immediately and the aim camera stays
        // off; the false further down takes the way through the camera.
        view.OnUnlock(true, 2);
        EXPECT_FALSE(aim->ActiveSelf());
        EXPECT_EQ(Shown(floor, "Scene/Level"), "0100");
        view.ClearData();
    }
    FanView view(floor);
    view.SetData(Bound(), true);
    view.OnUnlock(false, 1);
    EXPECT_TRUE(aim->ActiveSelf());
    Transform* chair = Child(floor, "Scene/Chair")->GetTransform();
    EXPECT_EQ(chair->LocalScale(), Vector3::Zero());
    EXPECT_EQ(Shown(floor, "Scene/Level"), "0100") << "nothing changes before the camera arrives";
    // The two runs bracket the camera's arrival: nothing has changed after 0.45 s, and the new
    // step is in place by 0.55 s.
    Run(view, 0.45f);
    EXPECT_EQ(Shown(floor, "Scene/Level"), "0100");
    Run(view, 0.1f);
    EXPECT_EQ(Shown(floor, "Scene/Level"), "1000");
    Run(view, 0.6f);
    EXPECT_EQ(chair->LocalScale(), (Vector3{2, 2, 2})) << "the chair grows back to its own scale";
    EXPECT_EQ(Child(floor, "Scene/Level")->GetTransform()->LocalScale(), Vector3::One());
    view.ClearData();
}

TEST_F(SceneryMoves, AnAimArrivingAfterTheSetIsGoneDoesNothing) {
    CameraMgr::Instance().Init();
    GameObject* floor = Build("ShowFloor");
    auto view = std::make_unique<ShowView>(floor);
    view->SetData(Bound(), true);
    view->OnUnlock(false, 3);
    // Destroyed while the aim is under way and without ClearData, so the arrival must not reach
    // the dead view.
    view.reset();
    Step(60);
    EXPECT_EQ(Shown(floor, "Scene"), "00000");
}

} // namespace
