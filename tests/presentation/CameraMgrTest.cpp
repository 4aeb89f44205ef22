// Tests of the camera: the drag dead zone, taps routed to scene objects, pinch, aims and the upgrade view.
#include <optional>

#include "WorldViewTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace world_test;

namespace {

// Drives the camera with simulated pointer input. Each pointer helper feeds one event and then
// steps, so a press, a move and a release are handled in separate frames, as they would be for a
// real finger.
class CameraMgrTest : public WorldFixture {
protected:
    static CameraMgr& Cam() { return CameraMgr::Instance(); }
    // Half of a 750 by 1334 screen; the props and the taps meet because both use this pixel.
    static Vector2 Centre() { return {375.0f, 667.0f}; }

    // A box the camera's ray through the screen centre hits before anything of the world.
    static GameObject* PropAtCentre(const char* name, float size = 1.0f, const char* tag = nullptr) {
        // The ray comes from the camera as it stands now, so a prop has to be placed after any
        // change of view that the test makes.
        const std::optional<Ray> ray = Physics::ScreenPointToRay(*Cam().Cam(), Centre());
        EXPECT_TRUE(ray.has_value());
        GameObject* go = GameObject::Create(name);
        if (tag != nullptr) go->SetTag(tag);
        go->GetTransform()->SetPosition(ray->GetPoint(2.0f));
        go->AddComponent<BoxCollider>()->SetSize({size, size, size});
        return go;
    }

    static void Press(Vector2 p) {
        Input::PressPointer(p);
        Step();
    }
    static void MoveTo(Vector2 p) {
        Input::FeedMouseMove(p);
        Step();
    }
    static void Release(Vector2 p) {
        Input::ReleasePointer(p);
        Step();
    }
    static void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
};

TEST_F(CameraMgrTest, StartsAtTheHomeOfTheWorldWithTheWorldLens) {
    Camera* cam = Cam().Cam();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 3.0f);
    // An orthographic camera may have a negative near plane; it then also draws what lies up to 10
    // units behind its position.
    EXPECT_FLOAT_EQ(cam->NearClipPlane(), -10.0f);
    const Vector3 home = CameraMgr::StartPos[0];
    EXPECT_LT(Distance(cam->GetTransform()->Position(), home), 1e-4f);
    EXPECT_EQ(Cam().GetUIRot(), Vector3(29.351f, 35.0f, 0.0f));
}

// A press that wanders less than the dead zone is a tap on the object under it; more is a drag.
TEST_F(CameraMgrTest, DragDeadZoneSeparatesTapsFromDrags) {
    struct Case {
        float pixels;
        bool clicks;
        bool moves;
    };
    // The two distances lie on either side of the dead zone, so its edge is somewhere between 9
    // and 11 pixels.
    for (const Case c : {Case{9.0f, true, false}, Case{11.0f, false, true}}) {
        SCOPED_TRACE(c.pixels);
        GameObject* prop = PropAtCentre("Prop");
        const Vector3 before = Cam().TargetPos();
        // The recorder exists before the press because the tap effect and the sweat message go out
        // on the press itself, before it is known whether a drag will follow. Both cases therefore
        // expect them once.
        MsgRecorder log({SendType::OnClickObj, SendType::ShowTapFX, SendType::Sweat});
        Press(Centre());
        EXPECT_EQ(log.Count(SendType::ShowTapFX), 1u);
        EXPECT_EQ(log.Count(SendType::Sweat), 1u);
        const Vector2 end = Centre() + Vector2{c.pixels, 0.0f};
        MoveTo(end);
        Release(end);
        // An exact comparison: a tap must leave the target untouched, not merely close to where it
        // was.
        EXPECT_EQ(Cam().TargetPos() != before, c.moves);
        const auto clicks = log.Of(SendType::OnClickObj);
        ASSERT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        if (c.clicks) {
            EXPECT_EQ(clicks[0].args[0].AsGameObject(), prop);
        }
        // The old box would otherwise still lie under the pointer in the next pass, and the pan is
        // undone so that each case starts from the same target.
        DestroyImmediate(prop);
        Cam().SetTargetPos(before);
    }
}

TEST_F(CameraMgrTest, TheWorldButtonsHandleTheirOwnTaps) {
    // Set up like the plain prop, which does get a click message; only the object's name makes the
    // difference.
    for (const char* name : {"btnShow", "btnUnlock"}) {
        SCOPED_TRACE(name);
        GameObject* button = PropAtCentre(name);
        MsgRecorder log({SendType::OnClickObj});
        Tap(Centre());
        EXPECT_EQ(log.Count(SendType::OnClickObj), 0u);
        DestroyImmediate(button);
    }
}

