// Finding the asset folder from the executable's place, so the game runs from wherever it was put.
#include "app/AssetFolder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsTheGame(const fs::path& folder) {
    std::error_code ec;
    // The error_code overloads turn a missing or unreadable path into a plain false instead of an
    // exception.
    return fs::is_regular_file(folder / "refdata" / "world.txt", ec) &&
           fs::is_directory(folder / "Atlas", ec);
}

} // namespace

// Reads only the tried list, so it is meaningful after a Locate that left found empty; an empty
// list means Locate was given no path.
std::string AssetSearch::Problem() const {
    std::string places;
    for (const fs::path& p : tried)
        places += (places.empty() ? "" : " and ") + p.string();
    return "reelstack: the game's files (refdata/, Atlas/) were not found; looked in " +
           (places.empty() ? std::string("no folder (the program's own path is unknown)") : places) +
           ". Reinstall the game or run it from its build folder.";
}

fs::path AssetFolder::Executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

AssetSearch AssetFolder::Locate(const fs::path& executable) {
    AssetSearch search;
    if (executable.empty()) return search;
    const fs::path dir = executable.parent_path();
    // For /opt/x/bin/game this tries /opt/x/bin/assets, then /opt/x/share/reelstack; the first
    // match wins.
    for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "share" / "reelstack"}) {
        // Recorded before the check, so a failed candidate still reaches the player's message.
        search.tried.push_back(candidate.lexically_normal());
        if (HoldsTheGame(candidate)) {
            search.found = candidate.lexically_normal();
            break;
        }
    }
    return search;
}

// Only joins the path; whether the picture exists is left to the caller.
fs::path AssetFolder::Icon(const fs::path& folder) {
    return folder / "icons" / "reelstack-256.png";
}
