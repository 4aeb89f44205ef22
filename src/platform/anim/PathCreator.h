// PathCreator: an authored path on a scene object; its points are local to the object and the path is in
// world space.
#pragma once

#include <span>
#include <vector>

#include "platform/anim/VertexPath.h"
#include "platform/engine/Component.h"

// Template fields: {"type": "PathCreator", "points": [[0,0,0], [1,0,2], ...], "closed": false,
// "curve": "polyline" | "catmullRom" | "bezier", "spacing": 0.05}.
class PathCreator : public Component {
public:
    PathCreator() = default;
    PathCreator(const PathCreator& o);

    // The path in world space, rebuilt when the object or the points have moved.
    const VertexPath& Path() const;

    std::span<const Vector3> LocalPoints() const { return m_points; }
    void SetPoints(std::span<const Vector3> localPoints, bool closed, PathCurve curve = PathCurve::Polyline);
    bool Closed() const { return m_closed; }
    PathCurve Curve() const { return m_curve; }

    void ReadFields(FieldReader& reader) override;

private:
    std::vector<Vector3> m_points;
    bool m_closed = false;
    PathCurve m_curve = PathCurve::Polyline;
    float m_spacing = 0.05f;

    mutable VertexPath m_path;
    mutable std::vector<Vector3> m_scratch;
    mutable Matrix4x4 m_builtFrom = Matrix4x4::Zero();
    mutable bool m_dirty = true;
};
