// VertexPath: a path sampled into evenly spaced vertices, with the point and rotation at a travelled
// distance.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/Math.h"

// What happens past either end of the path.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

// How the supplied points make the curve.
//   Polyline:   straight lines between the points.
//   CatmullRom: a smooth curve through every point.
//   Bezier:     cubic segments laid out as anchor, control, control, anchor, control, control, anchor...
//               (a closed Bezier path adds two controls after the last anchor that lead back to the first).
enum class PathCurve { Polyline, CatmullRom, Bezier };

class VertexPath {
public:
    VertexPath() = default;
    // `spacing` is the largest distance between two samples of a curved segment.
    VertexPath(std::span<const Vector3> points, bool closed, PathCurve curve = PathCurve::Polyline,
               float spacing = 0.05f);

    // Rebuilds from new points; reuses the sample storage.
    void Build(std::span<const Vector3> points, bool closed, PathCurve curve = PathCurve::Polyline,
               float spacing = 0.05f);

    float Length() const { return m_length; }
    bool IsClosed() const { return m_closed; }
    bool Empty() const { return m_vertices.empty(); }
    std::size_t NumPoints() const { return m_vertices.size(); }
    Vector3 GetPoint(std::size_t index) const { return m_vertices[index]; }
    const std::vector<Vector3>& Vertices() const { return m_vertices; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The direction of travel there (zero on a path of one point).
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Faces along the path, up as close to the world's up as the direction allows. With Reverse, the
    // way back faces backwards.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The same at a fraction 0..1 of the length.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
        return GetPointAtDistance(t * m_length, end);
    }
    // The travelled distance of the point of the path closest to `point`.
    float GetClosestDistanceAlongPath(Vector3 point) const;

    // Where a distance lands once the end behaviour is applied: 0..Length, and whether it runs backwards.
    float MapDistance(float distance, EndOfPathInstruction end, bool* backwards = nullptr) const;

private:
    // The segment holding the mapped distance and how far along it (0..1).
    void Locate(float mapped, std::size_t& index, float& t) const;
    void AddSegmentSamples(Vector3 a, Vector3 b, Vector3 c, Vector3 d, PathCurve curve, float spacing);

    std::vector<Vector3> m_vertices;
    // Travelled distance at each vertex.
    std::vector<float> m_distances;
    float m_length = 0.0f;
    bool m_closed = false;
};
