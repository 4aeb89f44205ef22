// Vectors, quaternions and matrices: the parts too long to stay inline.
#include "platform/engine/Math.h"

#include <cctype>
#include <utility>

// Vectors of length 1e-5 or less come back as zero, since dividing by so small a length would
// mostly scale up rounding noise.
Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

// The zero result for very short vectors is a signal: AngleAxis and LookRotation test for it and
// fall back to the identity.
Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returning target itself ends the motion exactly, without rounding left over. The zero test
    // also keeps a negative maxDelta from dividing by zero when the points coincide.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From the origin towards (3, 4, 0) with maxDelta 1 the distance is 5, so the step is (0.6,
    // 0.8, 0).
    return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN; the clamp prevents
    // that.
    return std::acos(Mathf::Clamp(::Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // After this check the length is even and at most 8, so the loop below stays inside both text
    // and bytes.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // The cast matters because tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = nibble(text[i * 2]);
        int lo = nibble(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // Unity applies z, then x, then y: q = qy * qx * qz.
    float hx = degrees.x * Mathf::Deg2Rad * 0.5f;
    float hy = degrees.y * Mathf::Deg2Rad * 0.5f;
    float hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    // Turns are mostly about one axis: the sine of a zero angle is that zero (its sign kept), the
    // cosine 1, without asking the maths library.
    auto cosSin = [](float h, float& c, float& s) {
        if (h == 0.0f) {
            c = 1.0f;
            s = h;
        } else {
            c = std::cos(h);
            s = std::sin(h);
        }
    };
    float cx = 0.0f, sx = 0.0f, cy = 0.0f, sy = 0.0f, cz = 0.0f, sz = 0.0f;
    cosSin(hx, cx, sx);
    cosSin(hy, cy, sy);
    cosSin(hz, cz, sz);
    // The product qy * qx * qz written out. For (0, 90, 0) only sy, cy, cx and cz are non-zero,
    // which gives (0, 0.7071, 0, 0.7071).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its elements.
    float m12 = 2.0f * (y * z - w * x);
    // For a unit quaternion m12 is -sin(x). The clamp keeps rounding from taking asin out of its
    // range.
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = 0.0f, ey = 0.0f, ez = 0.0f;
    // The limit lies at about 89.74 degrees; beyond it both arguments of each atan2 below come
    // close to zero and the angles turn to noise.
    if (std::fabs(sinX) < 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: x is ±90°, only y ± z is defined; put it all in y.
        ex = sinX > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        float m20 = 2.0f * (x * z - w * y);
        float m00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // Brings radians into 0..360 degrees. fmod keeps the sign, so -30 needs the added 360 and
    // becomes 330; values that round up to a full turn are reported as 0.
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        if (d >= 359.9999f) d = 0.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// The axis may have any length, but one too short to normalise yields no rotation.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Expects three perpendicular unit vectors. The trace or the largest diagonal element picks a
// component that is well away from zero, as the others are found by dividing by four times it. For
// the identity the trace is 3, so s is 4 and w is 1; a half turn about y has trace -1 and takes
// the m11 branch, where y is 1.
static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
    // Columns right, up, forward of a rotation matrix.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Builds right as up × forward and then recomputes up from the two, so the given up need be
// neither unit length nor perpendicular to forward. A forward too short to normalise gives the
// identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Cross(up, f);
    if (r.SqrMagnitude() < 1e-10f) {
        // Looking along `up`: straight up the new up is back, straight down it is forward (as Unity does);
        // any other direction along `up` takes the world up.
        Vector3 alt = std::fabs(f.z) < 0.9f ? Vector3{0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f} : Vector3::Up();
        r = Cross(alt, f);
    }
    // f and r are now perpendicular and of unit length, so their cross product needs no
    // normalising.
    r = r.Normalized();
    Vector3 u = Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    float d = ::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite directions the formula at the end would sum to nearly zero. Any perpendicular
    // axis serves for the half turn: the x axis is tried first, and the y axis when a lies along
    // x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Cross(a, b);
    // The cross product with 1 + dot, once normalised, is the half-angle quaternion. Right to up
    // gives (0, 0, 1, 1), which becomes (0, 0, 0.7071, 0.7071), a 90 degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as the same rotation.
    float d = std::fabs(Dot(a, b));
    // Differences below roughly 0.16 degrees are reported as exactly 0, which RotateTowards takes
    // as having arrived.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    // Most quaternions handed in are unit already: dividing by a length of exactly 1 changes nothing.
    const float d = Dot(q, q);
    if (d == 1.0f) return q;
    float m = std::sqrt(d);
    // A quaternion of almost no length has no direction to keep, so it becomes the identity.
    if (m < 1e-12f) return Identity();
    if (m == 1.0f) return q;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Does not clamp t: values outside 0..1 carry the turn past either end. Both inputs are expected
// to be of unit length.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        // A negative dot means the long way round; negating b keeps its rotation but takes the
        // shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) goes to zero, so the division below is avoided by
    // blending in a straight line and normalising.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return Normalize(r);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights follow the arc. For rotations 90 degrees apart theta is 45 degrees, and t = 0.5
    // gives 0.3827 / 0.7071 = 0.5412 for both.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends along the chord and normalises: cheaper than Slerp and on the same arc, but the turning
// speed is not constant over t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The angle becomes a fraction of the arc: 30 of 90 degrees is t = 1/3. The upper limit
    // prevents overshoot, while a negative maxDegrees turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// Rotates without building a matrix; the shortened formula holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    Vector3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Matrix4x4 Matrix4x4::Zero() {
    // A new matrix is the identity, so its diagonal has to be cleared too.
    Matrix4x4 r;
    for (float& f : r.m)
        f = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    // Storage goes by columns, so elements 12 to 14 are the top of the last column.
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::Zero(), q, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Equals Translate * Rotate * Scale: a point is scaled first, then rotated, then moved. Each
// rotation column is multiplied by its own scale factor, and q must be of unit length. The bottom
// row keeps its identity values.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
    r(1, 0) = (2.0f * (xy + wz)) * s.x;
    r(2, 0) = (2.0f * (xz - wy)) * s.x;
    r(0, 1) = (2.0f * (xy - wz)) * s.y;
    r(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
    r(2, 1) = (2.0f * (yz + wx)) * s.y;
    r(0, 2) = (2.0f * (xz + wy)) * s.z;
    r(1, 2) = (2.0f * (yz - wx)) * s.z;
    r(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Eye depth -zNear maps to -1 and -zFar to 1 after the divide. With 1 and 3 the depth terms are -2
// and -3: depth -3 gives 6 - 3 = 3 over w = 3. The two planes must differ and aspect must not be
// zero.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so that the later divide shrinks distant things; this is also why the matrix
    // starts from Zero.
    r(3, 2) = -1.0f;
    return r;
}

// Starts from the identity, so w stays 1 and no perspective arises. With left 0 and right 800, x =
// 200 maps to 0.5 - 1 = -0.5. Opposite sides must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// When both points coincide the rotation is the identity and only the position remains.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// The right-hand matrix takes effect first on a column vector.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = Zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r(row, c) = (*this)(c, row);
    return r;
}

// Gauss-Jordan elimination with partial pivoting on a row-major copy; returns the determinant.
static float Eliminate(const Matrix4x4& in, float inv[4][4]) {
    float a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = in(r, c);
            inv[r][c] = r == c ? 1.0f : 0.0f;
        }
    float det = 1.0f;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // No usable pivot means a singular matrix. inv is left half worked here, so callers must
        // look at the returned determinant before using it.
        if (a[pivot][col] == 0.0f) return 0.0f;
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            std::swap(inv[pivot], inv[col]);
            // Each row swap flips the sign of the determinant, while the pivots below multiply
            // into it.
            det = -det;
        }
        // Copied out first, because the loop overwrites a[col][col] with 1 on the way.
        float p = a[col][col];
        det *= p;
        for (int c = 0; c < 4; ++c) {
            a[col][c] /= p;
            inv[col][c] /= p;
        }
        // Clears the column above the pivot as well as below it, so no back substitution is needed
        // and inv ends as the inverse.
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0f) continue;
            float f = a[r][col];
            for (int c = 0; c < 4; ++c) {
                a[r][c] -= f * a[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    return det;
}

float Matrix4x4::Determinant() const {
    float inv[4][4];
    return Eliminate(*this, inv);
}

Matrix4x4 Matrix4x4::Inverse() const {
    float inv[4][4];
    float det = Eliminate(*this, inv);
    // The finite check also turns away matrices with NaN elements or an overflowing determinant.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r(row, c) = inv[row][c];
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4(p, 1.0f);
    // A w of zero has no finite point; treating it as 1 returns the undivided coordinates.
    float w = v.w == 0.0f ? 1.0f : v.w;
    return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, since a direction has no position. Scale still applies, so
// the length may change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Exact comparison: tiny rounding differences count, and a NaN element makes a matrix unequal even
// to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

// Tests each axis by itself, so the points may be further apart than tolerance along a diagonal.
bool Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

bool Approximately(Quaternion a, Quaternion b, float tolerance) {
    // q and -q are the same rotation.
    return std::fabs(std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())) - 1.0f) <= tolerance;
}
