// GoldenImage: compares a rendered frame with a stored picture within a per-pixel tolerance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GoldenResult {
    bool ok = false;
    std::string message;
};

// Compares RGBA rows (top first) with tests/fixtures/golden/<name>.png. A pixel differs when any
// channel is off by more than `tolerance`; the frame passes when at most `maxBadFraction` of pixels
// differ. With REELSTACK_UPDATE_GOLDEN=1 the golden is rewritten instead. On failure the actual
// frame and a diff picture go to <build>/golden/<name>.actual.png and <name>.diff.png.
GoldenResult CompareWithGolden(const std::string& name, const std::vector<std::uint8_t>& rgba, int width,
                               int height, int tolerance = 8, double maxBadFraction = 0.002);
