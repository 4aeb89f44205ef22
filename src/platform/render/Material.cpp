// Material: parameters, parsing of authored materials, and their library.
#include "platform/render/Material.h"

#include <SDL2/SDL_video.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace {

// Reads authored JSON materials into value objects and keeps them by resource path. Load runs
// Parse at most once per path and stores the outcome, good or bad, until Clear. Parse passes
// dissolve and sky values through the public setters, so a progress in JSON is clamped like one
// set at run time. A texture named by path stays a string until GetTexture runs with a GL context.
constexpr std::string_view kProgress = "_Progress";

bool ReadColor(const nlohmann::json& j, std::string_view key, Color& out, std::string& error) {
    // The type check comes first because get<std::string>() throws on a value that is not a
    // string.
    if (!j.is_string()) {
        error = fmt::format("\"{}\" must be a colour text like \"#FFAA33\"", key);
        return false;
    }
    const std::optional<Color> c = Color::FromHex(j.get<std::string>());
    if (!c) {
        error = fmt::format("\"{}\" is not a colour: \"{}\"", key, j.get<std::string>());
        return false;
    }
    out = *c;
    return true;
}

} // namespace

float Material::GetFloat(std::string_view name) const {
    if (name == kProgress) return m_progress;
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    if (name == kProgress) {
        m_progress = Mathf::Clamp01(value);
        // Setting any progress marks the material as dissolving, even 1; an input of 1.5 is stored
        // as 1.
        m_dissolve = true;
    }
}

const Texture* Material::GetTexture() const {
    // Without a GL context the attempt is not used up, so a later call can still load. After one
    // attempt a null result stays until SetTexturePath resets the flag.
    if (m_texture == nullptr && !m_textureTried && !m_texturePath.empty() &&
        SDL_GL_GetCurrentContext() != nullptr) {
        m_textureTried = true;
        m_texture = TextureCache::Instance().Get(m_texturePath);
    }
    return m_texture;
}

bool Material::HasProperty(std::string_view name) const {
    return name == kProgress ? m_dissolve : name == "_Color";
}

void Material::SetSky(Color top, Color bottom) {
    m_hasSky = true;
    m_skyTop = top;
    m_skyBottom = bottom;
}

std::optional<Material> Material::Parse(std::string_view json, std::string_view name, std::string& error) {
    // The false argument turns exceptions off: malformed text gives a discarded value, tested
    // next.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Material m;
    m.m_name = name;
    Color skyTop = Color::White();
    Color skyBottom = Color::White();
    bool anySky = false;
    for (const auto& [key, value] : root.items()) {
        if (key == "color") {
            if (!ReadColor(value, key, m.m_color, error)) return std::nullopt;
        } else if (key == "texture") {
            if (!value.is_string()) {
                error = "\"texture\" must be a resource path";
                return std::nullopt;
            }
            m.m_texturePath = value.get<std::string>();
        } else if (key == "transparent" || key == "lit") {
            if (!value.is_boolean()) {
                error = fmt::format("\"{}\" must be true or false", key);
                return std::nullopt;
            }
            if (key == "transparent")
                m.m_queue = value.get<bool>() ? RenderQueue::Transparent : RenderQueue::Opaque;
            else
                m.m_lit = value.get<bool>();
        } else if (key == kProgress) {
            if (!value.is_number()) {
                error = "\"_Progress\" must be a number";
                return std::nullopt;
            }
            m.SetFloat(kProgress, value.get<float>());
        } else if (key == "skyTop" || key == "skyBottom") {
            if (!ReadColor(value, key, key == "skyTop" ? skyTop : skyBottom, error)) return std::nullopt;
            anySky = true;
        } else {
            error = fmt::format("unknown key \"{}\"", key);
            return std::nullopt;
        }
    }
    // One sky key is enough for a sky; the colour left out stays white.
    if (anySky) m.SetSky(skyTop, skyBottom);
    return m;
}

MaterialLibrary& MaterialLibrary::Instance() {
    static MaterialLibrary library;
    return library;
}

const Material* MaterialLibrary::Load(std::string_view path) {
    const std::string key(path);
    // The map holds pointers, so materials stay at the same address when it grows. A stored null
    // counts as found and is returned without another load.
    if (auto it = m_materials.find(key); it != m_materials.end()) return it->second.get();
    std::unique_ptr<Material> material;
    if (const std::optional<std::string> text = Resources::LoadText(path)) {
        std::string error;
        std::optional<Material> parsed = Material::Parse(*text, path, error);
        if (parsed) {
            material = std::make_unique<Material>(std::move(*parsed));
        } else {
            Log::ErrorF("Material \"{}\": {}", key, error);
        }
    } else {
        Log::ErrorF("Material \"{}\" not found", key);
    }
    const Material* result = material.get();
    // Failures are stored too, which is what limits the log to one error per path.
    m_materials.emplace(key, std::move(material));
    return result;
}

void MaterialLibrary::Clear() {
    // Destroys the materials, so pointers handed out by Load must not be used afterwards.
    m_materials.clear();
}
