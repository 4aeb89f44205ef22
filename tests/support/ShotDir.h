// ShotDir: where the look tests put their pictures, so that an ordinary test run leaves the checkout clean.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

// The build tree's shots/ folder; docs/shots of the checkout when REELSTACK_REFRESH_SHOTS is set (not to
// "0"), which is how `make shots` refreshes the committed pictures. The folder exists on return.
inline std::filesystem::path ShotDir() {
    const char* refresh = std::getenv("REELSTACK_REFRESH_SHOTS");
    const bool docs = refresh != nullptr && *refresh != '\0' && std::string_view(refresh) != "0";
    const std::filesystem::path dir = docs ? std::filesystem::path(REELSTACK_SOURCE_DIR) / "docs" / "shots"
                                           : std::filesystem::path(REELSTACK_BINARY_DIR) / "shots";
    std::filesystem::create_directories(dir);
    return dir;
}
