// Bezier: the Catmull-Rom track of arc flights: mirrored control points, even samples, uniform interpolation.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/Math.h"

class Bezier {
public:
    // Samples per supplied point.
    static constexpr int baseCount = 10;

    // n × baseCount + 1 samples: the first and last points as given, the ones between on the curve.
    static std::vector<Vector3> GetTrackPoint(std::span<const Vector3> points);
    // The same into a caller's array, so a reused flight allocates nothing once its array has grown.
    static void GetTrackPoint(std::span<const Vector3> points, std::vector<Vector3>& out);
    // The path with a mirrored point before and after it; a closed path (first point on the last)
    // wraps round instead.
    static std::vector<Vector3> PathControlPointGenerator(std::span<const Vector3> points);
    static void PathControlPointGenerator(std::span<const Vector3> points, std::vector<Vector3>& out);
    // Uniform Catmull-Rom through pos[1] ... pos[n-2] at t in 0..1 (needs at least four points).
    static Vector3 Interp(std::span<const Vector3> pos, float t);
};
