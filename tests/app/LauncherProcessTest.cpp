// The launcher as a player's shell runs it: the real executable in a child process, stopped the way a
// terminal stops it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CurrencyMgr.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SaveFolderLock.h"

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as an empty string, which lets callers poll for a log that
// does not exist yet.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the child's process id, or -1 when the fork failed, which the callers check before
// waiting. The child never returns from here. The first argument must be the path of the
// executable, since execv does not search PATH.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& output) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: its own output file, the offscreen renderer, then the executable itself.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        // Both streams share one open file and so one write position; neither overwrites the
        // other's text.
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    // The last argument decides who wins: 1 replaces a video driver already set in the
    // environment, while the 0 below keeps an ASAN_OPTIONS that the caller has set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Mesa and HarfBuzz keep a little memory to the end; a sanitized build must not fail the exit on it.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    // These pointers lead into the strings of args, which outlive the call, and execv needs a null
    // pointer as the end mark.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stream flushing that the
    // child inherited from the test process, and 127 is none of the codes the tests expect.
    _exit(127);
}

// Waits for the child to end; -1 when it is still running at the deadline (it is then killed).
int WaitExit(pid_t pid, std::chrono::seconds limit, int& signalled) {
    // Stays 0 for a normal exit and for a missed deadline; otherwise it gets the signal's number,
    // which tells the two meanings of -1 apart.
    signalled = 0;
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, so the loop can watch the
    // deadline between naps of 20 ms.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This wait blocks until the killed child is collected, so no zombie process is left
            // behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFSIGNALED(status)) signalled = WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each signal gets its own folder and process. The exit code must be 0, which a process killed by
// the signal's default action cannot give.
TEST(Launcher, CtrlCAndSigtermSaveAndExitCleanlyFromAHeadlessRun) {
    for (const int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "SIGINT" : "SIGTERM");
        TempDir dir;
        const fs::path log = dir.Path() / "reelstack.log";
        // Ten hours of autoplay at twenty times real time: only the signal can end it within the test.
        const pid_t pid = Spawn({REELSTACK_EXECUTABLE, "--headless", "--autoplay", "--seconds=36000",
                                 "--speed=20", "--save-dir", dir.Path().string(), "--summary-json",
                                 (dir.Path() / "summary.json").string()},
                                dir.Path() / "output.txt");
        ASSERT_GT(pid, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        // The signal waits for this log line, because one sent while the game is still starting
        // could end it before it is ready to stop in order. After 30 seconds the test goes on
        // regardless, and the checks below report what went wrong.
        while (ReadAll(log).find("Ctrl+C or SIGTERM stops it") == std::string::npos &&
               Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A second of play, so there is something to save.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_EQ(kill(pid, sig), 0);

        int signalled = 0;
        const int code = WaitExit(pid, std::chrono::seconds(30), signalled);
        EXPECT_EQ(code, 0) << "killed by signal " << signalled << "\n" << ReadAll(dir.Path() / "output.txt");
        EXPECT_NE(ReadAll(log).find("Stopping on signal " + std::to_string(sig)), std::string::npos);

        // The summary of a stopped run is written, and the store holds the cash it reports.
        const nlohmann::json summary =
            nlohmann::json::parse(ReadAll(dir.Path() / "summary.json"), nullptr, false);
        // Parsing without exceptions turns a missing or broken file into a discarded value, which
        // is no object, so the test ends here before the lookups below.
        ASSERT_TRUE(summary.is_object());
        EXPECT_LT(summary["seconds"].get<double>(), 36000.0);
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
        ASSERT_TRUE(store);
        // The cash is stored as text and compared exactly, so the text must carry the full
        // precision of the double. A missing entry reads as "missing", which strtod turns into 0.
        EXPECT_EQ(std::strtod(store->GetString(CurrencyMgr::GOLD, "missing").c_str(), nullptr),
                  summary["cash"].get<double>());
    }
}

// The rows leave out the executable's path, which is put in front below. The output is searched
// for a part of the message, and --version shows that a flag which only prints ends with 0, not 2.
TEST(Launcher, RefusedArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string output;
    };
    for (const Case& c : {Case{{"--seconds", "inf"}, 2, "--seconds needs a finite number, not inf"},
                          Case{{"--seconds=1e300"}, 2, "is out of range"},
                          Case{{"--version"}, 0, "reelstack " REELSTACK_PROJECT_VERSION "\n"}}) {
        TempDir dir;
        std::vector<std::string> args{REELSTACK_EXECUTABLE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const pid_t pid = Spawn(args, dir.Path() / "output.txt");
        ASSERT_GT(pid, 0);
        int signalled = 0;
        EXPECT_EQ(WaitExit(pid, std::chrono::seconds(30), signalled), c.code) << c.args.back();
        EXPECT_NE(ReadAll(dir.Path() / "output.txt").find(c.output), std::string::npos) << c.args.back();
    }
}

TEST(Launcher, ASecondGameOnTheSameSaveFolderSaysWhoHasItExitsWithThreeAndChangesNothing) {
    TempDir dir;
    const fs::path save = dir.Path() / "save";
    {
        auto store = PrefStore::Create(save);
        store->SetString(CurrencyMgr::GOLD, "4790");
    }
    // This test process is the running game that holds the folder.
    std::string why;
    // The lock has to live until the child has ended, so it stays in a variable of the test; the
    // folder is listed only once it is held.
    auto lock = SaveFolderLock::Acquire(save, why);
    ASSERT_NE(lock, nullptr) << why;
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& entry : fs::directory_iterator(save))
        before.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));

    // The child's output goes beside the save folder, not into it, or it would show up as a change
    // in the second listing.
    const pid_t pid =
        Spawn({REELSTACK_EXECUTABLE, "--headless", "--seconds", "2", "--save-dir", save.string()},
              dir.Path() / "out");
    ASSERT_GT(pid, 0);
    int signalled = 0;
    EXPECT_EQ(WaitExit(pid, std::chrono::seconds(30), signalled), 3);
    const std::string output = ReadAll(dir.Path() / "out");
    // The refusal must name the holder, and that is this test process, hence its own process id.
    EXPECT_NE(output.find("in use by another running game (process " + std::to_string(getpid())),
              std::string::npos)
        << output;
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& entry : fs::directory_iterator(save))
        after.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
    EXPECT_EQ(after, before);
}

