// Light: template fields and the list of live lights.
#include "platform/render/Light.h"

#include "platform/engine/FieldReader.h"

// Keeps live lights in a shared, unordered list, each storing its slot so that its destructor can
// remove it in constant time, and fills a light's settings from template fields.
Light::Light() {
    Track();
}

Light::Light(const Light& o)
    : Component(o), m_enabled(o.m_enabled), m_type(o.m_type), m_color(o.m_color), m_intensity(o.m_intensity) {
    Track();
}

void Light::Track() {
    m_index = s_all.size();
    s_all.push_back(this);
}

Light::~Light() {
    Light* last = s_all.back();
    // The last light takes the freed slot; a light that is itself last just overwrites its own
    // entry.
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
}

void Light::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.ReadEnum("lightType", m_type, {{"Directional", Type::Directional}});
    reader.Read("color", m_color);
    reader.Read("intensity", m_intensity);
    reader.Read("enabled", m_enabled);
}
