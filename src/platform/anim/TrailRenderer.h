// TrailRenderer: a fading ribbon of points left behind a moving object, drawn as thin segments.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class MeshRenderer;

// Template fields: {"type": "TrailRenderer", "time": 0.3 (seconds a point lives), "minVertexDistance":
// 0.05, "startWidth": 0.08, "endWidth": 0, "color": "#FFFFFF", "endColor": "#FFFFFF00",
// "emitting": true, "maxPoints": 24}.
// Points are world positions taken after every behaviour has moved (LateUpdate). Segments are children
// of a holder "__trail" that cancels the object's own placement, so they sit where the points were.
// Segments are only for the eye: they are built in frames that are drawn, from the points every frame
// recorded, so a drawn frame shows the same trail whether or not the frames before it were drawn.
class TrailRenderer : public Behaviour {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    // Forgets every point (a pooled object placed somewhere new leaves no streak from its old place).
    void Clear();
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool on) { m_emitting = on; }
    float TrailTime() const { return m_time; }
    void SetTrailTime(float seconds) { m_time = seconds; }

    int PositionCount() const { return static_cast<int>(m_points.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const { return m_points[static_cast<std::size_t>(index)].position; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    void Record(float dt);
    void Draw();

    float m_time = 0.3f;
    float m_minVertexDistance = 0.05f;
    float m_startWidth = 0.08f;
    float m_endWidth = 0.0f;
    Color m_color = Color::White();
    Color m_endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_emitting = true;
    int m_maxPoints = 24;

    std::vector<Point> m_points;
    // The points moved since the segments were last built.
    bool m_segmentsStale = false;
    ObjPtr<GameObject> m_holder;
    std::vector<ObjPtr<MeshRenderer>> m_segments;
};
