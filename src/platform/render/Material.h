// Material: how a surface is drawn (colour, alpha, picture, light, the dissolve "_Progress"), and the library
// of authored ones.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"

class Texture;

enum class RenderQueue { Opaque, Transparent };

// A value type: renderers hold their own copy, so changing one renderer's colour or progress never
// reaches another's. Authored materials ("Material/<name>.json") are read with Parse:
//   {"color": "#RRGGBB[AA]", "texture": "Atlas/...", "transparent": true, "lit": true,
//    "_Progress": 1.0, "skyTop": "#...", "skyBottom": "#..."}
// every key optional; "_Progress" makes it a dissolving material (1 whole, 0 gone); the sky colours
// make it usable as a scene's sky box (a vertical gradient).
class Material {
public:
    Material() = default;
    explicit Material(Color color) : m_color(color) {}

    // Nothing, with the reason in `error`, for malformed JSON, unknown keys or bad values.
    static std::optional<Material> Parse(std::string_view json, std::string_view name, std::string& error);

    const std::string& Name() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Float parameters by name; "_Progress" is the dissolve amount. Unknown names read 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasProperty(std::string_view name) const;

    // The picture: set directly, or named by path and loaded on first use once a GL context exists.
    const Texture* GetTexture() const;
    void SetTexture(const Texture* texture) {
        m_texture = texture;
        m_texturePath.clear();
    }
    void SetTexturePath(std::string_view path) {
        m_texturePath = path;
        m_texture = nullptr;
        m_textureTried = false;
    }
    const std::string& TexturePath() const { return m_texturePath; }

    RenderQueue Queue() const { return m_queue; }
    void SetQueue(RenderQueue queue) { m_queue = queue; }
    bool Lit() const { return m_lit; }
    void SetLit(bool lit) { m_lit = lit; }
    bool Dissolves() const { return m_dissolve; }
    float Progress() const { return m_progress; }

    bool HasSky() const { return m_hasSky; }
    Color SkyTop() const { return m_skyTop; }
    Color SkyBottom() const { return m_skyBottom; }
    void SetSky(Color top, Color bottom);

private:
    std::string m_name;
    Color m_color = Color::White();
    mutable const Texture* m_texture = nullptr;
    mutable bool m_textureTried = false;
    std::string m_texturePath;
    RenderQueue m_queue = RenderQueue::Opaque;
    bool m_lit = true;
    bool m_dissolve = false;
    float m_progress = 1.0f;
    bool m_hasSky = false;
    Color m_skyTop = Color::White();
    Color m_skyBottom = Color::White();
};

// Authored materials by resource path ("Material/Transparent"), parsed once. Pictures they name are
// loaded through the texture cache when first drawn.
class MaterialLibrary {
public:
    static MaterialLibrary& Instance();
    // The material, or null when the resource is missing or malformed (logged once per path).
    const Material* Load(std::string_view path);
    void Clear();

private:
    std::unordered_map<std::string, std::unique_ptr<Material>> m_materials;
};
