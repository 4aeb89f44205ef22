// VertexPath: lengths, points and rotations at distances, the three end behaviours, closed and curved paths.
#include <array>

#include <gtest/gtest.h>

#include "platform/anim/PathCreator.h"
#include "platform/anim/VertexPath.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Builds paths from a handful of points and compares sampled positions and facings with values
// worked out by hand. Straight paths are checked exactly at corners and past their ends, curved
// ones by their anchors and a known midpoint. The last test reads a path through a scene object
// and so needs the engine fixture. This elbow runs 4 along x and then 3 along z, so distance 4 is
// the corner and 7 the end.
const std::array<Vector3, 3> kElbow{Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 0, 3}};

TEST(VertexPathTest, PointsAtDistancesUnderEachEndBehaviour) {
    const VertexPath path(kElbow, false);
    ASSERT_FLOAT_EQ(path.Length(), 7.0f);
    struct Case {
        float distance;
        EndOfPathInstruction end;
        Vector3 expected;
    };
    // Stop clamps to 0..7. Loop wraps by 7, so 9 becomes 2 and -1 becomes 6, which is 2 up the
    // second leg. Reverse folds back with a period of 14: 9 lies 2 before the end, at 5, and 15 is
    // 1 again.
    const Case cases[] = {
        {2.0f, EndOfPathInstruction::Stop, {2, 0, 0}},    {5.0f, EndOfPathInstruction::Stop, {4, 0, 1}},
        {9.0f, EndOfPathInstruction::Stop, {4, 0, 3}},    {-1.0f, EndOfPathInstruction::Stop, {0, 0, 0}},
        {9.0f, EndOfPathInstruction::Loop, {2, 0, 0}},    {-1.0f, EndOfPathInstruction::Loop, {4, 0, 2}},
        {9.0f, EndOfPathInstruction::Reverse, {4, 0, 1}}, {15.0f, EndOfPathInstruction::Reverse, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_TRUE(Approximately(path.GetPointAtDistance(c.distance, c.end), c.expected));
    }
}

TEST(VertexPathTest, RotationFacesAlongTheWayAndBackwardsOnTheReturn) {
    const VertexPath path(kElbow, false);
    EXPECT_TRUE(Approximately(path.GetRotationAtDistance(2.0f) * Vector3::Forward(), {1, 0, 0}));
    EXPECT_TRUE(Approximately(path.GetRotationAtDistance(5.0f) * Vector3::Forward(), {0, 0, 1}));
    EXPECT_TRUE(Approximately(
        path.GetRotationAtDistance(9.0f, EndOfPathInstruction::Reverse) * Vector3::Forward(), {0, 0, -1}));
    EXPECT_TRUE(Approximately(
        path.GetRotationAtDistance(9.0f, EndOfPathInstruction::Stop) * Vector3::Forward(), {0, 0, 1}))
        << "at the end it keeps facing the last way";
}

TEST(VertexPathTest, AClosedPathRunsBackToItsStart) {
    const std::array<Vector3, 4> square{Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 0, 2},
                                        Vector3{0, 0, 2}};
    const VertexPath path(square, true);
    EXPECT_FLOAT_EQ(path.Length(), 8.0f);
    // Three sides use up 6, so 7.5 is 1.5 along the closing edge from z = 2 down to 0. With no end
    // given, 8.5 wraps to 0.5 on the first side.
    EXPECT_TRUE(Approximately(path.GetPointAtDistance(7.5f), {0, 0, 0.5f}));
    EXPECT_TRUE(Approximately(path.GetPointAtDistance(8.5f), {0.5f, 0, 0}));
}

TEST(VertexPathTest, CurvesPassThroughTheirPoints) {
    const std::array<Vector3, 4> pts{Vector3{0, 0, 0}, Vector3{2, 0, 1}, Vector3{4, 0, -1}, Vector3{6, 0, 0}};
    const VertexPath path(pts, false, PathCurve::CatmullRom, 0.02f);
    EXPECT_GT(path.Length(), 6.0f);
    for (const Vector3& p : pts)
        EXPECT_TRUE(Approximately(
            path.GetPointAtDistance(path.GetClosestDistanceAlongPath(p), EndOfPathInstruction::Stop), p,
            1e-3f));
    // A Bezier segment starts and ends on its anchors and bends towards its controls.
    const std::array<Vector3, 4> bez{Vector3{0, 0, 0}, Vector3{0, 0, 2}, Vector3{2, 0, 2}, Vector3{2, 0, 0}};
    const VertexPath arch(bez, false, PathCurve::Bezier, 0.02f);
    // Stop matters here: a wrapping end would turn the full length into the start point.
    EXPECT_TRUE(Approximately(arch.GetPointAtDistance(arch.Length(), EndOfPathInstruction::Stop), {2, 0, 0}));
    // The arch is symmetric, so half its length is its middle, where z = 3/8 * 2 + 3/8 * 2 = 1.5.
    EXPECT_NEAR(arch.GetPointAtDistance(arch.Length() / 2).z, 1.5f, 1e-2f);
}

using PathCreatorTest = EngineFixture;

TEST_F(PathCreatorTest, ThePathFollowsItsObject) {
    GameObject* go = GameObject::Create("Path");
    auto* creator = go->AddComponent<PathCreator>();
    creator->SetPoints(kElbow, false);
    // Reading the path before the object moves makes the second read fail if a path kept from here
    // ignored the new pose.
    EXPECT_TRUE(Approximately(creator->Path().GetPointAtDistance(2.0f), {2, 0, 0}));
    go->GetTransform()->SetPosition({0, 1, 0});
    go->GetTransform()->SetEulerAngles({0, 90, 0});
    // Turned a quarter about up: +x becomes -z.
    EXPECT_TRUE(Approximately(creator->Path().GetPointAtDistance(2.0f), {0, 1, -2}));
}

} // namespace
