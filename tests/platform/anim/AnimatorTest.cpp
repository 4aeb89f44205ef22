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
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {

// Builds an object with an Animator from this JSON and checks which state it is in, how its clips
// move the Body child and when its events fire. SetUp registers the template, builds the object
// and keeps pointers to the animator and to Body. The tests set parameters, advance frames with
// Step or Run and then ask for the state, while hiding the object and Rebind are checked without a
// frame in between. The durations and thresholds here are the numbers the tests count with, so
// changing one means reworking the times below. Two tests at the end parse templates of their own,
// for load errors and for the shapes of a condition.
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

// Being a Behaviour lets it be added to the object, and the receiver interface is what the event
// call arrives through. The names are copied into strings because a string_view does not own its
// text.
struct EventLog : Behaviour, AnimationEventReceiver {
    std::vector<std::string> seen;
    void OnAnimationEvent(std::string_view function) override { seen.emplace_back(function); }
};

class AnimatorTest : public EngineFixture {
protected:
    // The component types have to be registered before the template is built, because the JSON
    // names Animator by its type text. The assert stops the setup before a null object is used.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAnimComponents();
        TemplateLibrary::Instance().AddSource("Prefab/Test/Customer", kCustomer);
        go = Instantiate("Prefab/Test/Customer");
        ASSERT_NE(go, nullptr);
        anim = go->GetComponent<Animator>();
        // Body rests at y = 1, the height that the pose tests measure from.
        body = go->GetTransform()->Find("Body");
    }
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    Transform* body = nullptr;
};

TEST_F(AnimatorTest, BoolsAndTriggersMoveBetweenStates) {
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
    // The template has no parameters list; Move exists because transitions name it.
    anim->SetBool("Move", true);
    Step();
    EXPECT_TRUE(anim->IsInState("Walk"));
    Step(5);
    EXPECT_TRUE(anim->IsInState("Walk")) << "a bool that stays true does not restart its state";
    anim->SetBool("Move", false);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));

    // Sit is reached from Any, so this would work from Walk as well as from Idle.
    anim->SetTrigger("Seat");
    Step();
    EXPECT_TRUE(anim->IsInState("Sit"));
    // Entering Sit again would set its clock back, so a time that keeps growing proves that the
    // state was left alone.
    const float t = anim->NormalizedTime();
    Step();
    EXPECT_GT(anim->NormalizedTime(), t) << "the trigger was used up, so Sit is not entered again";
    // GetBool can be asked about a trigger too, and gives false once a transition has used it.
    EXPECT_FALSE(anim->GetBool("Seat"));
}