TEST_F(CameraMgrTest, TheDirectorOpensTheDoubleIncomeOfferEvenAfterALongDrag) {
    // At orthographic size 3 the 1334 pixels of height show 6 units, so the drag of 120 pixels is
    // about 0.54 units, small beside a box of 6.
    PropAtCentre("Boss", 6.0f, "Director");
    std::vector<std::string> offers;
    WorldViewHooks::openFlyReward = [&](std::string_view type) { offers.emplace_back(type); };
    MsgRecorder log({SendType::OnClickObj});
    Press(Centre());
    const Vector2 far = Centre() + Vector2{120.0f, 0.0f};
    MoveTo(far);
    Release(far);
    EXPECT_EQ(log.Count(SendType::OnClickObj), 0u) << "a drag is no tap";
    // Comparing the whole list also proves that the offer was opened exactly once.
    EXPECT_EQ(offers, std::vector<std::string>{"DoubleIncome"});
}

// World pans stop at the home's limits and slide along the camera's right; the theatre pans only sideways.
TEST_F(CameraMgrTest, PansStopAtTheirLimits) {
    const Vector3 home = CameraMgr::StartPos[0];
    Press(Centre());
    MoveTo({0.0f, 0.0f}); // far left and down: the view goes right and up
    // World limits are distances from the home position: maxX and maxY are added to it, while minX
    // and minY are subtracted below.
    EXPECT_FLOAT_EQ(Cam().TargetPos().x, home.x + Cam().maxX);
    EXPECT_FLOAT_EQ(Cam().TargetPos().y, home.y + Cam().maxY);
    EXPECT_LT(Cam().TargetPos().z, home.z) << "the camera's right points to -z";
    // Still the same drag: one held press can run from one limit to the opposite one.
    MoveTo({2000.0f, 2000.0f});
    EXPECT_FLOAT_EQ(Cam().TargetPos().x, home.x - Cam().minX);
    EXPECT_FLOAT_EQ(Cam().TargetPos().y, home.y - Cam().minY);
    // The finger is lifted before the scene changes, so the theatre part begins with a press of
    // its own.
    Release({2000.0f, 2000.0f});

    Send::SendMsg(SendType::ChangeScene, {SceneType::Movie});
    EXPECT_FALSE(Cam().Cam()->Orthographic());
    const float y = Cam().TargetPos().y;
    Press(Centre());
    MoveTo({0.0f, 0.0f});
    // Unlike the world limits, the theatre's are absolute x positions and are compared without the
    // home.
    EXPECT_FLOAT_EQ(Cam().TargetPos().x, Cam().maxMovieX);
    EXPECT_FLOAT_EQ(Cam().TargetPos().y, y);
    MoveTo({2000.0f, 2000.0f});
    EXPECT_FLOAT_EQ(Cam().TargetPos().x, Cam().minMovieX);
    EXPECT_FLOAT_EQ(Cam().TargetPos().y, y);
    Release({2000.0f, 2000.0f});
}

// The first qualifying frame only records the fingers; the size may pass a limit by one step, no more.
TEST_F(CameraMgrTest, PinchRecordsFirstThenZoomsOneStepPastTheLimit) {
    // Chosen so that a single step of 1.0 crosses the limit: 1.52 still allows zooming in and 0.52
    // no longer does, so the limit lies between them.
    Cam().SetMainOrthographicSize(1.52f);
    // Moves the two fingers apart by the same amount, so a spread of 10 widens the gap along x by
    // 20 pixels. Each call is one frame of 0.1 s.
    auto fingers = [](TouchPhase phase, float spread) {
        Input::FeedTouch(1, phase, Vector2{300.0f - spread, 600.0f});
        Input::FeedTouch(2, phase, Vector2{450.0f + spread, 700.0f});
        Step(1, 0.1f);
    };
    fingers(TouchPhase::Began, 0.0f);
    fingers(TouchPhase::Moved, 10.0f);
    EXPECT_FLOAT_EQ(Cam().MainOrthographicSize(), 1.52f) << "the first moved frame only records";
    fingers(TouchPhase::Moved, 20.0f);
    EXPECT_NEAR(Cam().MainOrthographicSize(), 0.52f, 1e-5f);
    fingers(TouchPhase::Moved, 30.0f);
    EXPECT_NEAR(Cam().MainOrthographicSize(), 0.52f, 1e-5f) << "below the limit spreading does nothing";
    // The limit blocks only further zooming in. Closing the fingers has to work even from a size
    // that is already past it.
    fingers(TouchPhase::Moved, 20.0f);
    EXPECT_NEAR(Cam().MainOrthographicSize(), 1.52f, 1e-5f) << "closing zooms back out";
}

TEST_F(CameraMgrTest, AnAimReturnsAfterItsTimeAndASecondAimRestartsTheTimer) {
    int arrived = 0;
    Cam().AimTarget({-37.0f, 3.0f, 0.0f}, [&] { ++arrived; });
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Aim);
    EXPECT_EQ(Cam().Rig().DefaultBlend(), CameraRig::Blend::EaseIn);
    // The two runs bracket the end of the blend: at 0.4 s the action has not run, by 0.6 s it has.
    Run(0.4f);
    EXPECT_EQ(arrived, 0) << "the action waits for the blend";
    Run(0.2f);
    EXPECT_EQ(arrived, 1);
    Run(0.4f); // 1.0 s in
    Cam().AimTarget({-37.0f, 4.0f, 0.0f});
    // This is only 1.0 s after the second aim. The next run takes it to 1.6 s, by which time the
    // restarted timer has brought the main camera back.
    Run(1.0f); // 2.0 s: the first timer would have returned by now
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Aim);
    Run(0.6f);
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Main);
    EXPECT_FALSE(Cam().HasAimReturnPending());
}

