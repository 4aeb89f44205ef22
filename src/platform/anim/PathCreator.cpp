// PathCreator: reading the authored points and keeping the world path in step with the object.
#include "platform/anim/PathCreator.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/Transform.h"

// Keeps authored local points and turns them into a sampled world-space path on demand. SetPoints
// and ReadFields only mark the path dirty; Path() rebuilds it at the next call. The copy takes the
// authored data alone, so a clone starts dirty and builds a path from its own placement.
PathCreator::PathCreator(const PathCreator& o)
    : Component(o), m_points(o.m_points), m_closed(o.m_closed), m_curve(o.m_curve), m_spacing(o.m_spacing) {}

void PathCreator::SetPoints(std::span<const Vector3> localPoints, bool closed, PathCurve curve) {
    m_points.assign(localPoints.begin(), localPoints.end());
    m_closed = closed;
    m_curve = curve;
    m_dirty = true;
}

const VertexPath& PathCreator::Path() const {
    const Transform* t = GetTransform();
    const Matrix4x4 m = t != nullptr ? t->LocalToWorldMatrix() : Matrix4x4::Identity();
    // Moving the object never sets m_dirty, so the matrix of the last build is compared as well.
    // Callers share m_path by reference and see it change at a later rebuild.
    if (m_dirty || !(m == m_builtFrom)) {
        m_scratch.clear();
        for (Vector3 p : m_points)
            m_scratch.push_back(m.MultiplyPoint3x4(p));
        m_path.Build(m_scratch, m_closed, m_curve, m_spacing);
        m_builtFrom = m;
        m_dirty = false;
    }
    return m_path;
}

void PathCreator::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("points", m_points);
    reader.Read("closed", m_closed);
    reader.ReadEnum<PathCurve>("curve", m_curve,
                               {{"polyline", PathCurve::Polyline},
                                {"catmullRom", PathCurve::CatmullRom},
                                {"bezier", PathCurve::Bezier}});
    reader.Read("spacing", m_spacing);
    if (m_spacing <= 0.0f) {
        reader.Fail("spacing", "must be above 0");
        m_spacing = 0.05f;
    }
    m_dirty = true;
}
