// Tests of the generated shapes: every triangle faces outwards, shapes fill their size, normals are unit.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"

namespace {

// One case of the shape test. A zero `facing` marks a solid, whose outward direction is worked out
// per triangle; a non-zero one marks a flat shape.
struct ShapeCase {
    MeshShape shape;
    // Quads and planes are one-sided: every face looks along this direction.
    Vector3 facing;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, WindsOutwardsFillsItsSizeAndHasUnitNormals) {
    const ShapeCase& c = GetParam();
    const MeshData m = MeshData::Build(c.shape);
    // Without this an empty mesh would give the loops below nothing to check.
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.vertices.size());

    const Vector3 lo = m.BoundsMin();
    const Vector3 hi = m.BoundsMax();
    const Vector3 size = c.shape.size;
    const bool flat = c.facing != Vector3::Zero();
    EXPECT_NEAR(hi.x - lo.x, size.x, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, c.shape.kind == MeshKind::Plane ? 0.0f : size.y, 1e-3f);
    if (c.shape.kind != MeshKind::Quad) {
        EXPECT_NEAR(hi.z - lo.z, size.z, 1e-3f);
    }
    // Opposite bounds cancel when the shape is centred on the origin: a height of 2 runs from -1
    // to 1.
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f) << "centred";
    EXPECT_NEAR(lo.y + hi.y, 0.0f, 1e-3f) << "centred";

    for (const MeshVertex& v : m.vertices)
        EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
    // Every shape here is convex, so "outwards" means away from the centre.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = m.vertices[m.indices[t]].position;
        const Vector3 b = m.vertices[m.indices[t + 1]].position;
        const Vector3 d = m.vertices[m.indices[t + 2]].position;
        // The order of a, b, d sets the direction of this cross product, and its length is twice
        // the triangle's area. A triangle with no area gives zero and fails the strict comparisons
        // below, as a flipped one does.
        const Vector3 face = Cross(b - a, d - a);
        // For a solid around the origin the triangle's centroid points outwards. On a flat shape
        // the centroid lies in the shape's own plane, at right angles to the normal, so the dot
        // product would be 0; hence the given direction.
        const Vector3 out = flat ? c.facing : (a + b + d) * (1.0f / 3.0f);
        ASSERT_GT(Dot(face, out), 0.0f) << MeshKindName(c.shape.kind) << " triangle " << t / 3;
        // A face's normal and its vertices' normals agree.
        ASSERT_GT(Dot(face, m.vertices[m.indices[t]].normal), 0.0f)
            << MeshKindName(c.shape.kind) << " triangle " << t / 3;
    }
}

// Unequal sides such as 1, 2, 3 make swapped axes show up in the extent checks.
INSTANTIATE_TEST_SUITE_P(AllKinds, MeshShapes,
                         ::testing::Values(ShapeCase{{MeshKind::Box, {1, 2, 3}}, {}},
                                           ShapeCase{{MeshKind::RoundedBox, {2, 1, 1.5f}, 0.2f, 16}, {}},
                                           // A radius above half the smallest side is clamped to it (a pill).
                                           ShapeCase{{MeshKind::RoundedBox, {1, 1, 1}, 5.0f, 8}, {}},
                                           ShapeCase{{MeshKind::Cylinder, {1, 2, 0.5f}, 0, 12}, {}},
                                           ShapeCase{{MeshKind::Cone, {1, 1.5f, 1}, 0, 16}, {}},
                                           ShapeCase{{MeshKind::Sphere, {1, 1, 1}, 0, 20}, {}},
                                           ShapeCase{{MeshKind::Capsule, {1, 3, 1}, 0, 16}, {}},
                                           ShapeCase{{MeshKind::Quad, {2, 1, 0}}, {0, 0, -1}},
                                           ShapeCase{{MeshKind::Plane, {4, 0, 2}}, {0, 1, 0}}),
                         [](const auto& info) {
                             // GoogleTest needs unique names within a suite, and RoundedBox occurs
                             // twice; the index, 1 and 2 for those, tells them apart.
                             return std::string(MeshKindName(info.param.shape.kind)) +
                                    std::to_string(info.index);
                         });

TEST(MeshKindNames, ParseIgnoresCaseAndUnderscoresAndRefusesUnknown) {
    EXPECT_EQ(ParseMeshKind("Box"), MeshKind::Box);
    EXPECT_EQ(ParseMeshKind("rounded_box"), MeshKind::RoundedBox);
    EXPECT_EQ(ParseMeshKind("ROUNDEDBOX"), MeshKind::RoundedBox);
    EXPECT_EQ(ParseMeshKind("capsule"), MeshKind::Capsule);
    // The result is an empty optional, not a default shape, so a caller can tell a misspelt name
    // from a real kind.
    EXPECT_EQ(ParseMeshKind("torus"), std::nullopt);
    EXPECT_EQ(ParseMeshKind(""), std::nullopt);
}

} // namespace
