// Image: picture lookup, native size, aspect fitting and template fields.
#include "platform/ui/Image.h"

#include "platform/engine/FieldReader.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteInfo.h"

bool Image::SetSprite(std::string_view name, std::string_view pack) {
    // Pooled pictures are told their sprite each time they come back: the same one costs nothing.
    if (m_sprite != nullptr && m_spriteGeneration == Sprites::Generation() && name == m_spriteName &&
        pack == m_spritePack)
        return true;
    m_spriteName = name;
    m_spritePack = pack;
    m_sprite = Sprites::Find(pack, name);
    m_spriteGeneration = Sprites::Generation();
    return m_sprite != nullptr || name.empty();
}

void Image::ClearSprite() {
    m_spriteName.clear();
    m_spritePack.clear();
    m_sprite = nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (m_sprite == nullptr || rt == nullptr) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
}

Rect Image::DrawRect() const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return {};
    Rect r = rt->GetRect();
    if (!m_preserveAspect || m_sprite == nullptr || r.width <= 0.0f || r.height <= 0.0f) return r;
    float aspect = static_cast<float>(m_sprite->width) / static_cast<float>(m_sprite->height);
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * rt->Pivot().x, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * rt->Pivot().y, r.width, h};
}

void Image::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("sprite", m_spriteName);
    reader.Read("atlas", m_spritePack);
    reader.ReadEnum("imageType", m_type,
                    {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    reader.ReadEnum("fillMethod", m_fillMethod,
                    {{"Horizontal", FillMethod::Horizontal},
                     {"Vertical", FillMethod::Vertical},
                     {"Radial360", FillMethod::Radial360}});
    reader.Read("fillOrigin", m_fillOrigin);
    reader.Read("fillClockwise", m_fillClockwise);
    float fill = m_fillAmount;
    if (reader.Read("fillAmount", fill)) SetFillAmount(fill);
    reader.Read("preserveAspect", m_preserveAspect);
    reader.Read("cornerRadius", m_cornerRadius);
    reader.Read("border", m_border);
    if (!m_spriteName.empty()) {
        m_sprite = Sprites::Find(m_spritePack, m_spriteName);
        // A template naming a picture that is not shipped still loads: the panel shows its colour.
        if (m_sprite == nullptr)
            Log::Warning(reader.Path() + ": sprite \"Atlas/" + m_spritePack + "/" + m_spriteName + "\" " +
                         Sprites::Problem(m_spritePack, m_spriteName));
    }
    bool native = false;
    if (reader.Read("setNativeSize", native) && native) SetNativeSize();
}
