// The shipped theatre set and the seat table agree: every seat row has its seat with the parts the seat
// views look up, the rich seats stand where seats 6 and 7 are, the pile can be tapped, everything the
// theatre shows is on its camera's layer, and every template the theatre and the world take from a pool
// exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "data/LocalAssetMgr.h"
#include "data/RefDataMgr.h"
#include "data/RefSeat.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

// The fixture points resources at the shipped assets, starts from an empty engine and loads the
// real tables, so each test compares built templates with the data the game uses. Build turns a
// pool path into a live object, At looks up one child's component, and OffLayer walks a whole
// tree. TearDown clears the engine, templates and table caches, which outlive a single test, and
// puts the old root back.
class TheatreSet : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before SetRoot replaces it, so that TearDown can restore whatever root was set
        // before this test.
        m_root = Resources::Root();
        Resources::SetRoot(REELSTACK_ASSET_DIR);
        Engine::Instance().Reset();
        RegisterAllComponentTypes();
        RefDataMgr::ClearAll();
        LogCapture quiet;
        // Reads the tables through Resources, so the root has to be set by now, and the caches
        // have just been cleared so that no row of an earlier test is left in them.
        RefDataMgr::Instance().InitBasic();
    }
    void TearDown() override {
        Engine::Instance().Reset();
        TemplateLibrary::Instance().Clear();
        RefDataMgr::ClearAll();
        Resources::SetRoot(m_root);
    }

    // A pooled template built the way the pools build it ("Prefab/" + group + "/" + name), with nothing
    // logged on the way.
    GameObject* Build(const std::string& path) {
        // Captures what loading and building log, so the loop below can turn each entry that is
        // not Info into a test failure.
        LogCapture logs;
        const ObjectTemplate* tmpl = LocalAssetMgr::Load_Template(path);
        if (tmpl == nullptr) {
            // A fatal ASSERT needs a function returning void, so a missing template is recorded
            // here and null is returned; callers stop on it with ASSERT_NE.
            ADD_FAILURE() << "no template Prefab/" << path;
            return nullptr;
        }
        GameObject* go = TemplateLibrary::Instance().Build(*tmpl).value;
        // A warning or error does not stop the test: the object is still returned, and the failure
        // names the path and the logged text.
        for (const LogEntry& e : logs.Entries())
            EXPECT_EQ(e.level, LogLevel::Info) << path << ": " << e.text;
        return go;
    }

    // Returns the path of each node under t, t included, whose layer differs. A parent is added
    // before its children, so the first entry is the first offender met going down. With a root
    // "Movie" and a child "Seat" off the layer, the result is "Movie/Seat".
    static std::vector<std::string> OffLayer(Transform* t, int layer, const std::string& path = {}) {
        std::vector<std::string> out;
        // An empty path marks the outermost call, whose name gets no leading slash.
        const std::string here =
            path.empty() ? t->GetGameObject()->Name() : path + "/" + t->GetGameObject()->Name();
        if (t->GetGameObject()->Layer() != layer) out.push_back(here);
        for (int i = 0; i < t->ChildCount(); ++i)
            for (std::string& p : OffLayer(t->GetChild(i), layer, here))
                out.push_back(std::move(p));
        return out;
    }

    // Finds the child at the path and returns its component of type C. A missing child or
    // component is recorded as a non-fatal failure and gives null, so one run reports every
    // missing part; a caller that uses the result must check it first.
    template <typename C> static C* At(Transform* base, const char* path) {
        Transform* t = base->Find(path);
        EXPECT_NE(t, nullptr) << "no child \"" << path << "\" under " << base->GetGameObject()->Name();
        if (t == nullptr) return nullptr;
        C* c = t->GetGameObject()->template GetComponent<C>();
        EXPECT_NE(c, nullptr) << "\"" << path << "\" under " << base->GetGameObject()->Name()
                              << " lacks its component";
        return c;
    }

    std::filesystem::path m_root;
};

