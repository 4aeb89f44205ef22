// VertexPath: sampling the curve and walking it by distance.
#include "platform/anim/VertexPath.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns control points into a chain of samples with a running distance at each, then answers
// queries by travelled distance. Build fills m_vertices and m_distances in step, with m_length
// equal to the last distance. A query first goes through MapDistance, which brings it into the
// path's range, and then Locate finds the segment and the fraction along it. Points and directions
// therefore follow the straight chords between samples, not the exact curve.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 Cubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
    const float v = 1.0f - u;
    return a * (v * v * v) + b * (3.0f * v * v * u) + c * (3.0f * v * u * u) + d * (u * u * u);
}

} // namespace

VertexPath::VertexPath(std::span<const Vector3> points, bool closed, PathCurve curve, float spacing) {
    Build(points, closed, curve, spacing);
}

void VertexPath::AddSegmentSamples(Vector3 a, Vector3 b, Vector3 c, Vector3 d, PathCurve curve,
                                   float spacing) {
    // The chord over-estimated a little is enough to pick a sample count.
    const float rough = curve == PathCurve::Bezier ? (Distance(a, b) + Distance(b, c) + Distance(c, d))
                                                   : Distance(b, c) * 1.3f;
    // With a chord of 1 and a spacing of 0.5, rough is 1.3 and 2.6 rounds up to 3 steps. The floor
    // on spacing avoids a division by zero, and the cap of 1000 wins over spacing on very long
    // segments.
    const int steps = std::clamp(static_cast<int>(std::ceil(rough / std::max(spacing, 1e-3f))), 1, 1000);
    // Starts at 1 because the segment's first point is already stored, by Build or as the end of
    // the segment before. The last step has u = 1 and lands on the segment's end.
    for (int s = 1; s <= steps; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(steps);
        m_vertices.push_back(curve == PathCurve::Bezier ? Cubic(a, b, c, d, u) : CatmullRom(a, b, c, d, u));
    }
}

void VertexPath::Build(std::span<const Vector3> points, bool closed, PathCurve curve, float spacing) {
    m_vertices.clear();
    m_distances.clear();
    m_length = 0.0f;
    m_closed = closed && points.size() > 1;
    const std::size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        m_vertices.push_back(points[0]);
        m_distances.push_back(0.0f);
        return;
    }
    if (curve == PathCurve::Bezier && n < 3) curve = PathCurve::Polyline;
    // Two points give nothing to bend round, so they are joined by a straight line.
    if (n == 2 && curve == PathCurve::CatmullRom) curve = PathCurve::Polyline;

    m_vertices.push_back(points[0]);
    switch (curve) {
    case PathCurve::Polyline:
        for (std::size_t i = 1; i < n; ++i)
            m_vertices.push_back(points[i]);
        // The first point is stored again so that the closing side counts towards the length: a
        // closed unit square has 5 vertices and length 4.
        if (m_closed) m_vertices.push_back(points[0]);
        break;
    case PathCurve::CatmullRom: {
        const std::size_t segments = m_closed ? n : n - 1;
        auto at = [&](std::ptrdiff_t i) -> Vector3 {
            const auto count = static_cast<std::ptrdiff_t>(n);
            // The second modulo handles negative indices: with 4 points, -1 % 4 is -1, and adding
            // 4 gives the last point, 3.
            if (m_closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
            // Open ends continue straight on, so the curve leaves and reaches them without a hook.
            if (i < 0) return points[0] * 2.0f - points[1];
            if (i >= count) return points[n - 1] * 2.0f - points[n - 2];
            return points[static_cast<std::size_t>(i)];
        };
        for (std::size_t s = 0; s < segments; ++s) {
            const auto i = static_cast<std::ptrdiff_t>(s);
            AddSegmentSamples(at(i - 1), at(i), at(i + 1), at(i + 2), curve, spacing);
        }
        break;
    }
    case PathCurve::Bezier: {
        std::size_t k = 0;
        // Neighbouring segments share an anchor, hence the step of 3: 7 points make segments at 0
        // and 3. A closed path of 6 points leaves k at 3, and the last segment runs through 4 and
        // 5 back to point 0.
        for (; k + 3 < n; k += 3)
            AddSegmentSamples(points[k], points[k + 1], points[k + 2], points[k + 3], curve, spacing);
        if (m_closed && k + 2 < n)
            AddSegmentSamples(points[k], points[k + 1], points[k + 2], points[0], curve, spacing);
        break;
    }
    }

    m_distances.reserve(m_vertices.size());
    m_distances.push_back(0.0f);
    // One entry per vertex, never decreasing, which the binary search in Locate relies on.
    for (std::size_t i = 1; i < m_vertices.size(); ++i) {
        m_length += Distance(m_vertices[i - 1], m_vertices[i]);
        m_distances.push_back(m_length);
    }
}

