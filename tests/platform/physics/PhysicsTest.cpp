// Physics: ray casts against oriented boxes, masks and triggers; trigger enter and exit once each on both
// sides.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

namespace {

// Places box colliders in an otherwise simple scene and asks the physics code about them in two
// ways: by casting rays at them, and by moving them into each other and stepping the engine. Ray
// casts are queried straight after the boxes are set up, without a step. Trigger contacts are read
// from the logs that a listener on either object fills, so the order and number of calls can be
// compared as plain lists of text.
BoxCollider* MakeBox(const char* name, Vector3 pos, Vector3 euler = {}, Vector3 size = Vector3::One(),
                     bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(pos);
    go->GetTransform()->SetEulerAngles(euler);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

using RaycastTest = EngineFixture;

TEST_F(RaycastTest, TurnedBoxesAreHitWhereTheyReallyAre) {
    MakeBox("Diamond", {0, 0, 0}, {0, 45, 0});
    // Half the diagonal of a unit square, about 0.707: how far the turned box reaches along x and
    // z.
    const float h = std::sqrt(0.5f);
    struct Case {
        Vector3 origin;
        Vector3 dir;
        bool hits;
        float distance;
    };
    // At z = 0.6 the diamond is still 0.107 wide on either side of x = 0, so the ray travels
    // 1.893; at z = 0.75 it passes the corner at 0.707. A ray starting inside the box hits at
    // distance 0, and one from y = 5 meets the top face at 0.5 after 4.5.
    const Case cases[] = {
        {{-2, 0, 0}, {1, 0, 0}, true, 2.0f - h},
        // Outside the unturned box but inside the diamond's reach, and beyond it.
        {{-2, 0, 0.6f}, {1, 0, 0}, true, 2.0f - (h - 0.6f)},
        {{-2, 0, 0.75f}, {1, 0, 0}, false, 0.0f},
        {{-2, 0, 0}, {-1, 0, 0}, false, 0.0f},
        {{0, 0, 0}, {0, 1, 0}, true, 0.0f},
        {{0, 5, 0}, {0, -1, 0}, true, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.z + c.dir.x);
        auto hit = Physics::Raycast(Ray(c.origin, c.dir));
        // This has to be an ASSERT: a miss where a hit is expected ends the test before the empty
        // result is read.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_TRUE(Approximately(hit->point, c.origin + c.dir * c.distance));
        EXPECT_EQ(hit->GetTransform()->GetGameObject()->Name(), "Diamond");
    }
}

TEST_F(RaycastTest, NearestHitWithinReachOnTheMaskedLayers) {
    // The near box starts at z = 1.5 and the far one, twice as large, at z = 4, so a reach of 1
    // meets neither.
    BoxCollider* near = MakeBox("Near", {0, 0, 2});
    BoxCollider* far = MakeBox("Far", {0, 0, 5}, {}, {2, 2, 2});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Physics::Raycast(ray)->collider, near);
    EXPECT_FALSE(Physics::Raycast(ray, 1.0f)) << "beyond the reach";

    near->GetGameObject()->SetLayer(8);
    // The inverted mask clears bit 8 and keeps the other layers, which lets the ray pass the near
    // box and go on to the far one.
    EXPECT_EQ(Physics::Raycast(ray, Physics::Infinity, ~(1u << 8))->collider, far);
    EXPECT_EQ(Physics::Raycast(ray, Physics::Infinity, 1u << 8)->collider, near);
    near->GetGameObject()->SetLayer(2);
    EXPECT_EQ(Physics::Raycast(ray)->collider, far) << "\"Ignore Raycast\" is out of the default mask";

    // Back on layer 0, so that the trigger flag alone decides the next two casts: triggers are hit
    // by default and skipped with Ignore.
    near->GetGameObject()->SetLayer(0);
    near->SetIsTrigger(true);
    EXPECT_EQ(Physics::Raycast(ray)->collider, near);
    EXPECT_EQ(Physics::Raycast(ray, Physics::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore)
                  ->collider,
              far);

    // The boxes are taken away in two different ways, one through its object and one through its
    // component; either has to be enough.
    far->GetGameObject()->SetActive(false);
    near->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray)) << "hidden objects and switched-off colliders are not there";
}

