// The pictures interface images show: "Atlas/<pack>/<name>.png", found once and remembered with their size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class Texture;

struct SpriteInfo {
    std::string pack;
    std::string name;
    // The resource path, "Atlas/<pack>/<name>": the texture cache's key, made once.
    std::string path;
    std::filesystem::path file;
    int width = 0;
    int height = 0;

    // The picture on the GPU, loaded on first use and then remembered here, so a frame that draws the
    // sprite makes no key and searches no map (null when it cannot be read).
    const Texture* GetTexture() const;

private:
    mutable const Texture* m_texture = nullptr;
    mutable std::uint64_t m_textureGeneration = 0;
};

namespace Sprites {

// nullptr when the picture does not exist (or is not a readable PNG). Missing pictures are
// remembered too, so asking again costs a map lookup.
const SpriteInfo* Find(std::string_view pack, std::string_view name);
// Why Find gave nothing: "not found", or "cannot be decoded (...)" for a file that is there but is no
// PNG this game can read; empty when the picture is fine.
std::string Problem(std::string_view pack, std::string_view name);
// Forgets what was found (tests that add pictures, a changed resource root).
void ClearCache();
// Changes with every ClearCache: a sprite remembered from before it is gone.
std::uint64_t Generation();

} // namespace Sprites
