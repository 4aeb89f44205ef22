// The launcher's few flags: everything else the game decides for itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    double seconds = 0.0; // 0: play until the window closes; headless runs default to 10 s
    double speed = 0.0;   // headless: game seconds per real second (0 = as fast as the machine allows)
    std::filesystem::path saveDir;     // empty: $XDG_DATA_HOME/reelstack
    std::filesystem::path summaryJson; // empty: no summary file
    std::filesystem::path screenshots; // empty: no screenshots
    bool help = false;
};

struct LaunchParse {
    std::optional<LaunchOptions> options;
    std::string error; // set when options is empty
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchUsage();

// Where the save and the log live when no --save-dir is given.
std::filesystem::path DefaultSaveDir();