TEST_F(RaycastTest, ScaledParentsScaleTheBox) {
    GameObject* parent = GameObject::Create("Floor");
    parent->GetTransform()->SetLocalScale({4, 1, 1});
    BoxCollider* box = MakeBox("Wide", {0, 0, 0});
    // With false the box keeps its local values and takes on the parent's scale. It then spans x
    // from -2 to 2, and a ray from -5 travels 3; at its own size it would travel 4.5.
    box->GetTransform()->SetParent(parent->GetTransform(), false);
    EXPECT_NEAR(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}))->distance, 3.0f, 1e-4f);
}

// Notes the tag of the other object in order of arrival. The tag is read during the call, so tests
// may set it after adding the component.
struct Watcher : Behaviour, TriggerListener {
    std::vector<std::string> log;
    void OnTriggerEnter(Collider* other) override { log.push_back("enter " + other->GetGameObject()->Tag()); }
    void OnTriggerExit(Collider* other) override { log.push_back("exit " + other->GetGameObject()->Tag()); }
};

class TriggerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The door reaches from -1 to 1 and the man stands at x = 5, so no contact exists until a
        // test moves him.
        door = MakeBox("Door", {0, 0, 0}, {}, {2, 2, 2}, true);
        doorWatch = door->GetGameObject()->AddComponent<Watcher>();
        door->GetGameObject()->SetTag("Door");
        man = MakeBox("Man", {5, 0, 0}, {}, {0.5f, 1, 0.5f});
        man->GetGameObject()->SetTag("AI");
        manWatch = man->GetGameObject()->AddComponent<Watcher>();
    }
    BoxCollider* door = nullptr;
    BoxCollider* man = nullptr;
    Watcher* doorWatch = nullptr;
    Watcher* manWatch = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOnceEachOnBothSides) {
    Step(2);
    EXPECT_TRUE(doorWatch->log.empty());
    man->GetTransform()->SetPosition({0.5f, 0, 0});
    // Several steps inside the door must still give one enter, not one per step.
    Step(5);
    EXPECT_EQ(doorWatch->log, std::vector<std::string>{"enter AI"});
    EXPECT_EQ(manWatch->log, std::vector<std::string>{"enter Door"});
    man->GetTransform()->SetPosition({5, 0, 0});
    Step(5);
    EXPECT_EQ(doorWatch->log, (std::vector<std::string>{"enter AI", "exit AI"}));
    EXPECT_EQ(manWatch->log, (std::vector<std::string>{"enter Door", "exit Door"}));
    EXPECT_EQ(Physics::ContactCount(), 0u);
}

TEST_F(TriggerTest, HidingOrDestroyingOneSideEndsTheContactAtOnce) {
    man->GetTransform()->SetPosition({0, 0, 0});
    Step();
    ASSERT_EQ(doorWatch->log.size(), 1u);
    man->GetGameObject()->SetActive(false);
    // Checked without a step in between: the exit is delivered from within SetActive.
    EXPECT_EQ(doorWatch->log.back(), "exit AI");
    Step(3);
    EXPECT_EQ(doorWatch->log.size(), 2u);
    man->GetGameObject()->SetActive(true);
    // Unlike the exit, the new enter is looked for after a step has run.
    Step();
    EXPECT_EQ(doorWatch->log.back(), "enter AI") << "back in when shown again";
    Destroy(man->GetGameObject());
    Step(2);
    EXPECT_EQ(doorWatch->log, (std::vector<std::string>{"enter AI", "exit AI", "enter AI", "exit AI"}));
}

TEST_F(TriggerTest, PlainCollidersDoNotTouchEachOther) {
    // Switched before the first step, so the two boxes overlap without either being a trigger.
    door->SetIsTrigger(false);
    man->GetTransform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(doorWatch->log.empty());
    EXPECT_TRUE(manWatch->log.empty());
}

} // namespace
