// Objects and transforms: hierarchy order, paths, world matrices, activation, destruction and copies.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

using Calls = std::vector<std::string>;

// The log outlives the engine reset in TearDown, which still calls OnDisable and OnDestroy.
class GameObjectTest : public EngineFixture {
protected:
    // Recorders write here through a pointer, and Take empties it. A bare Take in a test drops the
    // calls of the setup so that the next expectation starts clean.
    CallLog log;
};

TEST_F(GameObjectTest, ChildrenKeepOrderAndSiblingIndexMovesThem) {
    GameObject* root = GameObject::Create("Root");
    Transform* r = root->GetTransform();
    GameObject* a = GameObject::Create("A", r);
    GameObject* b = GameObject::Create("B", r);
    GameObject* c = GameObject::Create("C", r);
    // Joins the children's names in their current order, so one string comparison checks the whole
    // list.
    auto names = [r] {
        std::string s;
        for (Transform* t : r->Children())
            s += t->Name();
        return s;
    };
    EXPECT_EQ(names(), "ABC");
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    // An index past the end is clamped to the last place: C leaves the front and CAB becomes ABC
    // again.
    c->GetTransform()->SetSiblingIndex(99);
    EXPECT_EQ(names(), "ABC");
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 1);
    // Without a parent the object becomes a scene root and joins the end of the root list, behind
    // Root, which gives it index 1. Sibling moves work on that list as they do on children.
    a->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(names(), "BC");
    EXPECT_EQ(Scene::Active().RootCount(), 2);
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
    a->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(Scene::Active().Roots()[0], a->GetTransform());
}

TEST_F(GameObjectTest, FindFollowsSlashPaths) {
    GameObject* win = GameObject::Create("Win");
    GameObject* rootObj = GameObject::Create("Root", win->GetTransform());
    GameObject* bg = GameObject::Create("BG", rootObj->GetTransform());
    GameObject* close = GameObject::Create("btnClose", bg->GetTransform());
    // Switches off btnClose as well, although its own flag stays true. Transform::Find walks the
    // tree whatever the flags say, whereas GameObject::Find must miss both objects.
    bg->SetActive(false);
    Transform* w = win->GetTransform();
    struct Case {
        const char* path;
        const GameObject* expect;
    };
    // Paths are relative to Win and do not name it. An empty segment is skipped, so Root//BG still
    // reaches BG, but a wholly empty path finds nothing. The .. segment climbs one level: from BG
    // up to Root, then down into BG again.
    const Case cases[] = {{"Root/BG/btnClose", close},
                          {"Root/BG", bg},
                          {"Root/Missing", nullptr},
                          {"Root/BG/btnClose/x", nullptr},
                          {"Root/BG/../BG/btnClose", close},
                          {"", nullptr},
                          {"Root//BG", bg}};
    for (const Case& c : cases) {
        Transform* t = w->Find(c.path);
        EXPECT_EQ(t != nullptr ? t->GetGameObject() : nullptr, c.expect) << c.path;
    }
    // GameObject::Find sees only active objects.
    EXPECT_EQ(GameObject::Find("Win/Root"), rootObj);
    EXPECT_EQ(GameObject::Find("btnClose"), nullptr);
    EXPECT_EQ(GameObject::Find("Win/Root/BG/btnClose"), nullptr);
}

// Reads world values between the writes on purpose, so that a world matrix or inverse kept from an
// earlier read would show up as a wrong position after the parent moves.
TEST_F(GameObjectTest, WorldValuesFollowParentsAndCacheInvalidates) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->GetTransform());
    Transform* pt = p->GetTransform();
    Transform* ct = c->GetTransform();
    pt->SetLocalPosition({10, 0, 0});
    pt->SetLocalEulerAngles({0, 90, 0});
    pt->SetLocalScale({2, 2, 2});
    ct->SetLocalPosition({0, 0, 1});
    // Parent yaw 90 turns the child's +z into +x, scaled by 2.
    EXPECT_TRUE(Approximately(ct->Position(), {12, 0, 0}));
    EXPECT_TRUE(Approximately(ct->Forward(), Vector3::Right()));
    // Only the parent is touched here. The child's offset of (2, 0, 0) after scale and yaw is
    // unchanged, so its world position has to become (0, 5, 0) + (2, 0, 0).
    pt->SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(Approximately(ct->Position(), {2, 5, 0}));
    ct->SetPosition({0, 0, 0});
    EXPECT_TRUE(Approximately(ct->Position(), {0, 0, 0}));
    EXPECT_TRUE(Approximately(pt->InverseTransformPoint(ct->Position()), ct->LocalPosition()));
    // Placing by world position goes through the parent's inverse, kept until the parent moves again.
    pt->SetLocalPosition({0, -4, 7});
    ct->SetPosition({1, 1, 1});
    EXPECT_TRUE(Approximately(ct->Position(), {1, 1, 1}));
    // Reparenting with worldPositionStays keeps the world pose; without, keeps the local one.
    GameObject* other = GameObject::Create("O");
    other->GetTransform()->SetLocalPosition({-3, 0, 0});
    ct->SetLocalPosition({0, 0, 1});
    // The parent now stands at (0, -4, 7), so the child is at (2, -4, 7) in the world.
    Vector3 world = ct->Position();
    // Keeping the world position under a parent at (-3, 0, 0) rewrites the local one to (2, -4, 7)
    // - (-3, 0, 0) = (5, -4, 7). The next SetParent must carry exactly that local value over to
    // the other parent.
    ct->SetParent(other->GetTransform(), true);
    EXPECT_TRUE(Approximately(ct->Position(), world));
    ct->SetParent(pt, false);
    EXPECT_TRUE(Approximately(ct->LocalPosition(), world - Vector3{-3, 0, 0}));
}

