// CameraBrain: cuts, blend shapes at their midpoint, a switch back mid-blend, and which virtual camera wins.
#include <gtest/gtest.h>

#include "platform/anim/CameraBrain.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

// Runs a CameraBrain with two virtual cameras and checks where the real camera ends up, both at a
// cut and during a blend. The brain and the Camera share one object, and each frame the tests step
// lets the brain copy or mix the winning view into that camera. The cameras differ in x (0 and 10)
// and in size (3 and 1), so the progress of a blend can be read from either number. Tests choose
// the winner by showing and hiding, by priority or by enabling.
class CameraBrainTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        cam = camGo->AddComponent<Camera>();
        brain = camGo->AddComponent<CameraBrain>();
        a = MakeVcam("MainCam", {0, 0, 0}, 3.0f);
        b = MakeVcam("AimCam", {10, 0, 0}, 1.0f);
        // With b hidden, a is the sole candidate when a test begins.
        b->GetGameObject()->SetActive(false);
    }
    static VirtualCamera* MakeVcam(const char* name, Vector3 pos, float size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        auto* v = go->AddComponent<VirtualCamera>();
        v->Lens().OrthographicSize = size;
        v->Lens().NearClipPlane = -10.0f;
        return v;
    }
    // No frame runs between the two calls, so the brain sees just the finished switch.
    void SwitchToB() {
        a->GetGameObject()->SetActive(false);
        b->GetGameObject()->SetActive(true);
    }
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, ACutMovesTheCameraAndItsLensAtOnce) {
    brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.5f});
    Step();
    EXPECT_TRUE(Approximately(cam->GetTransform()->Position(), {0, 0, 0}));
    EXPECT_FLOAT_EQ(cam->NearClipPlane(), -10.0f);
    SwitchToB();
    Step();
    EXPECT_TRUE(Approximately(cam->GetTransform()->Position(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 1.0f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(CameraBrainTest, BlendsReachTheirShapeAtTheMidpointAndEndOnTheTarget) {
    struct Case {
        CameraBlendStyle style;
        float atHalf;
    };
    const Case cases[] = {{CameraBlendStyle::Linear, 0.5f},
                          {CameraBlendStyle::EaseInOut, 0.5f},
                          {CameraBlendStyle::EaseIn, 0.75f},
                          {CameraBlendStyle::EaseOut, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        a->GetGameObject()->SetActive(true);
        b->GetGameObject()->SetActive(false);
        // A cut back to a ends the previous round, so each style starts from a camera at rest on
        // a.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
        Step();
        brain->SetDefaultBlend({c.style, 0.5f});
        SwitchToB();
        // A frame of zero length starts the blend without using up its time; the next 0.25 s is
        // then exactly half of the 0.5 s.
        Step(1, 0.0f);
        EXPECT_TRUE(brain->IsBlending());
        Step(1, 0.25f);
        EXPECT_NEAR(cam->GetTransform()->Position().x, 10.0f * c.atHalf, 1e-3f);
        // EaseIn is at 0.75 by then, which puts x at 7.5 and the size at 3 - 1.5 = 1.5.
        EXPECT_NEAR(cam->OrthographicSize(), 3.0f - 2.0f * c.atHalf, 1e-3f);
        Step(1, 0.25f);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_NEAR(cam->GetTransform()->Position().x, 10.0f, 1e-4f);
    }
}

TEST_F(CameraBrainTest, ASwitchBackMidBlendStartsFromWhatTheCameraShows) {
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    Step();
    SwitchToB();
    Step(1, 0.0f);
    Step(1, 0.5f);
    ASSERT_NEAR(cam->GetTransform()->Position().x, 5.0f, 1e-3f);
    b->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    Step(1, 0.0f);
    EXPECT_NEAR(cam->GetTransform()->Position().x, 5.0f, 1e-3f) << "no jump at the switch";
    Step(1, 0.5f);
    // The new blend runs from the shown 5 to a's 0, and half of its one second gives 2.5.
    EXPECT_NEAR(cam->GetTransform()->Position().x, 2.5f, 1e-3f);
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndTheLatestLiveBreaksTies) {
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(VirtualCamera::Best(), b) << "equal priority: the one made live last";
    // Best looks at the cameras directly, so no frame is needed. Disabling a takes it out although
    // its priority is higher.
    a->SetPriority(11);
    EXPECT_EQ(VirtualCamera::Best(), a);
    a->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Best(), b);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheView) {
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({0, 0, 5});
    a->SetFollow(target->GetTransform());
    a->SetFollowOffset({0, 0, -5});
    a->SetLookAt(target->GetTransform());
    // Moved after it was set as the target, so the frame must read its current place: (3, 0, 5)
    // plus the offset (0, 0, -5) is (3, 0, 0), looking along +z.
    target->GetTransform()->SetPosition({3, 0, 5});
    Step();
    EXPECT_TRUE(Approximately(cam->GetTransform()->Position(), {3, 0, 0}));
    EXPECT_TRUE(Approximately(cam->GetTransform()->Forward(), {0, 0, 1}));
}

} // namespace
