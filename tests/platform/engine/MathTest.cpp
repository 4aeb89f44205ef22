// Math: Unity's Euler order, quaternion products and matrix inverses.
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

// Compares rotations, matrices and small helpers with values worked out by hand, or with a second
// route to the same result. The tests share no state and can run in any order. Results that pass
// through trigonometry or longer products are compared with a tolerance, while simple arithmetic
// such as clamping is compared exactly.
TEST(MathTest, EulerRoundTripsInUnityOrder) {
    // Unity applies z, then x, then y: Euler must equal yaw * pitch * roll, and read back to the same
    // rotation.
    const Vector3 cases[] = {{10, 20, 30}, {80, 0, 0}, {0, 270, 0}, {45, 135, 300}, {350, 10, 5}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                              Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(Approximately(q, composed)) << e.x << "," << e.y << "," << e.z;
        // Compares the rotations rather than the angles, since different angle triples can
        // describe the same rotation.
        EXPECT_TRUE(Approximately(Quaternion::Euler(q.EulerAngles()), q)) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_TRUE(Approximately(Quaternion::Euler({0, 90, 0}).EulerAngles(), {0, 90, 0}));
    // Angles read back as positive values, so -90 returns as 270.
    EXPECT_TRUE(Approximately(Quaternion::Euler({0, -90, 0}).EulerAngles(), {0, 270, 0}));
}

TEST(MathTest, RotationOfVectorsIsLeftHanded) {
    // Unity: a yaw of +90° turns forward (+z) to right (+x).
    EXPECT_TRUE(Approximately(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Approximately(Quaternion::Euler({90, 0, 0}) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(
        Approximately(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right()));
    // Facing backwards must be a half turn about the up axis; a half turn about x would face the
    // same way but leave up pointing down.
    Quaternion look = Quaternion::LookRotation({0, 0, -1});
    EXPECT_TRUE(Approximately(look * Vector3::Up(), Vector3::Up()));
    // Looking straight along the up axis: Unity's choice of up is back (looking up) or forward (down).
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::Up()) * Vector3::Up(), Vector3::Back()));
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::Down()) * Vector3::Up(), Vector3::Forward()));
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(MathTest, SlerpTakesTheShortArcAndClamps) {
    Quaternion a = Quaternion::Euler({0, 10, 0});
    Quaternion b = Quaternion::Euler({0, 350, 0});
    // From 10 to 350 degrees the short way is 20 degrees through 0, so the midpoint is the
    // identity. The long way would give 180.
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-3f);
}

TEST(MathTest, MatrixTrsInverseAndPoints) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({30, 60, 90}), {2, 3, 4});
    Vector3 p{0.5f, -1.0f, 2.0f};
    Vector3 back = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
    EXPECT_TRUE(Approximately(back, p));
    EXPECT_TRUE(Approximately(
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), Vector3::One()).MultiplyPoint({1, 1, 1}),
        {2, 3, 4}));
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-4f);
    // Singular: the zero matrix comes back rather than infinities.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(MathTest, ProjectionsMapTheFrustumToClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    // The view looks down -z: the near plane at distance 1 maps to -1 and the far plane at 100 to
    // 1. With a 90 degree field of view the half width at distance 1 is tan 45 = 1, so x = 1 lands
    // on the edge.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({1, 1, -1}).x, 1.0f, 1e-5f);
    Matrix4x4 o = Matrix4x4::Ortho(0, 750, 0, 1334, -1, 1);
    EXPECT_TRUE(Approximately(o.MultiplyPoint({750, 1334, 0}), {1, 1, 0}));
    Matrix4x4 look = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0});
    // The eye at z = -10 already faces +z, so the direction is unchanged; MultiplyVector leaves
    // the translation out.
    EXPECT_TRUE(Approximately(look.MultiplyVector(Vector3::Forward()), Vector3::Forward()));
}

TEST(MathTest, MathfHelpers) {
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A full step would reach 12, so the result stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_TRUE(Approximately(MoveTowards({0, 0, 0}, {0, 10, 0}, 4.0f), {0, 4, 0}));
    EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_EQ(Color::FromHex("#FF000080")->a, 128.0f / 255.0f);
    EXPECT_FALSE(Color::FromHex("#GG0000").has_value());
}
