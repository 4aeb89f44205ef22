// The two pools: names, holders, the order idle instances come back in, and what an unknown name does.
#include <gtest/gtest.h>

#include "MotionFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"

namespace {

// Checks the two object pools through the names, parents and active state of the instances they
// hand out. SetUp registers the templates under the paths that a folder and a name lead to,
// "Prefab/Money/Money" for ("Money", "Money"), and then initialises InstantiateMgr. That pool
// hands out hidden instances under its own root, while ObjectPool hands out active ones, under a
// parent if one is given.
class PoolTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        // The position is deliberately not zero, so that a test can tell a placed instance from
        // one left where the template put it.
        TemplateLibrary::Instance().AddSource("Prefab/Money/Money",
                                              R"({"name": "Money", "transform": {"position": [1, 2, 3]}})");
        TemplateLibrary::Instance().AddSource("Prefab/Particle/CusCoinCount", R"({"name": "CusCoinCount"})");
        InstantiateMgr::Instance().Init();
    }
};

TEST_F(PoolTest, InstancesComeBackInTheOrderTheyWereReturned) {
    InstantiateMgr& pool = InstantiateMgr::Instance();
    GameObject* a = pool.GetFromObjectPool("Money", "Money");
    GameObject* b = pool.GetFromObjectPool("Money", "Money");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b) << "nothing was returned in between, so a second instance is made";
    EXPECT_EQ(a->Name(), "Money(Clone)");
    EXPECT_FALSE(a->ActiveSelf()) << "handed out hidden: the caller places and shows it";
    EXPECT_EQ(a->GetTransform()->Parent(), pool.poolTF());
    EXPECT_EQ(pool.poolTF()->GetGameObject()->Name(), "ObjectPool");

    a->SetActive(true);
    b->SetActive(true);
    // Detached first, so that finding b under the pool root later proves that RecoveryObject moved
    // it.
    b->GetTransform()->SetParent(nullptr);
    // b goes back before a although a was made first, so the order below can only be the order of
    // return: first in, first out.
    pool.RecoveryObject(b);
    pool.RecoveryObject(a);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform()->Parent(), pool.poolTF());
    EXPECT_EQ(pool.GetFromObjectPool("Money", "Money"), b);
    EXPECT_EQ(pool.GetFromObjectPool("Money", "Money"), a);
    EXPECT_EQ(pool.IdleCount("Money"), 0u);
}

TEST_F(PoolTest, RecoveringAnObjectWithoutAnIdleListLeavesItAlone) {
    GameObject* stray = GameObject::Create("Stray(Clone)");
    InstantiateMgr::Instance().RecoveryObject(stray);
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_EQ(stray->GetTransform()->Parent(), nullptr);
    // This name is shorter than the "(Clone)" suffix, so there is nothing to strip from it.
    GameObject* shortName = GameObject::Create("x");
    InstantiateMgr::Instance().RecoveryObject(shortName);
    EXPECT_TRUE(shortName->ActiveSelf());
}

TEST_F(PoolTest, GetObjectPlacesANewUnpooledInstance) {
    GameObject* go = InstantiateMgr::Instance().GetObject("Money", "Money", Vector3{4, 0, 0});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Money(Clone)");
    EXPECT_TRUE(Approximately(go->GetTransform()->Position(), {4, 0, 0}));
    EXPECT_TRUE(go->ActiveSelf());
    // Without a position argument the instance lands at the origin, not at the template's (1, 2,
    // 3).
    EXPECT_TRUE(Approximately(
        InstantiateMgr::Instance().GetObject("Money", "Money")->GetTransform()->Position(), {0, 0, 0}));
}

TEST_F(PoolTest, TheSecondPoolReusesByNameUnderTheGivenParent) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* parent = GameObject::Create("coinCount");
    GameObject* a = pool.Get("Particle", "CusCoinCount", parent->GetTransform(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "CusCoinCount(Clone)");
    EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(pool.GODic.size(), 1u);

    // Moved off the origin so that the reset by the next Get can be seen.
    a->GetTransform()->SetLocalPosition({1, 1, 1});
    EXPECT_EQ(pool.Recycle(a, true), a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    GameObject* again = pool.Get("Particle", "CusCoinCount", true);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_TRUE(Approximately(again->GetTransform()->LocalPosition(), {0, 0, 0})) << "isResetPos";

    // The only instance is in use again as a, so the pool has to make another.
    GameObject* fresh = pool.Get("Particle", "CusCoinCount", false);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(pool.GODic.size(), 1u) << "made from the cached template";
}

} // namespace