// The refusal depends on the build: with NDEBUG the call logs an error and leaves the tree as it
// was, without it the process ends with the same message.
TEST_F(GameObjectTest, SetParentRefusesCycles) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
#ifdef NDEBUG
    LogCapture logs;
    a->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "SetParent: A cannot go under its own descendant B"));
#else
    // The call runs in a child process, so the abort does not take the test down with it. The text
    // is matched as a pattern anywhere in the output.
    EXPECT_DEATH(a->GetTransform()->SetParent(b->GetTransform()), "own descendant");
#endif
}

TEST_F(GameObjectTest, LifecycleOrderAcrossFrames) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable at once; Start before the first Update.
    EXPECT_EQ(log.Take(), (Calls{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(log.Take(), (Calls{"a:Start", "a:Update", "a:LateUpdate"}));
    go->SetActive(false);
    Step();
    EXPECT_EQ(log.Take(), (Calls{"a:OnDisable"}));
    // Start belongs to the first active frame only, so waking the object again brings OnEnable and
    // the updates but no second Start.
    go->SetActive(true);
    Step();
    EXPECT_EQ(log.Take(), (Calls{"a:OnEnable", "a:Update", "a:LateUpdate"}));
    Destroy(go);
    EXPECT_EQ(log.Take(), Calls{});
    Step();
    // The object still runs the frame it was destroyed in.
    EXPECT_EQ(log.Take(), (Calls{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectsWaitForAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* rec = child->AddComponent<Recorder>(&log, "c");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    EXPECT_EQ(log.Take(), Calls{});
    // Disabled while still asleep, so that activating the parent separates the two calls: Awake
    // depends on the object being active, OnEnable on the behaviour being enabled too.
    rec->SetEnabled(false);
    parent->SetActive(true);
    // Awake runs even for a disabled behaviour; OnEnable waits for it to be enabled.
    EXPECT_EQ(log.Take(), (Calls{"c:Awake"}));
    rec->SetEnabled(true);
    EXPECT_EQ(log.Take(), (Calls{"c:OnEnable"}));
    Step();
    EXPECT_EQ(log.Take(), (Calls{"c:Start", "c:Update", "c:LateUpdate"}));
    // A never-awoken behaviour gets no OnDestroy.
    GameObject* sleeper = GameObject::Create("S", nullptr);
    // Switched off before the recorder is added, so Awake never comes for it. Since s logs nothing
    // at all, only c's ordinary frame appears below.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(&log, "s");
    Destroy(sleeper);
    Step();
    EXPECT_EQ(log.Take(), (Calls{"c:Update", "c:LateUpdate"}));
}

TEST_F(GameObjectTest, DeactivatingAParentReachesEveryActiveDescendant) {
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", p->GetTransform());
    GameObject* b = GameObject::Create("B", a->GetTransform());
    p->AddComponent<Recorder>(&log, "p");
    a->AddComponent<Recorder>(&log, "a");
    b->AddComponent<Recorder>(&log, "b");
    log.Take();
    b->SetActive(false);
    EXPECT_EQ(log.Take(), (Calls{"b:OnDisable"}));
    // The parent hears it before the child. b is missing from the list because it was already off,
    // and OnDisable is called only on a change of the effective state.
    p->SetActive(false);
    EXPECT_EQ(log.Take(), (Calls{"p:OnDisable", "a:OnDisable"}));
    EXPECT_FALSE(a->ActiveInHierarchy());
    p->SetActive(true);
    // b stays off: its own flag is still false.
    EXPECT_EQ(log.Take(), (Calls{"p:OnEnable", "a:OnEnable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Moving an active object under an inactive parent disables it.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // a's own flag stays true; the inactive parent alone turns it off. b, beneath it, was off
    // already and stays quiet.
    a->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(log.Take(), (Calls{"a:OnDisable"}));
}

// Destruction waits for the end of the frame and then goes through the tree in two rounds:
// OnDisable for parent and child, then OnDestroy for both. During the first round the whole tree
// therefore still exists.
TEST_F(GameObjectTest, DestroyIsDeferredAndTakesChildren) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->GetTransform());
    p->AddComponent<Recorder>(&log, "p");
    c->AddComponent<Recorder>(&log, "c");
    // These references do not keep their targets alive; they turn empty once the objects are gone,
    // which the raw pointers cannot show.
    ObjPtr<GameObject> pRef(p);
    ObjPtr<GameObject> cRef(c);
    ObjPtr<Recorder> recRef(c->GetComponent<Recorder>());
    Step();
    log.Take();
    Destroy(p);
    // A second request for the same object must change nothing: OnDestroy appears once for p in
    // the log below.
    Destroy(p);
    EXPECT_TRUE(pRef);
    EXPECT_TRUE(p->IsDestroyPending());
    Engine::Instance().Step(0.016f);
    EXPECT_EQ(log.Take(), (Calls{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                                 "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(pRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_EQ(Scene::Active().ObjectCount(), 0u);
    EXPECT_EQ(Engine::Instance().BehaviourCount(), 0u);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("Go");
    ObjPtr<GameObject> ref(go);
    Destroy(go, 1.0f);
    // Nine steps make 0.9 seconds, short of the delay, and two more make 1.1. Checking after
    // exactly ten would depend on how the sum of 0.1f rounds against 1.0f.
    Step(9, 0.1f);
    EXPECT_TRUE(ref);
    Step(2, 0.1f);
    EXPECT_FALSE(ref);
    // Destroyed earlier by other means: the delayed one finds nothing to do.
    GameObject* early = GameObject::Create("Early");
    Destroy(early, 0.5f);
    // The request from the line before is still waiting. It comes due during the next ten steps
    // and must notice that its object no longer exists.
    DestroyImmediate(early);
    Step(10, 0.1f);
    EXPECT_EQ(Scene::Active().ObjectCount(), 0u);
}

TEST_F(GameObjectTest, DestroyOfAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("Go");
    auto* rec = go->AddComponent<Recorder>(&log, "r");
    log.Take();
    // Like an object, a component goes at the end of the frame: until then GetComponent finds it,
    // and it even gets its Start and both updates.
    Destroy(rec);
    EXPECT_EQ(go->GetComponent<Recorder>(), rec);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.Take(), (Calls{"r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    LogCapture logs;
    // An object always needs a transform, so this request is refused with an error that points to
    // destroying the object instead.
    Destroy(go->GetTransform());
    EXPECT_TRUE(logs.Has(LogLevel::Error,
                         "Destroy: the transform of Go cannot be removed; destroy the object instead"));
}

// GetComponent remembers its answers: each change of the components must show in the next one.
TEST_F(GameObjectTest, ComponentLookupsFollowAddsRemovalsAndANewTransform) {
    GameObject* go = GameObject::Create("Go");
    // Both misses are asked for before anything is added, so that a remembered null would be
    // caught by the lookups after the add.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);
    auto* first = go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "a miss remembered before the add";
    EXPECT_EQ(go->GetComponent<Behaviour>(), first) << "asked for as its base";
    auto* second = go->AddComponent<Recorder>(&log, "b");
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "the first one still answers";
    // The removal takes effect in the next Step. After it, the remembered answer must pass to the
    // second recorder, also for the lookup by base class.
    Destroy(first);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    EXPECT_EQ(go->GetComponent<Behaviour>(), second);
    Transform* plain = go->GetComponent<Transform>();
    EXPECT_EQ(plain, go->GetTransform());
    // A new transform takes the place of the existing one, so plain no longer points to a live
    // component; from here on it may only be compared, not followed.
    go->AddComponent<Transform>();
    EXPECT_EQ(go->GetComponent<Transform>(), go->GetTransform());
    EXPECT_NE(go->GetComponent<Transform>(), plain) << "the replaced transform is gone";
}

#ifndef NDEBUG
// Get on a dead reference quietly answers null, while the arrow operator ends the process. That
// check is expected only in builds without NDEBUG, hence the guard around the test.
TEST_F(GameObjectTest, DanglingObjPtrAssertsInDebug) {
    GameObject* go = GameObject::Create("Go");
    ObjPtr<GameObject> ref(go);
    DestroyImmediate(go);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_DEATH((void)ref->Name(), "destroyed");
}
#endif

TEST_F(GameObjectTest, SlotReuseDoesNotRevivePointers) {
    GameObject* a = GameObject::Create("A");
    ObjPtr<GameObject> ref(a);
    DestroyImmediate(a);
    // The next object likely lands in the same slot: the generation tells them apart.
    GameObject* b = GameObject::Create("B");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjPtr<GameObject>(b));
}

// Holds the three kinds of reference a copied component may carry: a raw object pointer, an ObjPtr
// and a pointer to another component. Copying needs both overrides: Clone duplicates the fields,
// and RemapReferences then redirects those that point into the copied tree.
class Linker : public Behaviour {
public:
    GameObject* other = nullptr;
    ObjPtr<Transform> otherTransform;
    Linker* peer = nullptr;
    int value = 0;
    // The copy constructor takes the pointers over as they are, so until they are remapped the
    // clone still refers to the original's objects.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Linker>(*this); }
    // A reference field added to this class needs its own line here, or copies would go on
    // pointing at the original tree.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(other);
        map.Remap(otherTransform);
        map.Remap(peer);
    }
};

TEST_F(GameObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* prefab = GameObject::Create("Prefab");
    prefab->SetTag("Player");
    prefab->SetLayer(5);
    GameObject* child = GameObject::Create("Child", prefab->GetTransform());
    GameObject* hidden = GameObject::Create("Hidden", prefab->GetTransform());
    hidden->SetActive(false);
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* rootLink = prefab->AddComponent<Linker>();
    auto* childLink = child->AddComponent<Linker>();
    rootLink->other = child;
    rootLink->otherTransform = ObjPtr<Transform>(child->GetTransform());
    rootLink->peer = childLink;
    rootLink->value = 7;
    childLink->other = outside;
    // The two links point at each other, so whichever is copied first refers to one that has no
    // copy yet. Remapping can therefore only happen after the whole tree has been cloned.
    childLink->peer = rootLink;

    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Prefab(Clone)");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 5);
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 2);
    Transform* copyChild = copy->GetTransform()->Find("Child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(copyChild->LocalPosition(), (Vector3{1, 2, 3}));
    // The copy keeps the child's own inactive flag, and Find reaches the child all the same.
    EXPECT_FALSE(copy->GetTransform()->Find("Hidden")->GetGameObject()->ActiveSelf());
    auto* copyRootLink = copy->GetComponent<Linker>();
    auto* copyChildLink = copyChild->GetGameObject()->GetComponent<Linker>();
    EXPECT_EQ(copyRootLink->value, 7);
    EXPECT_EQ(copyRootLink->other, copyChild->GetGameObject());
    EXPECT_EQ(copyRootLink->otherTransform.Get(), copyChild);
    EXPECT_EQ(copyRootLink->peer, copyChildLink);
    EXPECT_EQ(copyChildLink->peer, copyRootLink);
    // A reference to something outside the copied tree stays as it was.
    EXPECT_EQ(copyChildLink->other, outside);
}

TEST_F(GameObjectTest, InstantiateWakesTheCopyOnlyOnceItIsWhole) {
    GameObject* prefab = GameObject::Create("Prefab");
    GameObject* child = GameObject::Create("Child", prefab->GetTransform());
    prefab->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    log.Take();
    // The cloned recorders keep the log pointer and the label, so the copy reports under the same
    // names as the prefab. The earlier Take removed the prefab's own calls.
    GameObject* copy = Instantiate(prefab);
    EXPECT_EQ(log.Take(), (Calls{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    // A copy of an inactive object stays asleep.
    prefab->SetActive(false);
    log.Take();
    Instantiate(prefab);
    EXPECT_EQ(log.Take(), Calls{});
    (void)copy;
}

TEST_F(GameObjectTest, InstantiateLeavesOutComponentsThatCannotBeCopied) {
    // Has no Clone of its own, unlike the other behaviours copied here. The object is still
    // instantiated, and the component is left out with a single error.
    class Plain : public Behaviour {};
    GameObject* prefab = GameObject::Create("Prefab");
    prefab->AddComponent<Plain>();
    LogCapture logs;
    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Error, "on Prefab cannot be copied and is left out"));
}

TEST_F(GameObjectTest, FindObjectOfTypeSkipsInactiveObjects) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), ra);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, so the recorder that the scene-wide search skips is
    // still found here.
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(GameObjectTest, SceneReloadKeepsOnlyPersistentRoots) {
    GameObject* keep = GameObject::Create("Launch");
    GameObject* keepChild = GameObject::Create("Child", keep->GetTransform());
    GameObject* lose = GameObject::Create("World");
    lose->AddComponent<Recorder>(&log, "w");
    DontDestroyOnLoad(keep);
    {
        LogCapture logs;
        // Only a root can be kept, so this call just warns. The child survives the reload anyway
        // because it hangs under the kept root.
        DontDestroyOnLoad(keepChild);
        EXPECT_TRUE(logs.Has(LogLevel::Warning, "DontDestroyOnLoad only works for root objects: Child"));
    }
    log.Take();
    // The reload removes objects the way Destroy does: World still runs the coming frame, its
    // Start included, and is taken down at the end of it.
    Scene::Active().Reload();
    Step();
    EXPECT_EQ(Scene::Active().RootCount(), 1);
    EXPECT_EQ(Scene::Active().Roots()[0], keep->GetTransform());
    EXPECT_EQ(keep->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(log.Take(), (Calls{"w:Start", "w:Update", "w:LateUpdate", "w:OnDisable", "w:OnDestroy"}));
}

TEST_F(GameObjectTest, ApplicationCallbacksReachActiveBehaviours) {
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    GameObject::Create("C")->AddComponent<Recorder>(&log, "c")->SetEnabled(false);
    GameObject* off = GameObject::Create("B");
    off->AddComponent<Recorder>(&log, "b");
    off->SetActive(false);
    log.Take();
    // These calls go out at once, without a Step, and reach the behaviours in the order they were
    // created.
    Engine::Instance().SendFocus(false);
    Engine::Instance().SendPause(true);
    Engine::Instance().SendPause(false);
    Engine::Instance().SendQuit();
    // A disabled behaviour on an active object hears them too; one on an inactive object does not.
    EXPECT_EQ(log.Take(), (Calls{"a:Focus0", "c:Focus0", "a:Pause1", "c:Pause1", "a:Pause0", "c:Pause0",
                                 "a:Quit", "c:Quit"}));
}

// Stands for a transform type with data of its own. Without the Clone override a copy could not
// come out as the derived type.
class RectLike : public Transform {
public:
    Vector2 size{100, 50};
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectLike>(*this); }
};

TEST_F(GameObjectTest, ADerivedTransformReplacesTheOldOneInPlace) {
    GameObject* parent = GameObject::Create("P");
    GameObject* go = GameObject::Create("Go", parent->GetTransform());
    GameObject* kid = GameObject::Create("Kid", go->GetTransform());
    go->GetTransform()->SetLocalPosition({1, 1, 1});
    // Replacing the transform must carry over the parent, the place among the siblings, the
    // children and the local position, and the kid's parent link has to be turned to the new one.
    // Pointers to the old transform are stale after this line, so the test asks for them anew.
    auto* rect = go->AddComponent<RectLike>();
    EXPECT_EQ(go->GetTransform(), rect);
    EXPECT_EQ(rect->Parent(), parent->GetTransform());
    EXPECT_EQ(parent->GetTransform()->GetChild(0), rect);
    EXPECT_EQ(kid->GetTransform()->Parent(), rect);
    EXPECT_EQ(rect->LocalPosition(), (Vector3{1, 1, 1}));
    // Copies keep the derived type.
    GameObject* copy = Instantiate(go);
    EXPECT_NE(dynamic_cast<RectLike*>(copy->GetTransform()), nullptr);
    GameObject* ui = GameObject::CreateWith<RectLike>("Ui");
    EXPECT_NE(dynamic_cast<RectLike*>(ui->GetTransform()), nullptr);
}

TEST_F(GameObjectTest, ResetCallsOnDestroyAndLeavesNothingBehind) {
    GameObject* keep = GameObject::Create("Keep");
    DontDestroyOnLoad(keep);
    keep->AddComponent<Recorder>(&log, "k");
    log.Take();
    std::size_t before = Object::LiveCount();
    EXPECT_GE(before, 2u);
    // Reset takes down persistent objects too, and does so at once, with no Step needed for
    // OnDisable and OnDestroy. The live count of 0 shows that no object or component is left over.
    Engine::Instance().Reset();
    EXPECT_EQ(log.Take(), (Calls{"k:OnDisable", "k:OnDestroy"}));
    EXPECT_EQ(Object::LiveCount(), 0u);
}
