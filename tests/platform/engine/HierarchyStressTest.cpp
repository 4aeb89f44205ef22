// A seeded random walk of hierarchy changes, checking after each step the invariants that caches and
// callbacks must keep: world matrices, active flags, parent links and enable/disable balance.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Counts OnEnable minus OnDisable: 1 exactly while the behaviour is active and enabled.
class Balance : public Behaviour {
public:
    // A repeated OnEnable would push this to 2 and a stray OnDisable to -1, so comparing it with
    // exactly 0 or 1 catches both.
    int enabledCount = 0;
    void OnEnable() override { ++enabledCount; }
    void OnDisable() override { --enabledCount; }
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Balance>(*this);
        // The copy constructor carries the source's count over, yet the clone has had no callbacks
        // of its own. Without the reset, a copy of an enabled behaviour would reach 2 on its first
        // OnEnable.
        copy->enabledCount = 0;
        return copy;
    }
};

// Works the world matrix out afresh by recursing up to the root, parent on the left, so a stale
// value from LocalToWorldMatrix shows up as a difference.
Matrix4x4 Expected(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    return t->Parent() != nullptr ? Expected(t->Parent()) * local : local;
}

} // namespace

class HierarchyStressTest : public EngineFixture {};

TEST_F(HierarchyStressTest, RandomChangesKeepEveryInvariant) {
    std::mt19937 rng(1234);
    std::vector<ObjPtr<GameObject>> objects;
    // Drops entries whose object is gone before drawing an index, and gives nullptr when none
    // remain, which is why the ops below test for null.
    auto pick = [&]() -> GameObject* {
        std::erase_if(objects, [](const ObjPtr<GameObject>& p) { return !p; });
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)].Get();
    };
    auto rnd = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int step = 0; step < 3000; ++step) {
        int op = std::uniform_int_distribution<int>(0, 9)(rng);
        GameObject* a = pick();
        GameObject* b = pick();
        switch (op) {
        case 0:
        case 1: {
            GameObject* go = GameObject::Create("N", (a != nullptr && op == 1) ? a->GetTransform() : nullptr);
            go->AddComponent<Balance>();
            objects.emplace_back(go);
            break;
        }
        case 2:
            // Hanging a under its own descendant would close a loop in the parent chain, and
            // Expected would then never reach a root.
            if (a != nullptr && b != nullptr && !b->GetTransform()->IsChildOf(a->GetTransform()))
                a->GetTransform()->SetParent(b->GetTransform(), rng() % 2 == 0);
            break;
        case 3:
            if (a != nullptr) a->SetActive(!a->ActiveSelf());
            break;
        case 4:
            // The component needs no null check: objects enter the list either with a Balance
            // added or as a clone of a listed object.
            if (a != nullptr) a->GetComponent<Balance>()->SetEnabled(!a->GetComponent<Balance>()->Enabled());
            break;
        case 5:
            if (a != nullptr) a->GetTransform()->SetLocalPosition({rnd(-5, 5), rnd(-5, 5), rnd(-5, 5)});
            break;
        case 6:
            if (a != nullptr) a->GetTransform()->SetLocalEulerAngles({rnd(0, 360), rnd(0, 360), rnd(0, 360)});
            break;
        case 7:
            if (a != nullptr) a->GetTransform()->SetLocalScale({rnd(0.5f, 2), rnd(0.5f, 2), rnd(0.5f, 2)});
            break;
        case 8:
            // Destroy and Instantiate can both hit a in one step, so this relies on Destroy
            // leaving the object usable until later.
            if (a != nullptr && rng() % 4 == 0) Destroy(a);
            if (a != nullptr && rng() % 8 == 0)
                objects.emplace_back(Instantiate(a, a->GetTransform()->Parent()));
            break;
        case 9:
            if (a != nullptr) a->GetTransform()->SetSiblingIndex(static_cast<int>(rng() % 4));
            Step();
            break;
        }
        // The checks run at steps 0, 25, 50 and so on up to 2975, so up to 25 changes pile up
        // between two rounds.
        if (step % 25 != 0) continue;
        std::erase_if(objects, [](const ObjPtr<GameObject>& p) { return !p; });
        for (const ObjPtr<GameObject>& ref : objects) {
            GameObject* go = ref.Get();
            Transform* t = go->GetTransform();
            GameObject* parent = go->ParentObject();
            ASSERT_EQ(go->ActiveInHierarchy(),
                      go->ActiveSelf() && (parent == nullptr || parent->ActiveInHierarchy()))
                << step;
            if (parent != nullptr) {
                auto siblings = parent->GetTransform()->Children();
                ASSERT_NE(std::find(siblings.begin(), siblings.end(), t), siblings.end()) << step;
            } else {
                ASSERT_GE(t->GetSiblingIndex(), 0) << step;
            }
            for (Transform* child : t->Children())
                ASSERT_EQ(child->Parent(), t) << step;
            const Matrix4x4 expect = Expected(t);
            const Matrix4x4& got = t->LocalToWorldMatrix();
            // The tolerance grows with the entry, 0.01 at 0 and about 1.01 at 100, because float
            // error builds up along a chain of rotations and scales.
            for (int i = 0; i < 16; ++i)
                ASSERT_NEAR(got.m[i], expect.m[i], 1e-2f * (1.0f + std::fabs(expect.m[i]))) << step;
            for (Balance* bal : go->GetComponents<Balance>()) {
                bool shouldBeOn = bal->Enabled() && go->ActiveInHierarchy();
                ASSERT_EQ(bal->enabledCount, shouldBeOn ? 1 : 0) << step;
            }
        }
    }
}
