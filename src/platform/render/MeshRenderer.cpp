// MeshRenderer: template fields and the list of live renderers.
#include "platform/render/MeshRenderer.h"

#include "platform/engine/FieldReader.h"

// Keeps live renderers in a shared list, each storing its slot for constant-time removal, and sets
// up shape and material from template fields. ReadFields starts from a named material, if there is
// one, and lays the individual fields over it.
MeshRenderer::MeshRenderer() {
    Track();
}

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), m_enabled(o.m_enabled), m_shape(o.m_shape), m_material(o.m_material) {
    Track();
}

void MeshRenderer::Track() {
    m_index = s_all.size();
    s_all.push_back(this);
}

MeshRenderer::~MeshRenderer() {
    // Swap-remove keeps the list dense; the moved renderer learns its new place.
    MeshRenderer* last = s_all.back();
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
}

void MeshRenderer::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    std::string text;
    // Read before the other material fields, because the assignment replaces the whole material
    // and would wipe out earlier overrides. It copies the library's entry, so the changes below
    // stay with this renderer.
    if (reader.Read("material", text)) {
        if (const Material* m = MaterialLibrary::Instance().Load(text)) {
            m_material = *m;
        } else {
            reader.Fail("material", "no material \"" + text + "\"");
        }
    }
    if (reader.Read("mesh", text)) {
        if (std::optional<MeshKind> kind = ParseMeshKind(text)) {
            m_shape.kind = *kind;
        } else {
            reader.Fail("mesh", "unknown mesh \"" + text + "\"");
        }
    }
    reader.Read("size", m_shape.size);
    reader.Read("radius", m_shape.radius);
    reader.Read("segments", m_shape.segments);
    // Starts from the material's current colour, which is only written back when the field was
    // read.
    Color c = m_material.GetColor();
    if (reader.Read("color", c)) m_material.SetColor(c);
    bool flag = false;
    if (reader.Read("transparent", flag))
        m_material.SetQueue(flag ? RenderQueue::Transparent : RenderQueue::Opaque);
    if (reader.Read("lit", flag)) m_material.SetLit(flag);
    if (reader.Read("texture", text)) m_material.SetTexturePath(text);
    float progress = 1.0f;
    // Going through SetFloat also makes the material a dissolving one, even at progress 1.
    if (reader.Read("_Progress", progress)) m_material.SetFloat("_Progress", progress);
    reader.Read("enabled", m_enabled);
}
