// Texture: uploading surfaces and pixel arrays; loading pictures from resources.
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

std::unique_ptr<Texture> Texture::FromRgba(const std::uint8_t* pixels, int width, int height,
                                           TextureFilter filter) {
    if (width <= 0 || height <= 0) return nullptr;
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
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

const Texture* TextureCache::Get(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();
    const std::string key(path);
    std::unique_ptr<Texture> texture;
    if (auto file = Resources::Find(path, {".png", ".jpg", ""})) {
        SDL_Surface* surface = IMG_Load(file->string().c_str());
        if (surface == nullptr) {
            Log::ErrorF("Texture: cannot read \"{}\" ({})", key, IMG_GetError());
        } else {
            texture = Texture::FromSurface(surface);
            SDL_FreeSurface(surface);
        }
    } else {
        Log::ErrorF("Texture: no picture \"{}\"", key);
    }
    // A miss is remembered too, so a missing picture is reported once and not searched every frame.
    const Texture* result = texture.get();
    m_textures.emplace(key, std::move(texture));
    return result;
}

void TextureCache::Clear() {
    m_textures.clear();
    ++m_generation;
}
