// Texture: an RGBA picture uploaded to the GPU, and the cache that loads pictures by resource path once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

struct SDL_Surface;

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    // Uploads any SDL surface (converted to RGBA bytes). Needs a current GL context; null on failure.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface,
                                                TextureFilter filter = TextureFilter::Linear);
    // Tightly packed RGBA rows, top row first; null leaves the pixels undefined, to be uploaded later.
    static std::unique_ptr<Texture> FromRgba(const std::uint8_t* pixels, int width, int height,
                                             TextureFilter filter = TextureFilter::Linear);
    // One byte a pixel, drawn as white with that byte for alpha (text atlas pages); starts undefined.
    static std::unique_ptr<Texture> Coverage(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned Id() const { return m_id; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    Texture() = default;
    // A new texture of that size, bound, filtered and clamped at its edges; its pixels are the caller's.
    static std::unique_ptr<Texture> Bound(int width, int height, TextureFilter filter);
    unsigned m_id = 0;
    int m_width = 0;
    int m_height = 0;
};

// Pictures by resource path ("Atlas/Common/coin_34"), loaded on first use and kept until Clear.
class TextureCache {
public:
    static TextureCache& Instance();
    ~TextureCache();
    // The picture, or null (logged once per path) when it is missing or unreadable.
    const Texture* Get(std::string_view path);
    // With prefetching on, a picture named before it is drawn (a sprite given to an image) is decoded on
    // a thread of the cache's own meanwhile, and Get only uploads it; off (the default), this does
    // nothing and Get decodes.
    void SetPrefetching(bool on);
    void Prefetch(std::string_view path);
    // Drops every texture, and every picture decoded or being decoded; call before the GL context goes
    // away.
    void Clear();
    std::size_t Size() const { return m_textures.size(); }
    // Changes with every Clear (never 0), so a texture remembered elsewhere knows it is gone.
    std::uint64_t Generation() const { return m_generation; }

private:
    // Looked up by the caller's text itself, without making a key string.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Texture>, PathHash, std::equal_to<>> m_textures;
    std::uint64_t m_generation = 1;

    // A picture decoded to RGBA bytes, or why it could not be.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    static Decoded Decode(std::string_view path);
    void Work();
    void StopWorker();
    // Prefetched pictures by path: queued (not started), being decoded, or done.
    struct Pending {
        bool started = false;
        bool done = false;
        // Wanted while the worker had it, and decoded where it was wanted: the worker drops its copy.
        bool abandoned = false;
        Decoded decoded;
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Pending, std::less<>> m_pending;
    std::deque<std::string> m_queue;
    std::thread m_worker;
    bool m_prefetching = false;
    bool m_stop = false;
};
