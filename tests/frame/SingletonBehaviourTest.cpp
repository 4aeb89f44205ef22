// Singleton behaviours (found or created, duplicates destroyed), the routine runner and the sound sources.
#include <gtest/gtest.h>

#include "frame/CoDelegator.h"
#include "frame/FrameComponents.h"
#include "frame/SingletonBehaviour.h"
#include "frame/SoundMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {

// awakeCalls belongs to one object, while startsOfAll is shared, so starts can be counted even
// after a duplicate has been destroyed and can no longer be read.
struct Probe : SingletonBehaviour<Probe> {
    int awakeCalls = 0;
    static inline int startsOfAll = 0;
    void OnAwake() override { ++awakeCalls; }
    void Start() override { ++startsOfAll; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Instance().Reset(); }
    // The singletons are forgotten before the engine drops its objects, so no stored instance
    // outlives the object it sits on and leaks into the next test.
    void TearDown() override {
        Probe::ResetInstance();
        CoDelegator::ResetInstance();
        SoundMgr::ResetInstance();
        Engine::Instance().Reset();
    }
};

TEST_F(EngineTest, InstanceCreatesAnObjectNamedAfterTheType) {
    EXPECT_EQ(GameObject::Find("Probe"), nullptr);
    Probe& probe = Probe::Instance();
    ASSERT_NE(probe.GetGameObject(), nullptr);
    EXPECT_EQ(probe.GetGameObject()->Name(), "Probe");
    // The creation step has already run when Instance returns, without any engine frame.
    EXPECT_EQ(probe.awakeCalls, 1);
    EXPECT_EQ(&Probe::Instance(), &probe);
}

TEST_F(EngineTest, InstanceFindsALiveBehaviourAndDuplicatesDestroyThemselves) {
    GameObject* holder = GameObject::Create("Holder");
    Probe* first = holder->AddComponent<Probe>();
    Probe::ResetInstance(); // forget it: Instance must find it in the scene rather than make another
    EXPECT_EQ(&Probe::Instance(), first);
    EXPECT_EQ(GameObject::Find("Probe"), nullptr);

    // Capturing starts before the second Probe is attached, because the warning is written during
    // AddComponent.
    LogCapture logs;
    GameObject* other = GameObject::Create("Other");
    Probe* second = other->AddComponent<Probe>();
    EXPECT_TRUE(logs.Has(LogLevel::Warning, "has instance destory Probe"));
    // The duplicate can still be read here, since its destruction waits for the next engine step.
    EXPECT_EQ(second->awakeCalls, 0); // its own creation step never runs
    // Turns false once its object is destroyed, which a raw pointer could not show.
    ObjPtr<GameObject> otherPtr(other);
    Probe::startsOfAll = 0;
    Engine::Instance().Step(0.016f);
    EXPECT_FALSE(otherPtr);
    // No step has run before this one, so the first Probe starts in it too; a total of 1 therefore
    // leaves no start for the duplicate.
    EXPECT_EQ(Probe::startsOfAll, 1); // the duplicate never starts while it waits to be destroyed
    EXPECT_EQ(&Probe::Instance(), first);

    // Once the registered one is gone, Instance makes a fresh one.
    Destroy(holder);
    // Destroy takes effect during a step; from here on, first must not be used.
    Engine::Instance().Step(0.016f);
    EXPECT_NE(Probe::Instance().GetGameObject(), nullptr);
    EXPECT_EQ(Probe::Instance().GetGameObject()->Name(), "Probe");
}

// Counts before it waits, so the number of ticks is one for the start plus one for each later
// resume. The counter is held by reference and must outlive the routine.
Routine Count(int& ticks, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(EngineTest, CoDelegatorRunsAndStopsRoutinesByHandleAndByName) {
    int a = 0;
    int b = 0;
    int c = 0;
    const RoutineHandle ha = CoDelegator::StartRoutine(Count(a, 100));
    CoDelegator::StartRoutine(Count(b, 100), "blink");
    CoDelegator::StartRoutine(Count(c, 3), "short");
    EXPECT_EQ(a, 1); // runs at once up to its first wait
    // c reaches 3 after two steps and its routine then ends by itself, while the two routines of
    // 100 are still going.
    for (int i = 0; i < 5; ++i)
        Engine::Instance().Step(0.016f);
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(CoDelegator::IsRunning(ha));
    EXPECT_TRUE(CoDelegator::StopRoutine(ha));
    // Stopping by name returns how many routines were stopped, whereas stopping by handle returns
    // whether one was.
    EXPECT_EQ(CoDelegator::StopRoutine("blink"), 1);
    // Snapshots taken after stopping; one more frame must leave both counters as they are.
    const int aStopped = a;
    const int bStopped = b;
    Engine::Instance().Step(0.016f);
    EXPECT_EQ(a, aStopped);
    EXPECT_EQ(b, bStopped);
    // A handle that has already been stopped is reported as false, not as an error.
    EXPECT_FALSE(CoDelegator::StopRoutine(ha));
    EXPECT_EQ(GameObject::Find("CoDelegator")->GetComponent<RoutineRunner>(),
              CoDelegator::Instance().Runner());
}

TEST_F(EngineTest, SoundMgrMakesItsTwoSourcesBeforeTheFirstFrame) {
    SoundMgr& sound = SoundMgr::Instance();
    // Asking for the instance does not make the sources yet; the first engine step does.
    EXPECT_EQ(sound.MusicSource(), nullptr);
    Engine::Instance().Step(0.016f);
    Transform* root = sound.GetTransform();
    ASSERT_EQ(root->ChildCount(), 2);
    // Guards the lookup so that a missing child shows up as a failed check below and not as a
    // crash here.
    GameObject* music = root->Find("musicBg") != nullptr ? root->Find("musicBg")->GetGameObject() : nullptr;
    GameObject* effects = root->Find("soundGo") != nullptr ? root->Find("soundGo")->GetGameObject() : nullptr;
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(music->GetComponent<AudioSource>()->Loop());
    EXPECT_FALSE(effects->GetComponent<AudioSource>()->Loop());
    EXPECT_EQ(sound.SoundSource(), effects->GetComponent<AudioSource>());
}

TEST_F(EngineTest, FrameBehavioursAreKnownByTheirTypeNames) {
    RegisterFrameComponents();
    for (const char* name : {"Launch", "CoDelegator", "SoundMgr", "AudioSource", "CrashCallBack"}) {
        EXPECT_TRUE(ComponentRegistry::IsRegistered(name)) << name;
    }
    // The cast checks the real type behind the name; the created component is a temporary that
    // goes at the end of this statement.
    EXPECT_NE(dynamic_cast<SoundMgr*>(ComponentRegistry::Create("SoundMgr").get()), nullptr);
    for (const char* name : {"Launch", "CoDelegator", "SoundMgr", "AudioSource", "CrashCallBack"}) {
        // The registry is shared by the whole program, so the names are taken out again for the
        // tests that follow.
        ComponentRegistry::Unregister(name);
    }
}

} // namespace
