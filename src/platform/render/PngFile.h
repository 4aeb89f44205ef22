// PngFile: pictures read from and written to PNG files with libpng, as RGBA bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace PngFile {

// The picture as an RGBA32 surface (the caller frees it with SDL_FreeSurface), or null with the reason
// in `error`. Every kind of PNG comes out as 8-bit RGBA: palettes and grey expanded, opaque ones with
// an alpha of 255.
SDL_Surface* Load(const std::filesystem::path& file, std::string& error);

// Writes tightly packed RGBA rows, top row first; false with the reason in `error`.
bool Save(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height,
          std::string& error);

} // namespace PngFile
