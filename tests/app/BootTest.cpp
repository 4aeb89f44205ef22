// The whole game booted headless as the launcher boots it: the start-up log and the loading screen's
// hand-over, every shipped window opened and closed, and a damaged save on the way in.
//
// Each boot runs in a child process of its own (fork): the engine, the managers, the tables, the
// preference store and the log are process-wide, and a second boot in the same process would start
// from the first one's leftovers. The child writes what it saw as JSON down a pipe and ends with
// _exit; the assertions run here, in the test's own process, which touches no game global.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "economy/ActionInfo.h"
#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "frame/EnumNames.h"
#include "frame/GameStateMgr.h"
#include "frame/HookSlot.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/time/ProcessClock.h"
#include "platform/time/Time.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/WorldViewMgr.h"
#include "ui/SettingsMgr.h"
#include "ui/WindowMgr.h"

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr float kStep = 1.0f / 60.0f; // the launcher's headless step

// Runs body in a forked child and returns the JSON it produced; {"crashed": why} when it died.
json InChild(const std::function<json()>& body) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return {{"crashed", "no pipe"}};
    const pid_t pid = fork();
    if (pid < 0) return {{"crashed", "no fork"}};
    if (pid == 0) {
        close(fds[0]);
        const std::string text = body().dump();
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        _exit(0); // no atexit handlers, no gtest teardown: they belong to the parent
    }
    close(fds[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n = 0; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {{"crashed", WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "exit " + std::to_string(WEXITSTATUS(status))}};
    }
    json out = json::parse(text, nullptr, false);
    if (out.is_discarded()) return {{"crashed", "unreadable report"}};
    return out;
}

json Entries(const LogCapture& logs, std::size_t from = 0) {
    json out = json::array();
    const auto& entries = logs.Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        out.push_back({{"level", static_cast<int>(entries[i].level)}, {"text", entries[i].text}});
    }
    return out;
}

// In the child: the launcher's headless boot (main.cpp: the offscreen renderer when there is one,
// GameApp::Boot), then `seconds` of frames at the launcher's step, with each frame's time and state;
// `then` runs on the booted game before it shuts down.
json Boot(const fs::path& saveDir, double seconds,
          const std::function<void(json&, const LogCapture&)>& then = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    LogCapture logs;
    json out;
    {
        LaunchOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.saveDir = saveDir;
        GameApp app(options);
        WindowOptions hidden;
        hidden.width = 750;
        hidden.height = 1334;
        hidden.visibility = WindowVisibility::Hidden;
        hidden.vsync = VSync::Off;
        WindowResult window = Window::Create(hidden);
        out["rendered"] = window && app.AttachRenderer(std::move(window.window));
        app.Boot();
        json frames = json::array();
        const auto count = static_cast<int>(seconds / static_cast<double>(kStep) + 0.5);
        for (int i = 0; i < count; ++i) {
            Engine::Instance().Step(kStep);
            frames.push_back(
                {Time::TimeAsDouble(), std::string(EnumName(GameStateMgr::Instance().curState))});
        }
        out["frames"] = frames;
        out["open"] = WindowMgr::Instance().openList;
        out["gold"] = CurrencyMgr::Instance().Gold();
        out["diamond"] = CurrencyMgr::Instance().Diamond();
        out["language"] = SettingsMgr::Instance().CurLang();
        if (then) then(out, logs);
        app.Shutdown();
    }
    out["logs"] = Entries(logs);
    return out;
}

std::vector<std::string> Texts(const json& logs, LogLevel level) {
    std::vector<std::string> out;
    for (const json& e : logs) {
        if (e["level"].get<int>() == static_cast<int>(level)) out.push_back(e["text"].get<std::string>());
    }
    return out;
}

