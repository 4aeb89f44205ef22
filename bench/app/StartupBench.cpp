// Start-up bench: the game from its process's start to the first drawn frame and to the main screen,
// with a save already there and with none, side by side with the floor program (bench_floor: SDL, a
// GL 3.3 context, one clear, one swap, glFinish) in the same run. Every program reports on the game's
// own clock; rounds alternate the three, and the counters are medians. Pin the cores from outside
// (taskset -c 2,3 bench/bench_startup); the children inherit the pinning. On a machine others load,
// take more rounds (REELSTACK_STARTUP_ROUNDS=25) and read the paired ratios: each round's start of the
// game against the same round's floor, so a load that comes and goes weighs on both alike.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with its output to `out` and its log noise dropped; true when it exited with 0.
bool RunProgram(const std::vector<std::string>& args, const fs::path& out) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_discarded() ? nlohmann::json::object() : j;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double LoadAverage() {
    double one = -1.0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1) one = -1.0;
        std::fclose(f);
    }
    return one;
}

struct Samples {
    std::vector<double> firstFrame, mainState, beforeMain;
    void Add(const nlohmann::json& j) {
        firstFrame.push_back(j.value("firstFrameMs", -1.0));
        mainState.push_back(j.value("mainStateMs", -1.0));
        beforeMain.push_back(j.value("beforeMainMs", -1.0));
    }
};

// The game as a player starts it (a window, here on SDL's offscreen driver), until a little after the
// main screen is up.
nlohmann::json RunGame(const fs::path& saveDir, const fs::path& work) {
    const fs::path summary = work / "summary.json";
    fs::remove(summary);
    if (!RunProgram({REELSTACK_GAME_BINARY, "--seconds", "1.4", "--save-dir", saveDir.string(),
                     "--summary-json", summary.string()},
                    work / "game.out"))
        return {};
    return ReadJson(summary);
}

void BM_StartUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path work = fs::temp_directory_path() / ("reelstack-startup-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    // A save of a played minute, copied afresh for every round: each start writes to it.
    const fs::path played = work / "played";
    RunProgram(
        {REELSTACK_GAME_BINARY, "--headless", "--autoplay", "--seconds", "60", "--save-dir", played.string()},
        work / "seed.out");
    Samples floor, existing, fresh;
    const char* asked = std::getenv("REELSTACK_STARTUP_ROUNDS");
    const int rounds =
        asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : static_cast<int>(state.range(0));
    std::vector<double> loads;
    bool failed = false;
    for (auto _ : state) {
        for (int round = 0; round < rounds && !failed; ++round) {
            loads.push_back(LoadAverage());
            failed = !RunProgram({REELSTACK_FLOOR_BINARY}, work / "floor.out");
            floor.Add(ReadJson(work / "floor.out"));

            const fs::path save = work / "save";
            fs::remove_all(save);
            fs::copy(played, save, fs::copy_options::recursive);
            existing.Add(RunGame(save, work));

            fs::remove_all(save);
            fresh.Add(RunGame(save, work));
        }
    }
    fs::remove_all(work);
    if (failed) {
        state.SkipWithError("the floor program did not run");
        return;
    }
    const double floorMs = Median(floor.firstFrame);
    state.counters["floor_ms"] = floorMs;
    state.counters["floor_before_main_ms"] = Median(floor.beforeMain);
    state.counters["rounds"] = rounds;
    state.counters["load"] = Median(loads);
    for (auto& [name, s] : {std::pair<const char*, Samples*>{"existing", &existing}, {"new", &fresh}}) {
        const double first = Median(s->firstFrame);
        state.counters[std::string(name) + "_first_ms"] = first;
        state.counters[std::string(name) + "_main_ms"] = Median(s->mainState);
        state.counters[std::string(name) + "_before_main_ms"] = Median(s->beforeMain);
        state.counters[std::string(name) + "_ratio"] = floorMs > 0.0 ? first / floorMs : 0.0;
        std::vector<double> paired;
        for (std::size_t i = 0; i < s->firstFrame.size() && i < floor.firstFrame.size(); ++i)
            if (s->firstFrame[i] > 0.0 && floor.firstFrame[i] > 0.0)
                paired.push_back(s->firstFrame[i] / floor.firstFrame[i]);
        state.counters[std::string(name) + "_paired_ratio"] = Median(paired);
        if (first < 0.0) state.SkipWithError("a start of the game drew no frame");
    }
}
BENCHMARK(BM_StartUp)->Arg(7)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