float VertexPath::MapDistance(float distance, EndOfPathInstruction end, bool* backwards) const {
    if (backwards != nullptr) *backwards = false;
    // A path without length maps everything to its start, which also keeps the division below from
    // being by zero.
    if (m_length <= 0.0f) return 0.0f;
    switch (end) {
    case EndOfPathInstruction::Loop:
        return Mathf::Repeat(distance, m_length);
    case EndOfPathInstruction::Reverse: {
        // Odd laps are the way back. On a length of 10, distance 13 is in lap 1, so it maps to 7
        // and runs backwards.
        const float lap = std::floor(distance / m_length);
        if (backwards != nullptr) *backwards = static_cast<long long>(lap) % 2 != 0;
        return Mathf::PingPong(distance, m_length);
    }
    case EndOfPathInstruction::Stop:
        return Mathf::Clamp(distance, 0.0f, m_length);
    }
    return 0.0f;
}

// Needs at least two vertices, which the callers check. With distances 0, 2, 5, a mapped 3 gives
// index 1 and t = 1/3. A mapped 5 finds nothing beyond it, so the clamp brings hi back to the last
// vertex and t is 1.
void VertexPath::Locate(float mapped, std::size_t& index, float& t) const {
    auto it = std::upper_bound(m_distances.begin(), m_distances.end(), mapped);
    std::size_t hi = static_cast<std::size_t>(it - m_distances.begin());
    hi = std::clamp<std::size_t>(hi, 1, m_distances.size() - 1);
    index = hi - 1;
    const float span = m_distances[hi] - m_distances[index];
    t = span > 0.0f ? Mathf::Clamp01((mapped - m_distances[index]) / span) : 0.0f;
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_vertices.empty()) return Vector3::Zero();
    if (m_vertices.size() == 1) return m_vertices[0];
    std::size_t i = 0;
    float t = 0.0f;
    Locate(MapDistance(distance, end), i, t);
    return LerpUnclamped(m_vertices[i], m_vertices[i + 1], t);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_vertices.size() < 2 || m_length <= 0.0f) return Vector3::Zero();
    bool backwards = false;
    std::size_t i = 0;
    float t = 0.0f;
    Locate(MapDistance(distance, end, &backwards), i, t);
    // Samples can coincide where the caller repeated a point: look for the nearest segment with a length.
    std::size_t j = i;
    while (j + 1 < m_vertices.size() && (m_vertices[j + 1] - m_vertices[j]).SqrMagnitude() < 1e-12f)
        ++j;
    // Nothing ahead has a length, as when the last point is repeated, so search back from the same
    // segment.
    if (j + 1 >= m_vertices.size()) {
        j = i;
        while (j > 0 && (m_vertices[j + 1] - m_vertices[j]).SqrMagnitude() < 1e-12f)
            --j;
    }
    const Vector3 dir = (m_vertices[j + 1] - m_vertices[j]).Normalized();
    // Vertices are stored in outward order, so the return lap of Reverse needs the opposite
    // direction.
    return backwards ? -dir : dir;
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Vector3 dir = GetDirectionAtDistance(distance, end);
    if (dir.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    return Quaternion::LookRotation(dir, Vector3::Up());
}

// Projects the point onto each segment in turn and keeps the nearest hit. A negative bestSqr means
// none has been tried yet; on a tie the earlier segment stays, and a path with fewer than two
// vertices gives 0.
float VertexPath::GetClosestDistanceAlongPath(Vector3 point) const {
    float best = 0.0f;
    float bestSqr = -1.0f;
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i) {
        const Vector3 a = m_vertices[i];
        const Vector3 ab = m_vertices[i + 1] - a;
        const float len2 = ab.SqrMagnitude();
        const float t = len2 > 0.0f ? Mathf::Clamp01(Dot(point - a, ab) / len2) : 0.0f;
        const float d2 = (a + ab * t - point).SqrMagnitude();
        if (bestSqr < 0.0f || d2 < bestSqr) {
            bestSqr = d2;
            // The fraction is turned into travelled distance: halfway along a segment from 2 to 5
            // gives 3.5.
            best = m_distances[i] + (m_distances[i + 1] - m_distances[i]) * t;
        }
    }
    return best;
}
