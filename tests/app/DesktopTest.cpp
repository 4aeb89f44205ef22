// The game as a desktop program: run with no display, files found from where the program is, screenshot
// names. The launcher itself runs here as a child process, with the environment a player would have.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetFolder.h"
#include "app/GameApp.h"

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int code = -1;
    std::string err;
};

// Runs a shell command line, its stderr kept.
ProcessRun Shell(const std::string& command, const fs::path& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    ProcessRun run;
    const int status = std::system((command + " 2>" + errFile.string() + " >/dev/null").c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

} // namespace

TEST(NoDisplay, ThePlayerIsToldInOneLineAndAShortDemoEndsByItself) {
    TempDir home;
    ASSERT_FALSE(home.Path().empty());
    // No display at all and no driver asked for, as on a server or in a plain SSH session.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME=" + home.Path().string() +
        " XDG_DATA_HOME= XDG_STATE_HOME= ASAN_OPTIONS=detect_leaks=0 " +
        REELSTACK_BINARY_DIR "/reelstack --seconds=1";
    const auto start = std::time(nullptr);
    const ProcessRun run = Shell(command, home.Path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_LT(std::time(nullptr) - start, 60);
    const std::string line = "reelstack: no display to play on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "start it from an X11 or Wayland desktop session to play. Showing a 1-second "
                             "headless demo instead.\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    // The demo plays in a save of its own: the player's save folder is never made.
    EXPECT_FALSE(fs::exists(home.Path() / ".local" / "share" / "reelstack" / "prefs.db"));
}

TEST(AssetFolder, FoundBesideTheProgramThenInShareOtherwiseTheErrorSaysWhere) {
    TempDir root;
    const fs::path buildTree = root.Path() / "build";
    Touch(buildTree / "assets" / "refdata" / "world.txt");
    fs::create_directories(buildTree / "assets" / "Atlas");
    const fs::path prefix = root.Path() / "usr";
    Touch(prefix / "share" / "reelstack" / "refdata" / "world.txt");
    fs::create_directories(prefix / "share" / "reelstack" / "Atlas");
    // A copy that stopped half-way (tables, no pictures) beside an installed program is passed over.
    Touch(prefix / "bin" / "assets" / "refdata" / "world.txt");

    const AssetSearch inBuild = AssetFolder::Locate(buildTree / "reelstack");
    ASSERT_TRUE(inBuild.found);
    EXPECT_EQ(*inBuild.found, buildTree / "assets");
    const AssetSearch installed = AssetFolder::Locate(prefix / "bin" / "reelstack");
    ASSERT_TRUE(installed.found);
    EXPECT_EQ(*installed.found, prefix / "share" / "reelstack");

    const AssetSearch lost = AssetFolder::Locate(root.Path() / "elsewhere" / "reelstack");
    EXPECT_FALSE(lost.found);
    const std::string problem = lost.Problem();
    EXPECT_NE(problem.find((root.Path() / "elsewhere" / "assets").string()), std::string::npos) << problem;
    EXPECT_NE(problem.find((root.Path() / "share" / "reelstack").string()), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
}

TEST(AssetFolder, AProgramMovedAwayFromItsFilesStopsWithExitOne) {
    TempDir dir;
    fs::copy_file(REELSTACK_BINARY_DIR "/reelstack", dir.Path() / "reelstack");
    const ProcessRun run = Shell("ASAN_OPTIONS=detect_leaks=0 " + (dir.Path() / "reelstack").string() +
                                     " --headless --seconds=1",
                                 dir.Path());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("the game's files (refdata/, Atlas/) were not found; looked in " +
                           (dir.Path() / "assets").string()),
              std::string::npos)
        << run.err;
}

TEST(Screenshot, NamedByLocalTimeAndNumberedWithinTheSameSecond) {
    TempDir dir;
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    const fs::path first = GameApp::ScreenshotFileName(dir.Path(), t);
    EXPECT_EQ(first.filename(), "reelstack-20261225-090507.png");
    Touch(first);
    EXPECT_EQ(GameApp::ScreenshotFileName(dir.Path(), t).filename(), "reelstack-20261225-090507-2.png");
}