TEST(Launcher, DamagedTablesOfTheGameExitWithFourAndNameTheTable) {
    // The game beside its own copy of its files, in which the floor table kept its two header lines only.
    TempDir dir;
    const fs::path bin = dir.Path() / "bin";
    const fs::path shipped = fs::path(REELSTACK_EXECUTABLE).parent_path() / "assets";
    fs::create_directories(bin / "assets" / "refdata");
    std::error_code ec;
    // A hard link saves copying the executable but fails across file systems; the error code keeps
    // that from throwing, and a copy takes its place.
    fs::create_hard_link(REELSTACK_EXECUTABLE, bin / "reelstack", ec);
    if (ec) fs::copy_file(REELSTACK_EXECUTABLE, bin / "reelstack");
    // Everything but refdata is linked whole. That folder must be a real one, because a single
    // file in it differs from the shipped set. The link targets are made absolute, as a relative
    // one would be looked up from the link's own folder.
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "refdata")
            fs::create_directory_symlink(fs::canonical(entry.path()),
                                         bin / "assets" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "refdata"))
        if (entry.path().filename() != "floor.txt")
            fs::create_symlink(fs::canonical(entry.path()),
                               bin / "assets" / "refdata" / entry.path().filename());
    {
        std::ifstream in(shipped / "refdata" / "floor.txt");
        // The shortened table is a new file, so the shipped one stays untouched. The block's end
        // closes and flushes it before the game starts.
        std::ofstream out(bin / "assets" / "refdata" / "floor.txt");
        std::string line;
        for (int n = 0; n < 2 && std::getline(in, line); ++n)
            out << line << "\n";
    }
    const pid_t pid = Spawn({(bin / "reelstack").string(), "--headless", "--seconds", "5", "--save-dir",
                             (dir.Path() / "save").string()},
                            dir.Path() / "out");
    ASSERT_GT(pid, 0);
    int signalled = 0;
    EXPECT_EQ(WaitExit(pid, std::chrono::seconds(60), signalled), 4);
    const std::string output = ReadAll(dir.Path() / "out");
    EXPECT_NE(output.find("The game's own tables are damaged"), std::string::npos) << output;
    // Both the general message and the cause are checked: the file is there and has its headers,
    // yet a table without rows counts as damage.
    EXPECT_NE(output.find("refdata/floor.txt: the table has no rows"), std::string::npos) << output;
}

} // namespace
