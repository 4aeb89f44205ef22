// NavMeshAgent: reaching a destination round an obstacle without entering it, on the floor, the same every
// run.
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "support/EngineFixture.h"

namespace {

// Builds a small scene of box obstacles and one walking agent, then steps the engine frame by
// frame and judges the walk by the position noted after each step. The static helpers make the
// objects, and Walk drives the loop until the agent reports arrival or its time is used up. Checks
// on the track come after the walk, so an agent that gets there through an obstacle still fails.
class NavTest : public EngineFixture {
protected:
    static NavMeshObstacle* MakeObstacle(Vector3 pos, Vector3 size, float yaw = 0.0f) {
        GameObject* go = GameObject::Create("Seat");
        go->GetTransform()->SetPosition(pos);
        go->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->SetSize(size);
        return o;
    }
    static NavMeshAgent* MakeAgent(Vector3 pos) {
        GameObject* go = GameObject::Create("Customer");
        go->GetTransform()->SetPosition(pos);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(2.0f);
        a->SetRadius(0.25f);
        return a;
    }
    // Walks until arrival or the time runs out; the positions of every frame.
    static std::vector<Vector3> Walk(NavMeshAgent* a, float seconds) {
        std::vector<Vector3> track;
        // Time is counted in frames at 60 a second, so 10 s allows 600 steps. The start position
        // is not recorded, and an agent that has already arrived gives an empty track.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !a->HasArrived(); ++i) {
            Step();
            track.push_back(a->GetTransform()->Position());
        }
        return track;
    }
};

TEST_F(NavTest, AnAgentWalksRoundAnObstacleToItsDestination) {
    // The wall is 3 wide, 0.5 deep and turned by 20 degrees, so it lies across the line from z =
    // -3 to z = 3.
    NavMeshObstacle* wall = MakeObstacle({0, 0, 0}, {3, 1, 0.5f}, 20.0f);
    NavMeshAgent* a = MakeAgent({0, 0.5f, -3});
    ASSERT_TRUE(a->SetDestination({0.2f, 0, 3}));
    EXPECT_GT(a->Corners().size(), 1u) << "the straight line is blocked";
    // Six units at speed 2 take about 3 s, or 180 frames; the 300 allowed below leave room for the
    // way round.
    const std::vector<Vector3> track = Walk(a, 10.0f);
    ASSERT_TRUE(a->HasArrived());
    EXPECT_TRUE(Approximately(a->GetTransform()->Position(), {0.2f, 0.5f, 3}, 1e-3f))
        << "height stays that of the floor";
    EXPECT_NEAR(a->RemainingDistance(), 0.0f, 1e-3f);
    // The footprint is tested against the agent's centre, without its radius of 0.25.
    const FloorRect body = wall->Footprint();
    for (const Vector3& p : track)
        EXPECT_FALSE(body.Contains({p.x, p.z})) << p.x << ", " << p.z;
    // The way round is a few tenths longer than the straight six units, not a detour.
    EXPECT_LT(track.size(), 60u * 5u);
}

TEST_F(NavTest, TheSameSceneGivesTheSameWalk) {
    std::vector<Vector3> runs[2];
    for (auto& run : runs) {
        // Both runs build their scene from a reset engine, so the second does not depend on the
        // first.
        Engine::Instance().Reset();
        MakeObstacle({0, 0, 0}, {2, 1, 2});
        MakeObstacle({1.5f, 0, 2}, {1, 1, 1});
        NavMeshAgent* a = MakeAgent({-0.1f, 0, -3});
        a->SetDestination({0.5f, 0, 4});
        run = Walk(a, 10.0f);
    }
    // Equal lengths are asserted first because the loop indexes both tracks by the size of one.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i], runs[1][i]);
}

TEST_F(NavTest, StoppingDistanceIsStoppedAndSwitchedOff) {
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    a->SetStoppingDistance(0.5f);
    a->SetDestination({0, 0, 4});
    Walk(a, 5.0f);
    ASSERT_TRUE(a->HasArrived());
    EXPECT_NEAR(a->GetTransform()->Position().z, 3.5f, 1e-3f);
    EXPECT_TRUE(Approximately(a->GetTransform()->Forward(), {0, 0, 1}, 1e-2f)) << "faces the way it walked";

    a->SetDestination({0, 0, -4});
    // Half a second is far too short for the 7 units to the new stopping point, so the stop comes
    // in mid-walk.
    Step(30);
    a->SetIsStopped(true);
    // One second to come to rest before the position is taken; after that it must match exactly.
    Step(60);
    const Vector3 held = a->GetTransform()->Position();
    Step(30);
    EXPECT_EQ(a->GetTransform()->Position(), held) << "a stopped agent comes to rest";
    EXPECT_FALSE(a->HasArrived());

    a->SetEnabled(false);
    EXPECT_FALSE(a->SetDestination({1, 0, 1})) << "off the navigation mesh";
}

TEST_F(NavTest, AnObstacleHoldingTheDestinationDoesNotKeepTheAgentAway) {
    // A seat carries its own obstacle; its customer walks right up to it.
    MakeObstacle({0, 0, 3}, {1, 1, 1});
    NavMeshAgent* a = MakeAgent({0, 0, -2});
    // The box spans z from 2.5 to 3.5, so 3.2 lies inside it.
    a->SetDestination({0, 0, 3.2f});
    Walk(a, 6.0f);
    EXPECT_TRUE(a->HasArrived());
}

TEST_F(NavTest, AnObstacleMovedIntoTheWayIsWalkedRound) {
    NavMeshAgent* a = MakeAgent({0, 0, -4});
    a->SetDestination({0, 0, 4});
    Step(10);
    ASSERT_EQ(a->Corners().size(), 1u);
    // The destination is not set again, so the agent itself has to give up its one-corner path.
    NavMeshObstacle* late = MakeObstacle({0, 0, 0}, {2, 1, 0.5f});
    const std::vector<Vector3> track = Walk(a, 10.0f);
    EXPECT_TRUE(a->HasArrived());
    for (const Vector3& p : track)
        EXPECT_FALSE(late->Footprint().Contains({p.x, p.z}));
}

} // namespace
