// Texture: uploading surfaces and pixel arrays; loading pictures from resources.
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/resources/Resources.h"

std::unique_ptr<Texture> Texture::Bound(int width, int height, TextureFilter filter) {
    std::unique_ptr<Texture> t(new Texture());
    t->m_width = width;
    t->m_height = height;
    glGenTextures(1, &t->m_id);
    glBindTexture(GL_TEXTURE_2D, t->m_id);
    const GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

std::unique_ptr<Texture> Texture::FromRgba(const std::uint8_t* pixels, int width, int height,
                                           TextureFilter filter) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Texture> t = Bound(width, height, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

std::unique_ptr<Texture> Texture::Coverage(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Texture> t = Bound(width, height, TextureFilter::Linear);
    // Sampled as (1, 1, 1, coverage), so the interface's one shader draws it like a white picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    return t;
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, TextureFilter filter) {
    if (surface == nullptr) return nullptr;
    // ABGR8888 is R, G, B, A in memory order on little-endian machines, which is what GL_RGBA reads.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        Log::ErrorF("Texture: cannot convert a surface ({})", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> t;
    if (rgba->pitch == rgba->w * 4) {
        t = FromRgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, filter);
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        t = FromRgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, filter);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return t;
}

Texture::~Texture() {
    // Caches may be dropped after the window closed; the context took its textures with it.
    if (m_id != 0 && SDL_GL_GetCurrentContext() != nullptr) glDeleteTextures(1, &m_id);
}

TextureCache& TextureCache::Instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    StopWorker();
    for (auto& [path, pending] : m_pending)
        if (pending.decoded.surface != nullptr) SDL_FreeSurface(pending.decoded.surface);
}

TextureCache::Decoded TextureCache::Decode(std::string_view path) {
    Decoded d;
    const auto file = Resources::Find(path, {".png", ""});
    if (!file) {
        d.error = fmt::format("Texture: no picture \"{}\"", path);
        return d;
    }
    // Decoded straight into the bytes GL reads, so that the upload is a copy and nothing more.
    std::string why;
    d.surface = PngFile::Load(*file, why);
    if (d.surface == nullptr) d.error = fmt::format("Texture: cannot read \"{}\" ({})", path, why);
    return d;
}

void TextureCache::SetPrefetching(bool on) {
    if (on == m_prefetching) return;
    if (!on) {
        StopWorker();
        m_prefetching = false;
        return;
    }
    m_prefetching = true;
    m_stop = false;
    m_worker = std::thread([this] { Work(); });
}

void TextureCache::StopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void TextureCache::Prefetch(std::string_view path) {
    if (!m_prefetching || m_textures.find(path) != m_textures.end()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.find(path) != m_pending.end()) return;
        m_pending.emplace(std::string(path), Pending{});
        m_queue.emplace_back(path);
    }
    m_changed.notify_all();
}

void TextureCache::Work() {
    // Decoding ahead is worth only the time a core would otherwise idle: the thread yields to the game's
    // own, and a picture wanted before it is done is decoded where it is wanted.
    const id_t self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) setpriority(PRIO_PROCESS, self, std::min(19, nice + 5));
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        const std::string path = std::move(m_queue.front());
        m_queue.pop_front();
        auto it = m_pending.find(path);
        // Asked for meanwhile, and decoded where it was asked for.
        if (it == m_pending.end() || it->second.started) continue;
        it->second.started = true;
        lock.unlock();
        Decoded decoded = Decode(path);
        lock.lock();
        if (it->second.abandoned) {
            // Wanted before it was done and decoded there: this copy is not needed.
            if (decoded.surface != nullptr) SDL_FreeSurface(decoded.surface);
            m_pending.erase(it);
        } else {
            it->second.decoded = std::move(decoded);
            it->second.done = true;
        }
        m_changed.notify_all();
    }
}

const Texture* TextureCache::Get(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();
    const std::string key(path);
    Decoded decoded;
    bool have = false;
    if (m_prefetching) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (auto it = m_pending.find(path); it != m_pending.end()) {
            if (it->second.done) {
                decoded = std::move(it->second.decoded);
                have = true;
                m_pending.erase(it);
            } else if (it->second.started) {
                // On the worker, which may be waiting for a core: decoded here too rather than waited
                // for, and the worker drops its copy.
                it->second.abandoned = true;
            } else {
                // Still in the queue: decoded here, at once, rather than after the pictures before it.
                m_pending.erase(it);
            }
        }
    }
    if (!have) decoded = Decode(path);
    std::unique_ptr<Texture> texture;
    if (decoded.surface != nullptr) {
        texture = Texture::FromSurface(decoded.surface);
        SDL_FreeSurface(decoded.surface);
    }
    if (!decoded.error.empty()) Log::Error(decoded.error);
    // A miss is remembered too, so a missing picture is reported once and not searched every frame.
    const Texture* result = texture.get();
    m_textures.emplace(key, std::move(texture));
    return result;
}

void TextureCache::Clear() {
    {
        // Pictures on the worker finish first; those still queued are never decoded.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_queue.clear();
        m_changed.wait(lock, [this] {
            for (const auto& [path, pending] : m_pending)
                if (pending.started && !pending.done) return false;
            return true;
        });
        for (auto& [path, pending] : m_pending)
            if (pending.decoded.surface != nullptr) SDL_FreeSurface(pending.decoded.surface);
        m_pending.clear();
    }
    m_textures.clear();
    ++m_generation;
}
