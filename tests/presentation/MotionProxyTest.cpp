// The behaviour components of authored scene objects: dissolve and fade, fill bar, path walker, pop-in scale,
// turn, door, effect.
#include <array>

#include <gtest/gtest.h>

#include "MotionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PathCreator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "presentation/DisProxy.h"
#include "presentation/DoorProxy.h"
#include "presentation/FXProxy.h"
#include "presentation/FillAmountProxy.h"
#include "presentation/PathProxy.h"
#include "presentation/RotateProxy.h"
#include "presentation/ScaleProxy.h"

namespace {

// A parent with two rendered children and one without a renderer. The component is added last
// because it gathers its renderers as it is added; children created later would not be in
// targetList.
class DisProxyTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        go = GameObject::Create("Level");
        for (const char* name : {"a", "b"}) {
            GameObject* child = GameObject::Create(name, go->GetTransform());
            child->AddComponent<MeshRenderer>()->SetColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
        }
        GameObject::Create("noRenderer", go->GetTransform());
        dis = go->AddComponent<DisProxy>();
    }
    // Reads the dissolve amount from a child's material: 1 is whole, 0 is gone.
    float Progress(int i) const {
        return dis->targetList[static_cast<std::size_t>(i)]->GetMaterial().Progress();
    }
    GameObject* go = nullptr;
    DisProxy* dis = nullptr;
};

TEST_F(DisProxyTest, ADissolveWithTheSpeedBoostFinishesInHalfASecondAndHidesItsObject) {
    ASSERT_EQ(dis->targetList.size(), 2u) << "the renderer of each direct child";
    SpeedBoost(true);
    int done = 0;
    dis->SetDis(0.0f, DisType::dissolve, [&] { ++done; });
    EXPECT_FLOAT_EQ(Progress(0), 1.0f) << "a run down to 0 starts whole";
    // A run lasts one second of its own clock, which goes twice as fast with the boost: 0.125 s of
    // game time takes off 0.25. Three steps leave 0.25 and the object still shown; the fourth ends
    // the run, hides it and calls back.
    Step(1, 0.125f);
    EXPECT_NEAR(Progress(1), 0.75f, 1e-5f);
    Step(2, 0.125f);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(done, 0);
    Step(1, 0.125f);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(dis->curTime, DisProxy::SET_TIME);
}

TEST_F(DisProxyTest, AFadeInTakesTheTransparentMaterialAndKeepsTheColour) {
    dis->SetDis(1.0f, DisType::Transparent, nullptr);
    MeshRenderer* r = dis->targetList[0].Get();
    // The alpha only has a visible effect in the transparent queue, so the material is changed as
    // the run starts, before any frame passes.
    EXPECT_EQ(r->GetMaterial().Queue(), RenderQueue::Transparent);
    EXPECT_FLOAT_EQ(r->GetColor().a, 0.0f);
    // Green stands for the colour given in SetUp: the fade writes the alpha and must leave the
    // rest alone.
    EXPECT_FLOAT_EQ(r->GetColor().g, 0.4f);
    Step(1, 0.25f);
    EXPECT_NEAR(r->GetColor().a, 0.25f, 1e-5f);
}

TEST_F(DisProxyTest, NothingHappensBeforeARunIsAskedFor) {
    // A shown object with the component alone must not vanish a second later.
    Step(3, 0.5f);
    EXPECT_TRUE(go->ActiveSelf());
    dis->SetDis(0.0f, DisType::dissolve, nullptr);
    Step(3, 0.5f);
    EXPECT_FALSE(go->ActiveSelf());
    // Showing the object again must not revive the finished run, whose target was 0; the next 1.5
    // s would be enough to hide it once more.
    go->SetActive(true);
    Step(3, 0.5f);
    EXPECT_TRUE(go->ActiveSelf()) << "a finished run does not hide the object again";
}

TEST_F(MotionFixture, AFillBarGrowsToFullInTenSecondsAndCallsBackOnce) {
    GameObject* go = GameObject::Create("imgFill");
    auto* img = go->AddComponent<Image>();
    // A value the component would not choose, so the zero after the first frame must come from its
    // start. That frame also has to pass before SetValue, or the start would come after it.
    img->SetFillAmount(0.7f);
    auto* fill = go->AddComponent<FillAmountProxy>();
    Step();
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.0f) << "on start the fill is the value";
    int full = 0;
    fill->SetValue(1.0f, [&] { ++full; });
    // The bar fills at 0.1 a second: 9.9 s give about 0.99. The extra 0.5 s goes past the end,
    // where the fill has to stop at exactly 1 with a single callback.
    Run(9.9f);
    EXPECT_LT(img->FillAmount(), 1.0f);
    EXPECT_NEAR(img->FillAmount(), 0.99f, 0.01f);
    EXPECT_EQ(full, 0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1.0f);
    EXPECT_EQ(full, 1);
    fill->SetValue(0.3f, nullptr);
    Step();
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.3f) << "a lower value drops at once";
    // Reset writes to the image directly; no frame is needed before the check.
    fill->Reset();
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.0f);
}

