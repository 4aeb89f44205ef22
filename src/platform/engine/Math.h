// Vectors, colours, quaternions and 4x4 matrices for the engine, with Unity's conventions (left-handed,
// degrees).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the spacing of floats near 1, so it is far too small to serve as
// a rounding tolerance.
inline constexpr float Epsilon = 1.17549435e-38f;

// A NaN fails both comparisons and passes through unchanged. lo must not exceed hi.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// t is held to 0..1, so the result stays between a and b, whichever is larger.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Goes past the ends when t does: from 10 to 20 with t = 1.5 gives 25.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    // The equality test avoids dividing zero by zero. A falling range works too: a = 10, b = 0, v
    // = 4 gives -6 / -10 = 0.6.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself avoids overshoot and lets callers compare for equality on arrival.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance grows with the larger value and never falls below 1e-6: near 1000 it is 0.001,
// while values below 1 use the fixed minimum.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// 1 for zero and positive values, as Unity's Mathf.Sign.
constexpr float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// floor rounds downwards, so negative values wrap as well: -30 with length 360 gives -30 + 360 =
// 330. The clamp catches rounding past either end; length must be positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Runs up to length and back down, with a period of twice the length: for length 3, t = 4 gives 3
// - 1 = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The shortest difference between two angles in degrees, -180..180.
inline float DeltaAngle(float current, float target) {
    // Wrapping first makes the path across zero short: 350 to 10 is -340, which becomes 20, and 10
    // to 350 is 340, which becomes -20. Exactly half a turn comes out as +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Follows the shorter way round but does not wrap the result: halfway from 350 to 10 is 360, not
// 0.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends, so motion starts and stops softly: t = 0.25
    // becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

} // namespace Mathf

// A plain value with no hidden state: operators return new vectors, and only the compound
// assignments change the one they are called on.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared; the limit must then be squared as
    // well.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without testing s, so callers such as Normalized check the length beforehand.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly and also supplies !=. Computed values seldom match to the last
    // bit.
    constexpr bool operator==(const Vector2&) const = default;
};
// Allows the factor on the left, as in 2.0f * v.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Used for points, directions, scales and Euler angles alike; the type does not tell them apart,
// so the matrix functions offer separate calls for points and directions.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit: a Vector2 can be passed where a Vector3 is wanted, with z = 0.
    constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    // With +y up and +x right, +z points forward, so Cross(Up(), Forward()) is Right().
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;
    constexpr Vector2 XY() const { return {x, y}; }
    // Explicit because it drops z, which should not happen unnoticed.
    explicit constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    // Component-wise product (Unity's Vector3.Scale).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Moves at most maxDelta along the straight line and lands exactly on target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // The unsigned angle between two directions in degrees.
    static float Angle(Vector3 from, Vector3 to);
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Holds homogeneous coordinates for Matrix4x4: translation acts in proportion to w.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Pass w = 1 for a point, as MultiplyPoint does, and w = 0 for a direction.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vector3 XYZ() const { return {x, y, z}; }
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

// A colour with float channels 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default colour equals Black() and not Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // Not pure (1, 1, 0): the channels equal the bytes 255, 235 and 4.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing when malformed.
    static std::optional<Color> FromHex(std::string_view text);
    // Divides by 255, not 256, so that 255 gives exactly 1; 128 becomes about 0.502.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // The operators work on alpha as well and do not clamp: White() + White() has 2 in every
    // channel.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too, so darkening a colour this way also makes it more transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
};

// A rotation. Euler angles are degrees applied z, then x, then y, as Unity does.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w = 1 a default quaternion is the identity, a valid rotation; all zeros would not be
    // one.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest turn that brings one direction onto the other; lengths do not matter.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Only flips the vector part, which is the inverse for unit quaternions alone; normalise
    // others first.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit quaternions this is the cosine of half the angle between them, negative when the
    // two have opposite signs.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle between two rotations in degrees.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns by at most maxDegrees and does not go beyond to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Normalize(Quaternion q);

    // Degrees, each in 0..360 as Unity reports them.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }

    // In a * b the right-hand rotation acts first, so the order matters: Euler relies on it with
    // qy * qx * qz. The product is not normalised, so long chains drift slowly from unit length.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    // q and -q turn things the same way but compare unequal here; Approximately treats them as
    // equal.
    constexpr bool operator==(const Quaternion&) const = default;
};

// A 4x4 matrix stored column by column (as OpenGL wants it); M(row, col) reads an element.
struct Matrix4x4 {
    // Starts as the identity, so Translate, Scale and TRS write only the elements that differ from
    // it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // OpenGL clip space (z -1..1), right-handed eye space looking down -z, as Unity's
    // GL.GetGPUProjectionMatrix input.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // An object-to-world matrix placed at `from` whose +z faces `to` (Unity's Matrix4x4.LookAt); invert it
    // for a view.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::Up());

    // Elements of one column lie side by side: (1, 3) is m[13], the y of the translation. Both
    // indices must be 0..3.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    // A row is spread over the storage in steps of four, while GetColumn reads four neighbours.
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }

    // a * b applies b first, so a parent's matrix stands to the left of its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Nothing sensible exists for a singular matrix: the zero matrix comes back and Determinant() tells.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    // Runs the same elimination as Inverse, so calling both does the work twice. It is 0 for
    // singular matrices.
    float Determinant() const;
    // With the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine matrices only: no divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // For directions: rotation and scale apply, translation does not.
    Vector3 MultiplyVector(Vector3 v) const;
    // Reads the last column, which is the translation of a matrix built by TRS.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    bool operator==(const Matrix4x4& o) const;
};

// Free helpers, as the game writes them.
inline constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when the directions point the same way, zero when they are perpendicular; for unit
// vectors it is the cosine of the angle.
inline constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Swapping the arguments flips the sign. Right × up gives (0, 0, 1), which is forward; parallel
// vectors give zero, which LookRotation and FromToRotation test for.
inline constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector2 Normalize(Vector2 v) {
    return v.Normalized();
}
// Vectors of length 1e-5 or less give zero, so a caller needing a direction must allow for that.
inline Vector3 Normalize(Vector3 v) {
    return v.Normalized();
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
// Takes a square root; for mere comparisons SqrMagnitude of the difference is enough.
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}
inline constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
// Blends in a straight line with t held to 0..1. For directions the result is in general shorter
// than the inputs and may need normalising.
inline constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
// Blends alpha together with the colour channels, which are not premultiplied here.
inline constexpr Color Lerp(Color a, Color b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline constexpr float Lerp(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}
inline constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
// t is used as given, so curves that overshoot 1 carry the result past b.
inline constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
// Channels may leave 0..1 when t does; nothing clamps them here.
inline constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    return Vector3::MoveTowards(current, target, maxDelta);
}
inline constexpr float Clamp(float v, float lo, float hi) {
    return Mathf::Clamp(v, lo, hi);
}
inline constexpr float Clamp01(float v) {
    return Mathf::Clamp01(v);
}
// Equal within a small tolerance per component (for tests and change checks).
bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-4f);
// Normalises both inputs first, so their lengths do not count, and compares the dot product rather
// than single components.
bool Approximately(Quaternion a, Quaternion b, float tolerance = 1e-4f);
