// Bezier: building the control points and the sampled track.
#include "presentation/Bezier.h"

#include <cassert>
#include <cmath>

void Bezier::PathControlPointGenerator(std::span<const Vector3> points, std::vector<Vector3>& out) {
    const std::size_t n = points.size();
    // The points must not be a view of `out`, which is resized before they are read. No points at
    // all leave two entries of no meaning, so GetTrackPoint returns before it gets here.
    out.resize(n + 2);
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i)
        out[i + 1] = points[i];
    if (n == 1) {
        out[0] = out[1];
        out[2] = out[1];
        return;
    }
    // Each end is mirrored through its point: for 0 and 10 on a line the added points are -10 and
    // 20.
    out[0] = out[1] + (out[1] - out[2]);
    out[n + 1] = out[n] + (out[n] - out[n - 1]);
    if ((out[1] - out[n]).SqrMagnitude() < 1e-10f) {
        // A closed track: the ends borrow their neighbours across the join.
        out[0] = out[n - 1];
        out[n + 1] = out[2];
    }
}

std::vector<Vector3> Bezier::PathControlPointGenerator(std::span<const Vector3> points) {
    std::vector<Vector3> out;
    PathControlPointGenerator(points, out);
    return out;
}

Vector3 Bezier::Interp(std::span<const Vector3> pos, float t) {
    assert(pos.size() >= 4 && "Interp needs at least four points");
    if (pos.size() < 4) return pos.empty() ? Vector3::Zero() : pos[pos.size() / 2];
    const int sections = static_cast<int>(pos.size()) - 3;
    const float s = t * static_cast<float>(sections);
    // The last section also takes t = 1: six points give 3 sections, s = 3, k = 2 and u = 1, which
    // lands exactly on pos[4]. Without the cap, k + 3 would run past the end.
    const int k = std::max(0, std::min(static_cast<int>(std::floor(s)), sections - 1));
    const float u = s - static_cast<float>(k);
    const Vector3 a = pos[static_cast<std::size_t>(k)];
    const Vector3 b = pos[static_cast<std::size_t>(k) + 1];
    const Vector3 c = pos[static_cast<std::size_t>(k) + 2];
    const Vector3 d = pos[static_cast<std::size_t>(k) + 3];
    return (b * 2.0f + (c - a) * u + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + b * 3.0f - c * 3.0f + d) * (u * u * u)) *
           0.5f;
}

void Bezier::GetTrackPoint(std::span<const Vector3> points, std::vector<Vector3>& out) {
    const std::size_t n = points.size();
    // Clearing comes before the points are read in full, so they must not lie in `out` either.
    out.clear();
    if (n == 0) return;
    // The control points live in a scratch array of the main thread, reused by every flight.
    static std::vector<Vector3> control;
    PathControlPointGenerator(points, control);
    // Three points give 30 steps and 31 entries. Both ends are copied rather than computed, so
    // they carry no rounding. The steps are even in t, not in distance.
    const int samples = static_cast<int>(n) * baseCount;
    out.resize(static_cast<std::size_t>(samples) + 1);
    out[0] = points[0];
    out[static_cast<std::size_t>(samples)] = points[n - 1];
    for (int i = 1; i < samples; ++i)
        out[static_cast<std::size_t>(i)] =
            Interp(control, static_cast<float>(i) / static_cast<float>(samples));
}

std::vector<Vector3> Bezier::GetTrackPoint(std::span<const Vector3> points) {
    std::vector<Vector3> out;
    GetTrackPoint(points, out);
    return out;
}