TEST_F(TheatreSet, EverySeatRowHasItsSeatWithThePartsTheSeatViewsUse) {
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_FALSE(RefSeat::cacheMap.empty()) << "the seat table loaded";
    GameObject* movie = Build("Movie/Movie");
    ASSERT_NE(movie, nullptr);
    Transform* seats = movie->GetTransform()->Find("Seat");
    ASSERT_NE(seats, nullptr);
    // A seat child past the table would never show; a row past the children would have no seat.
    EXPECT_EQ(static_cast<std::size_t>(seats->ChildCount()), RefSeat::cacheMap.size());
    // Seat ids count from 1 and children from 0, so seat 6 is child 5. The ids are distinct map
    // keys, so together with the equal counts above, the range checks mean that they run from 1 to
    // the child count without a gap.
    for (const auto& [id, row] : RefSeat::cacheMap) {
        SCOPED_TRACE("seat " + std::to_string(id));
        ASSERT_GE(id, 1);
        // Fatal, because GetChild(id - 1) below needs an index that exists.
        ASSERT_LE(id, seats->ChildCount());
        Transform* s = seats->GetChild(id - 1);
        EXPECT_FALSE(s->GetGameObject()->ActiveSelf()) << "a seat shows only once it is bought or offered";
        // The path is relative to this one seat: "Seat" here is a child of the seat, not the
        // parent of all seats found above.
        At<NavMeshObstacle>(s, "Seat");
        Canvas* canvas = At<Canvas>(s, "Canvas");
        // At has already reported a missing canvas; the test only keeps from dereferencing null.
        if (canvas != nullptr) {
            EXPECT_EQ(canvas->GetRenderMode(), RenderMode::WorldSpace);
        }
        At<Button>(s, "Canvas/Unlock/btnUnlock");
        At<Button>(s, "Canvas/Unlock/btnAD");
        At<Text>(s, "Canvas/Unlock/progress bar/BG/Image/txtMoney");
        // These are plain marker nodes, so it is enough that they exist; no component is asked
        // for.
        for (const char* p : {"CustomerPos", "SeatPos", "CoinCount"})
            EXPECT_NE(s->Find(p), nullptr) << p;
        // The customer walks on the floor to CustomerPos and is only then moved onto the chair.
        if (Transform* c = s->Find("CustomerPos")) {
            EXPECT_NEAR(c->Position().y, movie->GetTransform()->Position().y, 1e-3);
        }
    }
}

TEST_F(TheatreSet, TheRichSeatsStandOverSeatsSixAndSeven) {
    GameObject* movie = Build("Movie/Movie");
    ASSERT_NE(movie, nullptr);
    Transform* rich = movie->GetTransform()->Find("RichSeat");
    Transform* seats = movie->GetTransform()->Find("Seat");
    ASSERT_NE(rich, nullptr);
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(rich->ChildCount(), 2);
    // The loop reads seat children 5 and 6, so at least seven are needed.
    ASSERT_GE(seats->ChildCount(), 7);
    for (int i = 0; i < rich->ChildCount(); ++i) {
        SCOPED_TRACE("rich seat " + std::to_string(i + 1));
        Transform* r = rich->GetChild(i);
        EXPECT_FALSE(r->GetGameObject()->ActiveSelf());
        At<NavMeshObstacle>(r, "SeatAd");
        for (const char* p : {"CustomerPos", "SeatPos", "CoinCount"})
            EXPECT_NE(r->Find(p), nullptr) << p;
        // Rich seat i stands over seat child 5 + i: the first over seat 6 (child 5), the second
        // over seat 7 (child 6).
        const Vector3 over = seats->GetChild(5 + i)->Position();
        EXPECT_LT((r->Position() - over).Magnitude(), 0.05f) << "stands where seat " << 6 + i << " gives way";
    }
}

TEST_F(TheatreSet, ThePileIsTappableThroughTheTheatreCameraAndItsTextsAreThere) {
    GameObject* movie = Build("Movie/Movie");
    ASSERT_NE(movie, nullptr);
    Transform* t = movie->GetTransform();
    // Moves the theatre before the pile's position is read, because the camera point further down
    // is a fixed point in the same space. Changing one without the other changes the angle of the
    // tested rays.
    t->SetPosition({3.467f, 0.919f, -3.62f});
    EXPECT_NE(t->Find("CustomerPos"), nullptr);
    At<Text>(t, "MoneyCanvas/Bg/txtMoney");
    EXPECT_NE(t->Find("MoneyCanvas/Bg/Finger_BG"), nullptr);
    Transform* pile = t->Find("Money");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetGameObject()->Tag(), "Money");
    EXPECT_GE(pile->ChildCount(), 10) << "enough pieces for a pile that grows for a while";
    // The pieces must start hidden. This is checked before the next loop switches them all on.
    for (int i = 0; i < pile->ChildCount(); ++i)
        EXPECT_FALSE(pile->GetChild(i)->GetGameObject()->ActiveSelf()) << "piece " << i;
    // The tap's ray from the theatre camera to the pile, even with every piece shown, finds the tagged
    // collider and nothing in front of it.
    for (int i = 0; i < pile->ChildCount(); ++i)
        pile->GetChild(i)->GetGameObject()->SetActive(true);
    const Vector3 eye{-0.04f, 5.38f, -6.25f};
    // The centre of the pile and two points up to 0.3 to either side, so that a tap a little off
    // the middle is covered too.
    for (const Vector3& off : {Vector3{0, 0, 0}, Vector3{0.3f, 0.15f, 0}, Vector3{-0.3f, 0, 0.1f}}) {
        const Vector3 aim = pile->Position() + off;
        // The direction is the vector from the camera to the aim point, scaled to length 1.
        const std::optional<RaycastHit> hit = Physics::Raycast(Ray{eye, (aim - eye).Normalized()});
        // Fatal, since the next line reads the hit, which does not exist when the ray meets
        // nothing.
        ASSERT_TRUE(hit.has_value());
        // The hit's own object must carry the tag. A collider on an untagged object in front of
        // the pile fails here even though the ray points at the pile.
        EXPECT_EQ(hit->collider->GetGameObject()->Tag(), "Money");
    }
}

