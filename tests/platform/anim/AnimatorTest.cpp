// Animator: transitions on triggers, bools and exit times, clips relative to the rest pose, events, rebind,
// copies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kCustomer = R"({
  "name": "Customer",
  "components": [{
    "type": "Animator", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "none"},
      {"name": "Walk", "clip": "walk", "duration": 0.5},
      {"name": "Sit", "clip": "sit", "duration": 0.5, "targets": ["Body"]},
      {"name": "Pop", "clip": "pop", "duration": 0.25},
      {"name": "Wave", "clip": "wave", "duration": 1, "events": [{"time": 0.5, "function": "ThrowBomb"}]}
    ],
    "transitions": [
      {"from": "Any", "to": "Sit", "trigger": "Seat"},
      {"from": "Idle", "to": "Walk", "bool": "Move", "value": true},
      {"from": "Walk", "to": "Idle", "bool": "Move", "value": false},
      {"from": "Idle", "to": "Pop", "trigger": "Pop"},
      {"from": "Pop", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Wave", "float": "mood", "greater": 0.5}
    ]
  }],
  "children": [{"name": "Body", "transform": {"position": [0, 1, 0]}}]
})";

struct EventLog : Behaviour, AnimationEventReceiver {
    std::vector<std::string> seen;
    void OnAnimationEvent(std::string_view function) override { seen.emplace_back(function); }
};

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimComponents();
        TemplateLibrary::Instance().AddSource("Prefab/Test/Customer", kCustomer);
        go = Instantiate("Prefab/Test/Customer");
        ASSERT_NE(go, nullptr);
        anim = go->GetComponent<Animator>();
        body = go->GetTransform()->Find("Body");
    }
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    Transform* body = nullptr;
};

TEST_F(AnimatorTest, BoolsAndTriggersMoveBetweenStates) {
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetBool("Move", true);
    Step();
    EXPECT_TRUE(anim->IsInState("Walk"));
    Step(5);
    EXPECT_TRUE(anim->IsInState("Walk")) << "a bool that stays true does not restart its state";
    anim->SetBool("Move", false);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));

    anim->SetTrigger("Seat");
    Step();
    EXPECT_TRUE(anim->IsInState("Sit"));
    const float t = anim->NormalizedTime();
    Step();
    EXPECT_GT(anim->NormalizedTime(), t) << "the trigger was used up, so Sit is not entered again";
    EXPECT_FALSE(anim->GetBool("Seat"));
}

TEST_F(AnimatorTest, ExitTimeAndFloatConditions) {
    Step();
    anim->SetTrigger("Pop");
    Step();
    ASSERT_TRUE(anim->IsInState("Pop"));
    Run(0.2f);
    EXPECT_TRUE(anim->IsInState("Pop")) << "before the end of its clip";
    Run(0.1f);
    EXPECT_TRUE(anim->IsInState("Idle")) << "leaves once the clip has played through";

    anim->SetFloat("mood", 0.4f);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetFloat("mood", 0.6f);
    Step();
    EXPECT_TRUE(anim->IsInState("Wave"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanUseIt) {
    go->SetActive(false);
    anim->SetTrigger("Seat");
    Step(3);
    go->SetActive(true);
    Step();
    EXPECT_TRUE(anim->IsInState("Sit"));
}

TEST_F(AnimatorTest, ClipsMoveTargetsFromTheirRestPoseAndHiddenObjectsReturnToRest) {
    anim->SetTrigger("Seat");
    Run(1.0f);
    // Sit lowers its target a quarter unit and holds.
    EXPECT_NEAR(body->LocalPosition().y, 0.75f, 1e-4f);
    go->SetActive(false);
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-5f);
    go->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle")) << "a shown-again animator starts from its default state";
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
    anim->SetBool("Move", true);
    Step();
    anim->SetSpeed(2.0f);
    const float t0 = anim->NormalizedTime();
    Run(0.25f);
    // Walk lasts 0.5 s: a quarter second at double speed is one whole pass.
    EXPECT_NEAR(anim->NormalizedTime() - t0, 1.0f, 0.05f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassToReceiversOnTheObject) {
    auto* log = go->AddComponent<EventLog>();
    anim->SetFloat("mood", 1.0f);
    Run(0.45f);
    EXPECT_TRUE(log->seen.empty());
    Run(0.1f);
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_EQ(log->seen[0], "ThrowBomb");
    Run(0.5f);
    EXPECT_EQ(log->seen.size(), 1u);
    Run(0.5f);
    EXPECT_EQ(log->seen.size(), 2u) << "once more in the second pass";
}

TEST_F(AnimatorTest, RebindResetsParametersAndState) {
    anim->SetBool("Move", true);
    Step(3);
    ASSERT_TRUE(anim->IsInState("Walk"));
    anim->Rebind();
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("Move"));
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ACopyMadeMidMotionKeepsTheOriginalRestPose) {
    anim->SetTrigger("Seat");
    Run(1.0f);
    GameObject* copy = Instantiate(go);
    Step();
    Transform* copyBody = copy->GetTransform()->Find("Body");
    copy->SetActive(false);
    EXPECT_NEAR(copyBody->LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownClipsAndFieldsAreLoadErrorsWithTheFile) {
    struct Case {
        const char* json;
        const char* part;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "clip": "moonwalk"}]}]})",
         "unknown clip \"moonwalk\""},
        {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "colour": 1}]}]})",
         "unknown field \"colour\""},
        {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S"}], "transitions": [{"to": "T"}]}]})",
         "no state \"T\""},
    };
    for (const Case& c : cases) {
        auto result = TemplateLibrary::Parse(c.json, "Prefab/Test/Bad");
        EXPECT_FALSE(result.Ok()) << c.json;
        EXPECT_NE(result.error.find("Prefab/Test/Bad"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.part), std::string::npos) << result.error;
    }
}

} // namespace