// The main screen's windows, TopDataWindow and MainWindow, arrive with their templates later than
// their code. Until ui/Win_<name>.json exists, the start-up's complaints about that missing template
// are left out here so that the other checks still say something; once the file lands, nothing is
// left out. Whether the two windows open is checked on its own, in StartsAsTheLauncherStartsIt.
std::vector<std::string> WithoutMissingMainScreen(std::vector<std::string> errors) {
    for (const char* name : {"TopDataWindow", "MainWindow"}) {
        if (fs::exists(fs::path(REELSTACK_ASSET_DIR) / "ui" / ("Win_" + std::string(name) + ".json")))
            continue;
        std::erase_if(errors, [&](const std::string& line) {
            return line == "Failed UIPrb_Local from ui/Win_" + std::string(name) ||
                   line == "无法获得窗口" + std::string(name) + "资源！" ||
                   line == "open window fail window is null " + std::string(name);
        });
    }
    return errors;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

// The window names of the shipped templates ui/Win_<name>.json.
std::vector<std::string> ShippedWindows() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(REELSTACK_ASSET_DIR) / "ui", ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Win_", 0) == 0 && entry.path().extension() == ".json") {
            names.push_back(file.substr(4, file.size() - 4 - 5));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Boot, StartsAsTheLauncherStartsIt) {
    TempDir dir;
    const json run = InChild([&] { return Boot(dir.Path(), 3.0); });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];

    const std::vector<std::string> info = Texts(run["logs"], LogLevel::Info);
    const auto awake = std::find(info.begin(), info.end(), " Launch Awake Begin......");
    ASSERT_NE(awake, info.end());
    ASSERT_NE(awake + 1, info.end());
    EXPECT_EQ(*(awake + 1), " KXFrameWork Version:0.2.3");
    // The crash hook of the start-up scene is in place.
    for (const char* line : {"【CrashCallBack :Try InitCarshCallBack", "【CrashCallBack :InitCarshCallBack"})
        EXPECT_NE(std::find(info.begin(), info.end(), line), info.end()) << line;
    EXPECT_NE(std::find(info.begin(), info.end(), "LoadTable:<floor> end !!! cnt:45"), info.end());
    EXPECT_EQ(WithoutMissingMainScreen(Texts(run["logs"], LogLevel::Error)), std::vector<std::string>{})
        << "errors while starting";

    // The loading screen holds for a second of frames, then Main comes on the next frame.
    const json& frames = run["frames"];
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0][1], "Loading");
    double mainAt = -1.0;
    for (const json& f : frames) {
        if (f[1] == "Main") {
            mainAt = f[0].get<double>();
            break;
        }
    }
    EXPECT_GE(mainAt, 1.0 - 1e-3) << "Main before the loading screen's second was up";
    EXPECT_LE(mainAt, 1.0 + 2.5 * kStep) << "Main late, or never (-1)";
    EXPECT_EQ(frames.back()[1], "Main");

    // The main screen's two windows. NOTE: their templates (ui/Win_TopDataWindow, ui/Win_MainWindow)
    // come with the main screen's layouts; until they are in assets/ui this expectation fails, by design.
    const std::vector<std::string> open = run["open"];
    for (const char* name : {"TopDataWindow", "MainWindow"}) {
        EXPECT_TRUE(std::find(open.begin(), open.end(), name) != open.end())
            << name << " is not open in Main; open:" << Lines(open);
    }
}

// The share of pixels of two pictures of one size that differ by more than a shade; 1 when they do not load.
double DifferingShare(const fs::path& a, const fs::path& b) {
    SDL_Surface* la = IMG_Load(a.string().c_str());
    SDL_Surface* lb = IMG_Load(b.string().c_str());
    SDL_Surface* pa = la != nullptr ? SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* pb = lb != nullptr ? SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    double share = 1.0;
    if (pa != nullptr && pb != nullptr && pa->w == pb->w && pa->h == pb->h) {
        long differing = 0;
        for (int y = 0; y < pa->h; ++y) {
            const auto* ra = static_cast<const std::uint8_t*>(pa->pixels) + y * pa->pitch;
            const auto* rb = static_cast<const std::uint8_t*>(pb->pixels) + y * pb->pitch;
            for (int x = 0; x < pa->w * 4; x += 4) {
                int most = 0;
                for (int c = 0; c < 3; ++c)
                    most = std::max(most, std::abs(int{ra[x + c]} - int{rb[x + c]}));
                if (most > 8) ++differing;
            }
        }
        share = static_cast<double>(differing) / (static_cast<double>(pa->w) * pa->h);
    }
    for (SDL_Surface* surface : {la, lb, pa, pb})
        if (surface != nullptr) SDL_FreeSurface(surface);
    return share;
}