TEST_F(MotionFixture, APathWalkerGoesFasterWithTheSpeedBoost) {
    GameObject* pathGo = GameObject::Create("Path");
    auto* creator = pathGo->AddComponent<PathCreator>();
    const std::array<Vector3, 2> line{Vector3{0, 0, 0}, Vector3{10, 0, 0}};
    // A straight open line of 10 units, so the distance walked equals x and the heading is plain
    // +x.
    creator->SetPoints(line, false);
    GameObject* walker = GameObject::Create("Target");
    auto* proxy = walker->AddComponent<PathProxy>();
    proxy->SetCreator(creator, 1.0f);
    EXPECT_TRUE(Approximately(walker->GetTransform()->Position(), {1, 0, 0})) << "placed at once";
    SpeedBoost(true);
    Run(1.0f);
    // The walker starts at distance 1 and covers 1.6 units in the boosted second, still far from
    // the end of the line.
    EXPECT_NEAR(proxy->dis, 1.0f + 1.6f, 1e-3f);
    EXPECT_TRUE(Approximately(walker->GetTransform()->Position(), {2.6f, 0, 0}, 1e-3f));
    EXPECT_TRUE(Approximately(walker->GetTransform()->Forward(), {1, 0, 0}));
    // The speed is drawn at random, so only its range can be checked.
    proxy->RandomSpeed();
    EXPECT_GE(proxy->speed, 0.8f);
    EXPECT_LE(proxy->speed, 1.2f);
}

TEST_F(MotionFixture, APopInScaleEachTimeTheObjectIsShown) {
    GameObject* go = GameObject::Create("Equip");
    // The object is hidden while it is set up, so its scale is already 2 when the component first
    // wakes and takes that as its full size.
    go->SetActive(false);
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* scale = go->AddComponent<ScaleProxy>();
    go->SetActive(true);
    EXPECT_EQ(go->GetTransform()->LocalScale(), Vector3::Zero());
    Run(0.25f);
    EXPECT_TRUE(Approximately(go->GetTransform()->LocalScale(), {2, 2, 2}));
    // Hide shrinks the object but leaves it active; switching it off is left to the caller.
    scale->Hide();
    Run(0.25f);
    EXPECT_TRUE(Approximately(go->GetTransform()->LocalScale(), {0, 0, 0}));
    EXPECT_TRUE(go->ActiveSelf());
    // The scale is zero at this point. Growing back to 2 proves that the full size was remembered
    // from the first time and not read again on each showing.
    go->SetActive(false);
    go->SetActive(true);
    Run(0.25f);
    EXPECT_TRUE(Approximately(go->GetTransform()->LocalScale(), {2, 2, 2}));
}

TEST_F(MotionFixture, ATurnGrowsWithTheSpeedBoost) {
    GameObject* go = GameObject::Create("Fan");
    go->AddComponent<RotateProxy>()->speed = {0, 30, 0};
    Step(1, 1.0f);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().y, 30.0f, 1e-3f);
    // The boosted second turns by 60 degrees instead of 30, on top of the 30 already made: 90 in
    // all.
    SpeedBoost(true);
    Step(1, 1.0f);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(MotionFixture, ADoorStaysOpenWhileAnyCharacterIsInside) {
    GameObject* door = GameObject::Create("Door");
    auto* trigger = door->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2, 2, 2});
    auto* anim = door->AddComponent<Animator>();
    auto* proxy = door->AddComponent<DoorProxy>();
    // Only the tag and the position differ between walkers. Their boxes are 0.4 wide and the
    // doorway reaches 1 unit from its centre, so x 0, 0.3 and 0.5 are inside and 5 is outside.
    auto walker = [](const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create("Customer");
        go->SetTag(tag);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({0.4f, 1, 0.4f});
        return go;
    };
    GameObject* a = walker("AI", {0, 0, 0});
    GameObject* b = walker("AI", {5, 0, 0});
    GameObject* cat = walker("Untagged", {0.5f, 0, 0});
    Step();
    EXPECT_TRUE(anim->GetBool("isOpen"));
    EXPECT_EQ(proxy->enterList.size(), 1u) << "only characters tagged AI count";
    b->GetTransform()->SetPosition({0.3f, 0, 0});
    Step(3);
    EXPECT_EQ(proxy->enterList.size(), 2u);
    // One of the two leaves while the other stays, so the door must go by the list and not close
    // on the first exit.
    a->GetTransform()->SetPosition({5, 0, 5});
    Step();
    EXPECT_TRUE(anim->GetBool("isOpen"));
    // No frame passes before the checks, so the door has to react to the deactivation itself and
    // not wait for the next physics step.
    b->SetActive(false);
    EXPECT_FALSE(anim->GetBool("isOpen")) << "a customer taken back to the pool leaves the doorway";
    EXPECT_TRUE(proxy->enterList.empty());
    (void)cat;
}

TEST_F(MotionFixture, AnEffectProxyPlaysTheEffectItFinds) {
    GameObject* go = GameObject::Create("LevelUp");
    // Inactive while it is built, so the proxy wakes only once the child effect exists and its
    // play-on-awake is off.
    go->SetActive(false);
    GameObject* child = GameObject::Create("fx", go->GetTransform());
    auto* ps = child->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    auto* fx = go->AddComponent<FXProxy>();
    go->SetActive(true);
    // Waking must only find the effect; it starts with the PlayFX call.
    EXPECT_FALSE(ps->IsPlaying());
    fx->PlayFX();
    EXPECT_TRUE(ps->IsPlaying());
    // Nothing in the test assigns levelFX: the proxy found the particle system on the child by
    // itself.
    EXPECT_EQ(fx->levelFX.Get(), ps);
}

} // namespace
