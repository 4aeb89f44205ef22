// Light: the scene's sun, a directional light shining along its object's forward.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Template fields: {"type": "Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 1}.
class Light : public Component {
public:
    enum class Type { Directional };

    Light();
    Light(const Light& o);
    ~Light() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    Type GetType() const { return m_type; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i; }

    void ReadFields(FieldReader& reader) override;

    static const std::vector<Light*>& All() { return s_all; }

private:
    void Track();
    bool m_enabled = true;
    Type m_type = Type::Directional;
    Color m_color = Color::White();
    float m_intensity = 1.0f;
    std::size_t m_index = 0;
    static inline std::vector<Light*> s_all;
};