// A shown window puts the loading screen up the moment it opens, before a table is read or a manager
// starts, rather than staying empty until the whole first frame is done; and that first picture is the
// loading screen as the frames after it show it (only its bar has not moved yet).
TEST(Boot, AShownWindowShowsTheLoadingScreenBeforeTheManagersStart) {
    TempDir dir;
    const fs::path first = dir.Path() / "first.png";
    const fs::path later = dir.Path() / "later.png";
    const json run = InChild([&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // As main does, so that the first frame is timed and logged.
        ProcessClock::MarkMainStart();
        LogCapture logs;
        json out;
        {
            LaunchOptions options;
            options.saveDir = dir.Path() / "save";
            options.sound = false;
            GameApp app(options);
            WindowOptions hidden;
            hidden.width = 450;
            hidden.height = 800;
            hidden.visibility = WindowVisibility::Hidden;
            hidden.vsync = VSync::Off;
            WindowResult window = Window::Create(hidden);
            if (!window || !app.AttachRenderer(std::move(window.window)))
                return json{{"skip", "no renderer"}};
            // Taken at the end of the next frame drawn, whichever that is.
            app.ScreenshotTo(first);
            if (!app.Boot()) return json{{"crashed", "no boot"}};
            app.StepFrame(kStep);
            app.StepFrame(kStep);
            app.ScreenshotTo(later);
            app.StepFrame(kStep);
            out["firstFrameMs"] = app.Summary()["firstFrameMs"];
            app.Shutdown();
        }
        out["logs"] = Entries(logs);
        return out;
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    if (run.contains("skip")) GTEST_SKIP() << run["skip"];
    const std::vector<std::string> info = Texts(run["logs"], LogLevel::Info);
    const auto shown = std::find_if(
        info.begin(), info.end(), [](const std::string& l) { return l.rfind("First frame drawn ", 0) == 0; });
    const auto tables = std::find(info.begin(), info.end(), "LoadTable:<shop> start ...");
    ASSERT_NE(shown, info.end());
    ASSERT_NE(tables, info.end());
    EXPECT_LT(shown - info.begin(), tables - info.begin()) << "the first picture waited for the tables";
    EXPECT_GT(run["firstFrameMs"].get<double>(), 0.0);
    // The bar has grown by three frames' worth at most; everything else is the same picture.
    EXPECT_LT(DifferingShare(first, later), 0.01);
}

TEST(Boot, EveryShippedWindowOpensAndClosesWithoutAComplaint) {
    const std::vector<std::string> names = ShippedWindows();
    ASSERT_FALSE(names.empty());
    TempDir dir;
    const json run = InChild([&] {
        return Boot(dir.Path(), 2.0, [&](json& out, const LogCapture& logs) {
            const auto steps = [](float seconds) {
                for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
                    Engine::Instance().Step(kStep);
            };
            // Half a second each way lets every open and close animation finish; the loading screen
            // would hand over to Main again only after a whole second.
            for (const std::string& name : names) {
                const std::size_t from = logs.Entries().size();
                WindowMgr::Instance().OpenWindow(name);
                steps(0.5f);
                const bool opened = WindowMgr::Instance().IsOpen(name);
                WindowMgr::Instance().CloseWindow(name);
                steps(0.5f);
                out["tour"][name] = {{"opened", opened},
                                     {"closed", !WindowMgr::Instance().IsOpen(name)},
                                     {"logs", Entries(logs, from)}};
            }
        });
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    for (const std::string& name : names) {
        const json& w = run["tour"][name];
        EXPECT_TRUE(w["opened"].get<bool>()) << name;
        EXPECT_TRUE(w["closed"].get<bool>()) << name;
        std::vector<std::string> complaints = Texts(w["logs"], LogLevel::Error);
        for (const std::string& warning : Texts(w["logs"], LogLevel::Warning)) {
            if (warning.find("child not found") != std::string::npos) complaints.push_back(warning);
        }
        EXPECT_TRUE(complaints.empty()) << name << ":" << Lines(complaints);
    }
}

TEST(Boot, AnUnreadableSaveIsMovedAsideAndTheGameStartsFresh) {
    TempDir dir;
    const std::string garbage = "this was never a database\n\x01\x02\x03";
    std::ofstream(dir.Path() / "prefs.db", std::ios::binary) << garbage;

    const json run = InChild([&] { return Boot(dir.Path(), 1.5); });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];

    // The damaged file is kept, whole, beside a fresh store, under a time-stamped name.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    EXPECT_TRUE(fs::exists(dir.Path() / "prefs.db"));

    const std::vector<std::string> errors = WithoutMissingMainScreen(Texts(run["logs"], LogLevel::Error));
    ASSERT_EQ(errors.size(), 1u) << Lines(errors);
    EXPECT_NE(errors[0].find("could not be read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(run["frames"].back()[1], "Main");
}

TEST(Boot, AGoldTextThatDoesNotParseCostsTheCashAlone) {
    TempDir dir;
    const json run = InChild([&] {
        {
            std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
            store->SetString(CurrencyMgr::GOLD, "12abc");
            store->SetString(CurrencyMgr::DIAMOND_KEY, "7");
            store->SetInt(SettingsMgr::CUR_LANGUAGE_KEY, 15);
            store->Save();
        }
        return Boot(dir.Path(), 1.5);
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];

    EXPECT_EQ(
        WithoutMissingMainScreen(Texts(run["logs"], LogLevel::Error)),
        std::vector<std::string>{"CurrencyMgr: saved Gold \"12abc\" is not a number; cash starts at 0"});
    EXPECT_EQ(run["gold"].get<double>(), 0.0);
    EXPECT_EQ(run["diamond"].get<double>(), 7.0);
    EXPECT_EQ(run["language"].get<int>(), 15);
    EXPECT_EQ(run["frames"].back()[1], "Main");
}

// The launcher's headless autoplay run (main.cpp), in the child, returning its summary.
json AutoplayRun(const fs::path& saveDir, const fs::path& screenshots, double seconds) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = seconds;
    options.saveDir = saveDir;
    options.screenshots = screenshots;
    GameApp app(options);
    WindowOptions hidden;
    hidden.width = 750;
    hidden.height = 1334;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult window = Window::Create(hidden);
    if (!window || !app.AttachRenderer(std::move(window.window))) return {{"crashed", "no renderer"}};
    app.RunHeadless();
    return app.Summary();
}

// Drawing is skipped in a headless run unless a screenshot needs the frame; what is played must not
// depend on it: the bot sees the same game with and without pictures being taken.
TEST(Boot, AHeadlessRunPlaysTheSameGameWithAndWithoutScreenshots) {
    TempDir dir;
    const fs::path shots = dir.Path() / "shots";
    json plain = InChild([&] { return AutoplayRun(dir.Path() / "plain", {}, 70.0); });
    json pictured = InChild([&] { return AutoplayRun(dir.Path() / "pictured", shots, 70.0); });
    ASSERT_FALSE(plain.contains("crashed")) << plain["crashed"];
    ASSERT_FALSE(pictured.contains("crashed")) << pictured["crashed"];

    // Nothing is drawn when no picture is asked for; every picture asked for is written.
    EXPECT_EQ(plain["firstFrameMs"].get<double>(), -1.0);
    EXPECT_TRUE(plain["screens"].empty());
    ASSERT_GE(pictured["screens"].size(), 3u) << pictured["screens"].dump();
    for (const json& file : pictured["screens"])
        EXPECT_GT(fs::file_size(file.get<std::string>()), 0u) << file;

    for (json* run : {&plain, &pictured}) {
        for (const char* key : {"screens", "firstFrameMs", "mainStateMs", "saveDir"})
            run->erase(key);
    }
    EXPECT_GT(plain["cash"].get<double>() + plain["coin"].get<double>(), 0.0) << plain.dump(1);
    EXPECT_EQ(plain, pictured) << "without screenshots:\n"
                               << plain.dump(1) << "\nwith:\n"
                               << pictured.dump(1);
}

} // namespace

// The slots a booted game may leave empty, each because its piece is not in the game yet. Any other
// empty slot is a seam the game forgot to fill: its calls would do nothing, silently.
const std::vector<std::string> kSlotsAllowedEmpty = {};

TEST(Boot, EverySlotIsFilledBesideThoseOfPiecesNotYetBuilt) {
    TempDir dir;
    const json run = InChild([&] {
        return Boot(dir.Path(), 3.0, [](json& out, const LogCapture&) {
            json empty = json::array();
            json all = json::array();
            for (const HookSlotBase* slot : HookSlotBase::All()) {
                all.push_back(std::string(slot->Name()));
                if (!slot->Filled()) empty.push_back(std::string(slot->Name()));
            }
            out["empty"] = empty;
            out["slots"] = all;
        });
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    std::vector<std::string> empty = run["empty"];
    std::sort(empty.begin(), empty.end());
    std::vector<std::string> unexpected;
    for (const std::string& name : empty) {
        if (std::find(kSlotsAllowedEmpty.begin(), kSlotsAllowedEmpty.end(), name) == kSlotsAllowedEmpty.end())
            unexpected.push_back(name);
    }
    EXPECT_EQ(unexpected, std::vector<std::string>{}) << "empty after boot:" << Lines(unexpected);
    // A name on the list that no slot carries any more is a stale excuse.
    const std::vector<std::string> slots = run["slots"];
    for (const std::string& name : kSlotsAllowedEmpty)
        EXPECT_NE(std::find(slots.begin(), slots.end(), name), slots.end()) << name << " is no slot";
}

// The unlock of an action flies the camera to the world's figure, then bursts "ActionFX" there and puts
// it back in the pool two seconds later.
TEST(Boot, UnlockingAnActionBurstsItsEffectAtTheFigure) {
    TempDir dir;
    const json run = InChild([&] {
        return Boot(dir.Path(), 2.0, [](json& out, const LogCapture&) {
            ActionInfo* info = ActionMgr::Instance().GetAction();
            const auto& rows = ActionMgr::Instance().GetActionInfoList();
            if (info == nullptr || rows.empty()) return;
            const Vector3 man = WorldViewMgr::Instance().GetManPos();
            out["man"] = {man.x, man.y, man.z};
            info->OnUnlock(rows.front());
            json seen = json::array();
            for (int i = 0; i < static_cast<int>(5.0f / kStep); ++i) {
                Engine::Instance().Step(kStep);
                Transform* holder = InstantiateMgr::Instance().poolTF();
                for (int c = 0; holder != nullptr && c < holder->ChildCount(); ++c) {
                    GameObject* go = holder->GetChild(c)->GetGameObject();
                    if (go->Name() != "ActionFX(Clone)" || !go->ActiveSelf()) continue;
                    const ParticleSystem* ps = go->GetComponent<ParticleSystem>();
                    const Vector3 at = go->GetTransform()->Position();
                    seen.push_back({Time::TimeAsDouble(), ps != nullptr ? ps->ParticleCount() : -1, at.x,
                                    at.y, at.z, go->GetTransform()->EulerAngles().x});
                }
            }
            out["seen"] = seen;
        });
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    ASSERT_TRUE(run.contains("man")) << "the first world has no actions";
    const json& seen = run["seen"];
    ASSERT_FALSE(seen.empty()) << "no burst after the unlock";
    int most = 0;
    for (const json& s : seen) {
        most = std::max(most, s[1].get<int>());
        EXPECT_NEAR(s[2].get<float>(), run["man"][0].get<float>(), 1e-3);
        EXPECT_NEAR(s[3].get<float>(), run["man"][1].get<float>(), 1e-3);
        EXPECT_NEAR(s[4].get<float>(), run["man"][2].get<float>(), 1e-3);
        EXPECT_NEAR(std::remainder(s[5].get<float>() + 90.0f, 360.0f), 0.0f, 0.1f);
    }
    EXPECT_GT(most, 0) << "the effect shows no particles";
    const double shown = seen.back()[0].get<double>() - seen.front()[0].get<double>();
    EXPECT_NEAR(shown, 2.0, 2.5 * kStep) << "the burst goes back to the pool after 2 s";
}
