// NavMeshObstacle: a box that navigation agents walk around, seen from above as a turned rectangle.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// The obstacle's footprint on the floor: centre, two unit axes on the floor and the half sizes along them.
struct FloorRect {
    Vector2 centre;
    Vector2 u = {1.0f, 0.0f};
    Vector2 v = {0.0f, 1.0f};
    Vector2 half;

    bool Contains(Vector2 p, float margin = 0.0f) const;
    // Whether the segment a-b passes through the inside (touching an edge or a corner does not count).
    bool Blocks(Vector2 a, Vector2 b) const;
    FloorRect Inflated(float by) const { return {centre, u, v, {half.x + by, half.y + by}}; }
    // Corners in turn, pushed `out` beyond the edges.
    void Corners(Vector2 out[4], float push = 0.0f) const;
};

// Template fields: {"type": "NavMeshObstacle", "center": [0, 0, 0], "size": [1, 1, 1], "enabled": true}.
// It counts while enabled on an object active in the hierarchy; the object's turn about the up axis
// turns the footprint.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle();
    NavMeshObstacle(const NavMeshObstacle& o);
    ~NavMeshObstacle() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 c) { m_center = c; }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 s) { m_size = s; }

    bool Counts() const;
    FloorRect Footprint() const;

    void ReadFields(FieldReader& reader) override;

    static const std::vector<NavMeshObstacle*>& All() { return s_all; }

private:
    void Track();
    bool m_enabled = true;
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
    std::size_t m_index = 0;
    static inline std::vector<NavMeshObstacle*> s_all;
};
