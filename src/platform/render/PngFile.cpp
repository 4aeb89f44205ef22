// PngFile: libpng's simplified reader and writer. Only PNG is shipped, so no other decoder (and none of
// the libraries behind one) is loaded when the game starts.
#include "platform/render/PngFile.h"

#include <SDL2/SDL.h>
#include <png.h>

namespace PngFile {

SDL_Surface* Load(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        error = image.message;
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // 8-bit channels: the stride in components is the pitch in bytes.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Save(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height,
          std::string& error) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        error = "no picture to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, file.c_str(), 0, rgba, width * 4, nullptr) == 0) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace PngFile