TEST_F(TheatreSet, EverythingTheTheatreShowsIsOnTheMovieLayer) {
    const int movie = LayerMask::NameToLayer("Movie");
    // Without a valid layer index the comparisons below would say nothing about the layer.
    ASSERT_GE(movie, 0) << "the game names the layer";
    for (const char* path : {"Movie/Movie", "Char/Customer", "Char/RichMan", "Money/Money",
                             "Particle/CusCoinCount", "Particle/HitMoney"}) {
        GameObject* go = Build(path);
        ASSERT_NE(go, nullptr) << path;
        const std::vector<std::string> off = OffLayer(go->GetTransform(), movie);
        // The streamed message is evaluated only when the check fails, so off.front() is reached
        // only when the list has an entry.
        EXPECT_TRUE(off.empty()) << path << ": " << off.size() << " nodes off the layer, first "
                                 << off.front();
    }
    // The director's puff and the thrown bomb play in the world, which the world camera draws without it.
    for (const char* path : {"Particle/DisappearFx", "Particle/Bomb"}) {
        GameObject* go = Build(path);
        ASSERT_NE(go, nullptr) << path;
        // Only the root's layer is compared here, while the loop above looks at the whole tree.
        EXPECT_NE(go->Layer(), movie) << path;
    }
}

TEST_F(TheatreSet, TheCharactersAndPopupsCarryWhatTheSeatsDrive) {
    struct Case {
        const char* path;
        const char* animator; // child holding the animator, "" for the root
    };
    for (const Case& c : {Case{"Char/Customer", "role"}, Case{"Char/RichMan", ""}}) {
        SCOPED_TRACE(c.path);
        GameObject* go = Build(c.path);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<NavMeshAgent>(), nullptr) << "the agent is on the root";
        // An empty path has the terminator as its first character, so the root itself is taken;
        // otherwise the named child is looked up.
        Transform* at = *c.animator ? go->GetTransform()->Find(c.animator) : go->GetTransform();
        ASSERT_NE(at, nullptr);
        Animator* anim = at->GetGameObject()->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        // Copied into a string of its own, so that it can be compared after the animator has moved
        // on.
        const std::string walking(anim->CurrentStateName());
        anim->SetTrigger("Seat");
        // Half a second has to be enough to leave the walking state.
        anim->Advance(0.5f);
        EXPECT_NE(anim->CurrentStateName(), walking) << "\"Seat\" sits him down";
        const std::string seated(anim->CurrentStateName());
        anim->SetTrigger("Pay");
        // A short step, so that the paying state is looked at before it has run out.
        anim->Advance(0.1f);
        EXPECT_NE(anim->CurrentStateName(), seated) << "paying shows";
        // 60 steps of 1/30 s make 2 s in frame-sized pieces, within which paying has to end and
        // lead back to the seated state without another trigger.
        for (int i = 0; i < 60; ++i)
            anim->Advance(1.0f / 30.0f);
        EXPECT_EQ(anim->CurrentStateName(), seated) << "and he sits again";
    }
    GameObject* bill = Build("Money/Money");
    ASSERT_NE(bill, nullptr);
    At<TrailRenderer>(bill->GetTransform(), "Trail");
    GameObject* popup = Build("Particle/CusCoinCount");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<Animator>(), nullptr);
    At<Text>(popup->GetTransform(), "Text (TMP)");
    // Nothing is looked up inside these four; Build itself fails the test if one is absent or logs
    // anything but Info.
    for (const char* path :
         {"Particle/HitMoney", "Particle/DisappearFx", "Particle/Bomb", "Particle/ActionFX"})
        EXPECT_NE(Build(path), nullptr) << path;
}

} // namespace
