// ShotDir: where the look tests put their pictures, so that an ordinary test run leaves the checkout clean.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

// Whether REELSTACK_REFRESH_SHOTS is set (not to "0"), as `make shots` sets it to redraw the committed
// pictures. A test whose pictures are extras (the same window in more languages) draws them only then:
// under the sanitizers a picture costs a tenth of a second to write.
inline bool RefreshingShots() {
    const char* refresh = std::getenv("REELSTACK_REFRESH_SHOTS");
    return refresh != nullptr && *refresh != '\0' && std::string_view(refresh) != "0";
}

// The build tree's shots/ folder; docs/shots of the checkout while refreshing. The folder exists on return.
inline std::filesystem::path ShotDir() {
    const std::filesystem::path dir = RefreshingShots()
                                          ? std::filesystem::path(REELSTACK_SOURCE_DIR) / "docs" / "shots"
                                          : std::filesystem::path(REELSTACK_BINARY_DIR) / "shots";
    std::filesystem::create_directories(dir);
    return dir;
}
