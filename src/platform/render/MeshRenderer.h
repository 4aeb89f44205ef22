// MeshRenderer: draws one generated shape with its own material on its object's transform.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// Template fields: {"type": "MeshRenderer", "mesh": "box", "size": [1, 2, 1], "radius": 0.1,
// "segments": 24, "material": "Material/Transparent", "color": "#FFAA33", "transparent": false,
// "lit": true, "texture": "Atlas/...", "_Progress": 1, "enabled": true}; "material" is applied first,
// the other keys change the renderer's own copy.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& o);
    ~MeshRenderer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const MeshShape& Shape() const { return m_shape; }
    void SetShape(const MeshShape& shape) { m_shape = shape; }

    // The renderer's own material: changing it changes this renderer only.
    Material& GetMaterial() { return m_material; }
    const Material& GetMaterial() const { return m_material; }
    void SetMaterial(const Material& material) { m_material = material; }
    Color GetColor() const { return m_material.GetColor(); }
    void SetColor(Color c) { m_material.SetColor(c); }

    void ReadFields(FieldReader& reader) override;

    // Every renderer alive, in creation order; the scene renderer draws those enabled on active objects.
    static const std::vector<MeshRenderer*>& All() { return s_all; }

private:
    void Track();
    bool m_enabled = true;
    MeshShape m_shape;
    Material m_material;
    std::size_t m_index = 0;
    static inline std::vector<MeshRenderer*> s_all;
};
