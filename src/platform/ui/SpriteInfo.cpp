// Sprite lookup: the file and the pixel size from the PNG header, without decoding the picture.
#include "platform/ui/SpriteInfo.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>

#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace {

std::map<std::string, std::unique_ptr<SpriteInfo>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<SpriteInfo>, std::less<>> cache;
    return cache;
}

// The pictures that exist as files but cannot be read, with why.
std::map<std::string, std::string, std::less<>>& Undecodable() {
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

// Width and height are the big-endian words at bytes 16 and 20 of the IHDR chunk.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (head[i] != kSignature[i]) return false;
    auto word = [&](std::size_t at) {
        return static_cast<int>(
            (static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
            (static_cast<unsigned>(head[at + 2]) << 8) | static_cast<unsigned>(head[at + 3]));
    };
    width = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

} // namespace

namespace Sprites {

const SpriteInfo* Find(std::string_view pack, std::string_view name) {
    if (name.empty()) return nullptr;
    // The key is put together in one buffer that keeps its room, so a lookup of a known sprite
    // allocates nothing.
    static std::string key;
    key.assign("Atlas/").append(pack).append("/").append(name);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::unique_ptr<SpriteInfo> info;
    if (Resources::IsSafePath(key)) {
        if (auto file = Resources::Find(key, {".png"})) {
            auto s = std::make_unique<SpriteInfo>();
            if (ReadPngSize(*file, s->width, s->height)) {
                s->pack = pack;
                s->name = name;
                s->path = key;
                s->file = *file;
                info = std::move(s);
                // Named now, drawn a little later: the cache may decode it meanwhile.
                TextureCache::Instance().Prefetch(key);
            } else {
                Undecodable()[key] =
                    "cannot be decoded (" + file->string() + " has no PNG header with a size)";
            }
        }
    }
    const SpriteInfo* result = info.get();
    cache.emplace(key, std::move(info));
    return result;
}

std::string Problem(std::string_view pack, std::string_view name) {
    if (Find(pack, name) != nullptr) return {};
    std::string key = "Atlas/";
    key.append(pack).append("/").append(name);
    const auto it = Undecodable().find(key);
    return it != Undecodable().end() ? it->second : "not found";
}

namespace {
std::uint64_t g_generation = 1;
}

void ClearCache() {
    Cache().clear();
    Undecodable().clear();
    ++g_generation;
}

std::uint64_t Generation() {
    return g_generation;
}

} // namespace Sprites

const Texture* SpriteInfo::GetTexture() const {
    TextureCache& cache = TextureCache::Instance();
    // Zero is no generation, so the first call always asks the cache.
    if (m_textureGeneration != cache.Generation()) {
        m_texture = cache.Get(path);
        m_textureGeneration = cache.Generation();
    }
    return m_texture;
}