TEST_F(AnimatorTest, ExitTimeAndFloatConditions) {
    Step();
    anim->SetTrigger("Pop");
    Step();
    ASSERT_TRUE(anim->IsInState("Pop"));
    // Pop lasts 0.25 s and leaves at exit time 1, a full pass. After 0.2 s it is at about 0.8 of
    // the pass, and after another 0.1 s at about 1.2.
    Run(0.2f);
    EXPECT_TRUE(anim->IsInState("Pop")) << "before the end of its clip";
    Run(0.1f);
    EXPECT_TRUE(anim->IsInState("Idle")) << "leaves once the clip has played through";

    // The transition asks for more than 0.5, so 0.4 must hold Idle and 0.6 must leave it.
    anim->SetFloat("mood", 0.4f);
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetFloat("mood", 0.6f);
    Step();
    EXPECT_TRUE(anim->IsInState("Wave"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanUseIt) {
    // No transition is taken while the object is hidden. Showing it again starts the animator from
    // its default state, yet the waiting trigger must survive that reset and be used in the next
    // frame.
    go->SetActive(false);
    anim->SetTrigger("Seat");
    Step(3);
    go->SetActive(true);
    Step();
    EXPECT_TRUE(anim->IsInState("Sit"));
}

TEST_F(AnimatorTest, ClipsMoveTargetsFromTheirRestPoseAndHiddenObjectsReturnToRest) {
    anim->SetTrigger("Seat");
    // One second is twice the length of the Sit clip, so the pose has had time to arrive and is
    // being held.
    Run(1.0f);
    // Sit lowers its target a quarter unit and holds.
    EXPECT_NEAR(body->LocalPosition().y, 0.75f, 1e-4f);
    // The rest pose has to come back within this call, as no frame runs before the check.
    go->SetActive(false);
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-5f);
    go->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle")) << "a shown-again animator starts from its default state";
}

// A clip that moves writes its whole pose: the part it leaves as it was still wins over what another
// script changed on the target meanwhile (a walk keeps the rest scale, a pop the rest turn).
TEST_F(AnimatorTest, AMovingClipPutsBackWhatOthersChangedOnItsTarget) {
    anim->SetBool("Move", true);
    Run(0.2f);
    // Plays the part of another script. Walk lists no targets in the template, and Body is driven
    // by it all the same.
    body->SetLocalScale({2, 2, 2});
    Step(1);
    EXPECT_TRUE(Approximately(body->LocalScale(), Vector3::One()));
    // Pop can be entered from Idle but not from Walk, so Move goes false and a frame runs before
    // the trigger is set. The 0.05 s that follow leave Pop well inside its 0.25 s, still moving
    // when the turn is written.
    anim->SetBool("Move", false);
    Step(1);
    anim->SetTrigger("Pop");
    Run(0.05f);
    ASSERT_TRUE(anim->IsInState("Pop"));
    body->SetLocalEulerAngles({0, 45, 0});
    Step(1);
    EXPECT_TRUE(Approximately(body->LocalRotation(), Quaternion::Identity()));
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
    anim->SetBool("Move", true);
    Step();
    anim->SetSpeed(2.0f);
    // Read after Walk was entered, so that frame is not part of the difference. NormalizedTime
    // counts on past 1 instead of wrapping; with wrapping, a whole pass would show as no change.
    const float t0 = anim->NormalizedTime();
    Run(0.25f);
    // Walk lasts 0.5 s: a quarter second at double speed is one whole pass.
    EXPECT_NEAR(anim->NormalizedTime() - t0, 1.0f, 0.05f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassToReceiversOnTheObject) {
    auto* log = go->AddComponent<EventLog>();
    anim->SetFloat("mood", 1.0f);
    // The event sits at 0.5 in a clip of 1 s. The checks fall at about 0.45, 0.55, 1.05 and 1.55
    // s, so the count goes 0, 1, 1, 2.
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
    // Rebind works at once: state, parameters and pose are all checked without another frame.
    anim->Rebind();
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("Move"));
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ACopyMadeMidMotionKeepsTheOriginalRestPose) {
    anim->SetTrigger("Seat");
    Run(1.0f);
    // Body stands at 0.75 when the copy is made. A copy that took this pose as its rest would go
    // back to 0.75 when hidden, not to 1.
    GameObject* copy = Instantiate(go);
    Step();
    Transform* copyBody = copy->GetTransform()->Find("Body");
    copy->SetActive(false);
    EXPECT_NEAR(copyBody->LocalPosition().y, 1.0f, 1e-5f);
}

// A pooled copy is made once and then runs for good: its frames, the first included, allocate nothing.
TEST_F(AnimatorTest, ACopysFirstFramesAllocateNothing) {
    anim->SetTrigger("Seat");
    Run(1.0f);
    GameObject* copy = Instantiate(go);
    copy->GetComponent<Animator>()->SetTrigger("Seat");
    // Counting starts after the copy is made and its trigger set, so it covers the frames alone,
    // among them the one that enters Sit.
    AllocationCounter allocations;
    Run(0.25f);
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(AnimatorTest, BadFieldsAreLoadErrorsNamingTheFileAndTheJsonPath) {
    // Here fields is a piece of the Animator's JSON, pasted in after its type, and error is the
    // message without the file name in front.
    struct Case {
        const char* fields;
        const char* error;
    };
    // Every field of a state, parameter or transition goes through the typed reads: a value of the
    // wrong kind is an error at its own path, never an exception out of the loader.
    const Case cases[] = {
        {R"("states": [{"name": "S", "clip": "moonwalk"}])",
         "/components/0/states/0/clip: unknown clip \"moonwalk\""},
        {R"("states": [{"name": "S", "colour": 1}])", "/components/0/states/0/colour: unknown field"},
        {R"("states": [{"name": "S", "clip": "bob", "axis": ["x", 0, 0]}])",
         "/components/0/states/0/axis: expected an array of 3 numbers"},
        {R"("states": [{"name": "S", "duration": "long"}])",
         "/components/0/states/0/duration: expected a number"},
        {R"("states": [{"name": "S", "loop": 1}])", "/components/0/states/0/loop: expected true or false"},
        {R"("states": [{"name": "S", "targets": ["Body", 2]}])",
         "/components/0/states/0/targets: expected an array of texts"},
        {R"("states": [{"name": "S", "events": [{"time": "end"}]}])",
         "/components/0/states/0/events/0/time: expected a number"},
        {R"("states": [{"name": 5}])", "/components/0/states/0/name: expected a text"},
        {R"("states": [{"name": "S"}, 3])", "/components/0/states/1: expected an object"},
        {R"("states": {"name": "S"})", "/components/0/states: expected an array of objects"},
        {R"("parameters": [{"name": "p", "type": "bool", "default": "yes"}])",
         "/components/0/parameters/0/default: expected true or false"},
        {R"("parameters": [{"name": "p", "type": "vector"}])",
         "/components/0/parameters/0/type: unknown parameter type \"vector\""},
        {R"("states": [{"name": "S"}], "transitions": [{"to": "T"}])",
         "/components/0/transitions/0/to: no state \"T\""},
        {R"("states": [{"name": "S"}], "transitions": [{"to": "S", "trigger": 1}])",
         "/components/0/transitions/0/trigger: expected a text"},
        {R"("states": [{"name": "S"}], "transitions": [{"to": "S", "float": "f", "greater": "big"}])",
         "/components/0/transitions/0/greater: expected a number"},
        {R"("states": [{"name": "S"}], "transitions": [{"to": "S", "conditions": [{"bool": "b", "valeu": true}]}])",
         "/components/0/transitions/0/conditions/0/valeu: unknown field"},
    };
    for (const Case& c : cases) {
        const std::string json =
            std::string(R"({"name": "A", "components": [{"type": "Animator", )") + c.fields + "}]}";
        // Errors come back in the result. Paths count from zero, so the only component is
        // /components/0, and the second state is /states/1. The misspelt "valeu" in the last row
        // has to stay, since an unknown name is what that row tests.
        auto result = TemplateLibrary::Parse(json, "Prefab/Test/Bad");
        EXPECT_FALSE(result.Ok()) << json;
        // The whole message is compared, so a change of wording in the loader has to be made in
        // this table too.
        EXPECT_EQ(result.error, std::string("Prefab/Test/Bad: ") + c.error) << json;
    }
}

// A condition can stand in the transition itself or in a conditions list, where all entries must
// hold. Idle goes to Run in the first frame because On defaults to true and Speed defaults to 2,
// which is more than 1.
TEST_F(AnimatorTest, ConditionsOfEveryShapeAreRead) {
    auto result = TemplateLibrary::Parse(R"({"name": "A", "components": [{"type": "Animator",
        "parameters": [{"name": "On", "type": "bool", "default": true}, {"name": "Speed", "type": "float", "default": 2}],
        "states": [{"name": "Idle"}, {"name": "Run", "events": [{"time": 3, "function": "Step"}]}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"bool": "On", "value": true},
                                                                      {"float": "Speed", "greater": 1}]},
                        {"from": "Run", "to": "Idle", "int": "Laps", "equals": 3}]}]})",
                                         "Prefab/Test/Good");
    ASSERT_TRUE(result.Ok()) << result.error;
    GameObject* made = TemplateLibrary::Instance().Build(*result.value).value;
    ASSERT_NE(made, nullptr);
    auto* a = made->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetBool("On"));
    EXPECT_EQ(a->GetFloat("Speed"), 2.0f);
    // Named only by a transition, the counter exists all the same.
    EXPECT_TRUE(a->HasParameter("Laps"));
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Run");
    // Speed drops below its threshold together with the Laps change, so Idle has no way back to
    // Run.
    a->SetFloat("Speed", 0.5f);
    a->SetInteger("Laps", 3);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    DestroyImmediate(made);
}

} // namespace
