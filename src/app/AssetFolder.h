// AssetFolder: where an installed or moved game finds its resources, worked out from its own executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AssetSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;
    // One line for the player: where it looked, when nothing was found.
    std::string Problem() const;
};

class AssetFolder {
public:
    // The running program's own file (/proc/self/exe), empty when the system will not say.
    static std::filesystem::path Executable();
    // "assets" beside the executable (a build tree), then "../share/reelstack" (an install). A folder
    // counts when it holds the tables and the rendered pictures, so a half-copied one is not taken.
    static AssetSearch Locate(const std::filesystem::path& executable);
    // The window icon inside a found folder.
    static std::filesystem::path Icon(const std::filesystem::path& folder);
};
