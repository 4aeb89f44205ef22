// Every motion component type by its registered name in a template, with its fields and references.
#include <gtest/gtest.h>

#include "MotionFixture.h"
#include "platform/anim/CameraBrain.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PathCreator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/DisProxy.h"
#include "presentation/FillAmountProxy.h"
#include "presentation/PathProxy.h"
#include "presentation/RotateProxy.h"
#include "presentation/ScaleProxy.h"

namespace {

// Builds one object tree from a JSON template that holds the motion components and reads their
// fields back from the live objects. The literal is used twice: parsed alone, so that a failure
// shows its error text, then registered under a path that Instantiate can resolve. References
// written as relative paths, such as "../Path", are checked by comparing pointers with what Find
// returns in the same tree. The finished tree is then instantiated itself, to see that the copy's
// references were moved over to the copied objects.
constexpr const char* kScenery = R"({
  "name": "Floor",
  "components": [
    {"type": "BoxCollider", "center": [0, 1, 0], "size": [4, 2, 1], "isTrigger": true},
    {"type": "DoorProxy"},
    {"type": "Animator", "states": [{"name": "Closed"}, {"name": "Open", "clip": "open", "duration": 0.5}],
     "transitions": [{"from": "Closed", "to": "Open", "bool": "isOpen"}, {"from": "Open", "to": "Closed", "bool": "isOpen", "value": false}]}
  ],
  "children": [
    {"name": "Path", "components": [{"type": "PathCreator", "points": [[0, 0, 0], [3, 0, 0], [3, 0, 3]], "closed": true, "curve": "catmullRom"}]},
    {"name": "Target", "components": [{"type": "PathProxy", "path": "../Path", "end": "reverse", "speed": 1.5},
                                      {"type": "TrailRenderer", "time": 0.4}]},
    {"name": "Level", "components": [{"type": "DisProxy", "disType": "dissolve"}, {"type": "ScaleProxy", "ScaleTime": 0.3, "targetScale": [2, 2, 2]}]},
    {"name": "Fan", "components": [{"type": "RotateProxy", "speed": [0, 45, 0]}]},
    {"name": "FX", "components": [{"type": "ParticleSystem", "count": 5, "loop": true, "playOnAwake": false, "color": "#FFCC00"}, {"type": "FXProxy"}]},
    {"name": "Bar", "components": [{"type": "FillAmountProxy", "value": 0.5, "perAddValue": 0.2}]},
    {"name": "Customer", "tag": "AI", "components": [{"type": "NavMeshAgent", "speed": 0.8, "stoppingDistance": 0.1}]},
    {"name": "Seat", "components": [{"type": "NavMeshObstacle", "size": [1, 1, 1]}]},
    {"name": "Camera", "components": [{"type": "CameraBrain", "defaultBlend": "easeIn", "blendTime": 0.5}]},
    {"name": "MainCam", "components": [{"type": "VirtualCamera", "priority": 12, "orthographicSize": 3, "nearClipPlane": -10, "lookAt": "../Fan"}]}
  ]
})";

// DoorProxy, Animator, TrailRenderer, FXProxy and NavMeshObstacle are covered by parsing and
// building alone; none of their fields is read back here.
TEST_F(MotionFixture, EveryMotionTypeLoadsFromATemplateWithItsFields) {
    auto parsed = TemplateLibrary::Parse(kScenery, "Prefab/Test/Scenery");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    TemplateLibrary::Instance().AddSource("Prefab/Test/Scenery", kScenery);
    GameObject* floor = Instantiate("Prefab/Test/Scenery");
    ASSERT_NE(floor, nullptr);
    Transform* t = floor->GetTransform();
    // The names given to Find must stay those of kScenery, since each result is dereferenced
    // straight away.
    auto* walker = t->Find("Target")->GetGameObject()->GetComponent<PathProxy>();
    // "../Path" climbs from Target to Floor and down to Path, and has to end at the PathCreator
    // component there, not merely at the node.
    EXPECT_EQ(walker->pathCreator.Get(), t->Find("Path")->GetGameObject()->GetComponent<PathCreator>());
    EXPECT_EQ(walker->end, EndOfPathInstruction::Reverse);
    EXPECT_FLOAT_EQ(walker->speed, 1.5f);
    EXPECT_TRUE(walker->pathCreator->Closed());
    EXPECT_EQ(t->Find("Level")->GetGameObject()->GetComponent<DisProxy>()->disType, DisType::dissolve);
    EXPECT_EQ(t->Find("Level")->GetGameObject()->GetComponent<ScaleProxy>()->targetScale, (Vector3{2, 2, 2}));
    EXPECT_EQ(t->Find("Fan")->GetGameObject()->GetComponent<RotateProxy>()->speed, (Vector3{0, 45, 0}));
    EXPECT_FLOAT_EQ(t->Find("Bar")->GetGameObject()->GetComponent<FillAmountProxy>()->perAddValue, 0.2f);
    EXPECT_FLOAT_EQ(t->Find("Customer")->GetGameObject()->GetComponent<NavMeshAgent>()->Speed(), 0.8f);
    EXPECT_EQ(t->Find("Camera")->GetGameObject()->GetComponent<CameraBrain>()->DefaultBlend().style,
              CameraBlendStyle::EaseIn);
    auto* vcam = t->Find("MainCam")->GetGameObject()->GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->Priority(), 12);
    EXPECT_FLOAT_EQ(vcam->Lens().NearClipPlane, -10.0f);
    // Here the same kind of path yields a Transform: from MainCam up to Floor, then down to Fan.
    EXPECT_EQ(vcam->LookAt(), t->Find("Fan"));
    EXPECT_TRUE(floor->GetComponent<BoxCollider>()->IsTrigger());
    // The template sets "loop" to true as well, so this shows that playOnAwake false alone keeps
    // the system stopped after building.
    EXPECT_FALSE(t->Find("FX")->GetGameObject()->GetComponent<ParticleSystem>()->IsPlaying());

    // A copy's references point into the copy.
    GameObject* copy = Instantiate(floor);
    auto* copiedWalker = copy->GetTransform()->Find("Target")->GetGameObject()->GetComponent<PathProxy>();
    // The expected component is looked up inside the copy. A reference still held to the first
    // tree would carry equal field values, so only comparing pointers tells the two apart.
    EXPECT_EQ(copiedWalker->pathCreator.Get(),
              copy->GetTransform()->Find("Path")->GetGameObject()->GetComponent<PathCreator>());
}

} // namespace