TEST_F(CameraMgrTest, InTheTheatreAnAimRunsItsActionAtOnceAndLeavesTheCameras) {
    Send::SendMsg(SendType::ChangeScene, {SceneType::Movie});
    int arrived = 0;
    Cam().AimTarget({1.0f, 2.0f, 3.0f}, [&] { ++arrived; });
    // No frame has passed since the call, so the action ran inside AimTarget. The blend is still a
    // cut, which shows that the aim did not switch it to the ease used in the world.
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Main);
    EXPECT_EQ(Cam().Rig().DefaultBlend(), CameraRig::Blend::Cut);
}

TEST_F(CameraMgrTest, AWorldChangeCancelsThePendingReturn) {
    Cam().AimTarget({-37.0f, 3.0f, 0.0f});
    EXPECT_TRUE(Cam().HasAimReturnPending());
    Cam().WorldChange({});
    EXPECT_FALSE(Cam().HasAimReturnPending());
    // Longer than an aim lasts, so a timer that had survived would have switched back to the main
    // camera by now.
    Run(2.0f);
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Aim) << "the next world scene re-homes it";
    Send::SendMsg(SendType::ChangeScene, {SceneType::World});
    EXPECT_EQ(Cam().Rig().LiveView(), CameraRig::Live::Main);
}

// While the upgrade view is up every press is a closing tap; that lasts 0.1 s past UpgradeClose.
TEST_F(CameraMgrTest, TapsCloseTheUpgradeViewUntilATenthOfASecondAfterItCloses) {
    Cam().UpgradeAim({-37.0f, 3.0f, 0.0f});
    EXPECT_TRUE(Cam().IsLock());
    MsgRecorder log({SendType::OnClickObj, SendType::ShowTapFX});
    // The closing click is sent on the press, without waiting for the release, and it needs no
    // object under the finger.
    Press(Centre());
    ASSERT_EQ(log.Count(SendType::OnClickObj), 1u);
    EXPECT_EQ(log.Of(SendType::OnClickObj)[0].args[0].AsGameObject(), Cam().Cam()->GetGameObject())
        << "nothing hit: the camera's own object";
    EXPECT_EQ(log.Count(SendType::ShowTapFX), 0u);
    Release(Centre());

    Cam().UpgradeClose();
    EXPECT_FLOAT_EQ(Cam().MainOrthographicSize(), Cam().defSize);
    // Two frames are about 0.033 s and the press adds one more, so the lock from the close still
    // holds.
    Step(2, 1.0f / 60.0f);
    Press(Centre());
    EXPECT_EQ(log.Count(SendType::OnClickObj), 2u) << "still a closing tap within 0.1 s";
    Release(Centre());
    Run(0.1f);
    EXPECT_FALSE(Cam().IsLock());
    Tap(Centre());
    EXPECT_EQ(log.Count(SendType::OnClickObj), 2u) << "a free tap on nothing clicks nothing";
    EXPECT_EQ(log.Count(SendType::ShowTapFX), 1u);
}

// A close that is followed at once by a new upgrade view (another floor's panel) leaves the camera locked.
TEST_F(CameraMgrTest, AReleaseFromAnEarlierCloseDoesNotUnlockANewUpgradeView) {
    Cam().UpgradeAim({-37.0f, 3.0f, 0.0f});
    Cam().UpgradeClose();
    Cam().UpgradeAim({-37.0f, 4.0f, 0.0f});
    // Well past the 0.1 s after which the earlier close would have released the lock, had the
    // second aim not overruled it.
    Run(0.3f);
    EXPECT_TRUE(Cam().IsLock());
}

TEST_F(CameraMgrTest, TheUpgradeViewReAimsWithAMoveWhenAlreadyAimed) {
    Cam().UpgradeAim({-37.0f, 3.0f, 0.0f});
    const Vector3 first = Cam().AimCam()->GetTransform()->Position();
    Cam().UpgradeAim({-37.0f, 5.0f, 0.0f});
    // Read in the same frame as the second call, so a jump would already show. The move then has
    // 0.6 s to reach the new point plus the aim offset.
    EXPECT_EQ(Cam().AimCam()->GetTransform()->Position(), first) << "a move, not a jump";
    Run(0.6f);
    EXPECT_LT(Distance(Cam().AimCam()->GetTransform()->Position(),
                       Vector3{-37.0f, 5.0f, 0.0f} + CameraMgr::aimOffset[0]),
              1e-3f);
}

} // namespace
