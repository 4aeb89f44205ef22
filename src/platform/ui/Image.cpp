// Image: picture lookup, native size, aspect fitting and template fields.
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldReader.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteInfo.h"

namespace {

// A text field of a template node, or empty (a field of another kind is the build's to report).
std::string TextField(const nlohmann::json& node, const char* key) {
    // The type is checked first because get<std::string>() throws on a value that is not a string.
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Walks the node tree depth first, adding a node's own pictures before those of its children. A
// picture used twice is listed twice, and nodes of an unexpected shape are skipped.
void NamePictures(const nlohmann::json& node, std::vector<std::string>& named) {
    if (!node.is_object()) return;
    if (auto list = node.find("components"); list != node.end() && list->is_array()) {
        for (const nlohmann::json& c : *list) {
            if (!c.is_object() || TextField(c, "type") != "Image") continue;
            const std::string name = TextField(c, "sprite");
            if (name.empty()) continue;
            // Names that find no picture are left out, so the list holds only paths of known
            // sprites.
            if (const SpriteInfo* sprite = Sprites::Find(TextField(c, "atlas"), name))
                named.push_back(sprite->path);
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children)
            NamePictures(child, named);
    }
}

} // namespace

std::vector<std::string> Image::NamePicturesOf(std::string_view templatePath) {
    std::vector<std::string> named;
    // A rejected path and a file that cannot be loaded both end as nullopt, and so as an empty
    // list.
    const std::optional<std::string> text =
        Resources::IsSafePath(templatePath) ? Resources::LoadText(templatePath) : std::nullopt;
    if (!text) return named;
    // Not a check of the file: a file that does not parse names nothing, and its build says why.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false, true);
    // Parsing runs with exceptions off, so a syntax error yields a discarded value instead of a
    // throw; the last argument lets the file contain comments.
    if (!root.is_discarded()) NamePictures(root, named);
    return named;
}

bool Image::SetSprite(std::string_view name, std::string_view pack) {
    // Pooled pictures are told their sprite each time they come back: the same one costs nothing.
    if (m_sprite != nullptr && m_spriteGeneration == Sprites::Generation() && name == m_spriteName &&
        pack == m_spritePack)
        return true;
    // The names are kept even when the lookup fails. m_sprite is then null, so the shortcut above
    // is not taken and the next call with the same names looks again.
    m_spriteName = name;
    m_spritePack = pack;
    m_sprite = Sprites::Find(pack, name);
    // Ties the pointer to the sprite table's current generation; once that number changes,
    // SetSprite looks the picture up afresh even for the same names.
    m_spriteGeneration = Sprites::Generation();
    return m_sprite != nullptr || name.empty();
}

// The stored generation can stay, since a null m_sprite alone defeats the shortcut in SetSprite.
void Image::ClearSprite() {
    m_spriteName.clear();
    m_spritePack.clear();
    m_sprite = nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (m_sprite == nullptr || rt == nullptr) return;
    // Bringing the anchors together makes sizeDelta the whole size. With anchors still stretched
    // over a parent 400 wide, a picture of 64 would come out 464 wide.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
}

Rect Image::DrawRect() const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return {};
    Rect r = rt->GetRect();
    if (!m_preserveAspect || m_sprite == nullptr || r.width <= 0.0f || r.height <= 0.0f) return r;
    float aspect = static_cast<float>(m_sprite->width) / static_cast<float>(m_sprite->height);
    // The rectangle is wider than the picture, so height decides: a square picture in 200 by 100
    // is drawn 100 wide. The spare 100 is split by the pivot, 50 on each side at 0.5, and all on
    // the right at 0.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * rt->Pivot().x, r.y, w, r.height};
    }
    // Here width decides: aspect 2 in a rectangle of 100 by 200 gives a height of 50, with the
    // spare 150 split by the pivot.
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
    // Uses the setter so that the amount is held between 0 and 1.
    if (reader.Read("fillAmount", fill)) SetFillAmount(fill);
    reader.Read("preserveAspect", m_preserveAspect);
    reader.Read("cornerRadius", m_cornerRadius);
    reader.Read("border", m_border);
    // The lookup waits until both the name and the pack have been read, as it needs the pair.
    if (!m_spriteName.empty()) {
        m_sprite = Sprites::Find(m_spritePack, m_spriteName);
        // A template naming a picture that is not shipped still loads: the panel shows its colour.
        if (m_sprite == nullptr)
            Log::Warning(reader.Path() + ": sprite \"Atlas/" + m_spritePack + "/" + m_spriteName + "\" " +
                         Sprites::Problem(m_spritePack, m_spriteName));
    }
    bool native = false;
    // Comes after the lookup because SetNativeSize takes its size from m_sprite and does nothing
    // without one.
    if (reader.Read("setNativeSize", native) && native) SetNativeSize();
}
