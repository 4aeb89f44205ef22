// The start-up scene, the frame loops and the run summary.
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "app/Autoplay.h"
#include "app/ComponentTypes.h"
#include "data/RefAction.h"
#include "data/RefDataMgr.h"
#include "data/RefFloor.h"
#include "data/RefLanguage.h"
#include "data/RefProduct.h"
#include "data/RefRewardBox.h"
#include "data/RefRewardTime.h"
#include "data/RefSeat.h"
#include "data/RefShop.h"
#include "data/RefSpin.h"
#include "data/RefTipGift.h"
#include "data/RefUnits.h"
#include "data/RefWorld.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/IAPManager.h"
#include "features/NotAdsMgr.h"
#include "features/RewardMgr.h"
#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/CrashCallBack.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StopSignals.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/time/ProcessClock.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasRenderer.h"
#include "publisher/AdManager.h"
#include "publisher/AdsHandler.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/ConsentMgr.h"
#include "publisher/KXSDKBundleBehaviour.h"
#include "ui/FlyRewardProxy.h"
#include "ui/FlyRewardWindow.h"
#include "ui/MainWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

// The interface's canvases, drawn at the renderer's two moments.
class AppCanvasDrawer final : public CanvasDrawer {
public:
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        CanvasRenderer::DrawWorld(r, camera.projection * camera.view, width, height);
    }
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        CanvasRenderer::DrawScreen(r, width, height);
    }
    bool ScreenCovered(int width, int height) override {
        return CanvasRenderer::ScreenCovered(width, height);
    }
};

GameApp::GameApp(LaunchOptions options) : m_options(std::move(options)) {
    m_saveDir = m_options.saveDir.empty() ? DefaultSaveDir() : m_options.saveDir;
}

GameApp::~GameApp() {
    if (m_saveOpening.joinable()) m_saveOpening.join();
    // Opened beside a renderer that then failed: nothing was played, the store only closes.
    if (m_saveOpened && !m_booted && m_folderLock) PrefStore::Close();
    Shutdown();
    // The slot points at this app.
    LaunchPlatform::loadingOpened = nullptr;
    if (m_sceneRenderer) m_sceneRenderer->Detach();
    m_sceneRenderer.reset();
    if (m_renderer) CanvasRenderer::ReleaseTextures();
    TextureCache::Instance().SetPrefetching(false);
    m_renderer.reset();
    m_window.reset();
}

bool GameApp::AttachRenderer(std::unique_ptr<Window> window) {
    if (!window) return false;
    // A shown window's save opens meanwhile on the side; nothing here logs until it is open, as the
    // log is one of the files it opens.
    if (!m_options.headless && !m_booted && !m_saveOpened && !m_saveOpening.joinable())
        m_saveOpening = std::thread([this] { OpenSaveFolder(); });
    RendererResult r = Renderer::Create(*window);
    if (m_saveOpening.joinable()) m_saveOpening.join();
    if (!r) {
        Log::ErrorF("Renderer: {}", r.error);
        return false;
    }
    m_window = std::move(window);
    m_renderer = std::move(r.renderer);
    m_drawer = std::make_unique<AppCanvasDrawer>();
    m_sceneRenderer = std::make_unique<SceneRenderer>(*m_renderer);
    m_sceneRenderer->SetCanvasDrawer(m_drawer.get());
    m_sceneRenderer->Attach();
    Screen::SetSize(m_window->DrawableWidth(), m_window->DrawableHeight());
    // A shown window draws every frame from the first: its pictures are decoded on the side as the
    // interface names them. A headless run draws only its screenshots and decodes what those show.
    TextureCache::Instance().SetPrefetching(!m_options.headless);
    // Headless runs go as fast as the machine allows (or as --speed paces them); only a shown window is
    // capped.
    UIRootTwoD::setTargetFrameRate = [w = m_window.get(), headless = m_options.headless](int fps) {
        if (!headless) w->SetFrameRateCap(fps);
    };
    LaunchPlatform::setVSyncCount = [w = m_window.get()](int count) {
        w->SetVSync(count > 0 ? VSync::On : VSync::Off);
    };
    LaunchPlatform::neverSleep = [] { SDL_DisableScreenSaver(); };
    LaunchPlatform::loadingOpened = [this] { ShowLoadingAtOnce(); };
    Log::InfoF("Renderer: {} ({})", m_window->GlVersion(), m_window->GlRenderer());
    return true;
}

void GameApp::Screenshot(const std::string& name) {
    if (!m_renderer || m_options.screenshots.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_options.screenshots, ec);
    const std::filesystem::path path = m_options.screenshots / (name + ".png");
    m_renderer->RequestScreenshot(path);
    m_shotPending = true;
    m_screens.push_back(path.string());
}

std::string GameApp::SaveProblemText(const PrefStore::Problems& problems) {
    if (problems.memoryOnly)
        return "Your save folder cannot be used: you can play, but your progress will not be saved.";
    if (problems.readOnly)
        return "Your save folder is read-only: you can play, but your progress will not be saved.";
    if (problems.storeKeptAside)
        return "Your saved game could not be read; it was kept aside and a new one started.";
    if (problems.journalKeptAside)
        return "Some of your latest progress could not be read and was kept aside; the rest of your game was "
               "loaded.";
    return {};
}

bool GameApp::Boot() {
    if (m_booted) return !m_bootRefused;
    m_booted = true;
    if (m_saveOpening.joinable()) m_saveOpening.join();
    if (!m_saveOpened) OpenSaveFolder();
    if (!m_folderLock) {
        std::fprintf(stderr, "reelstack: %s\n", m_lockProblem.c_str());
        m_bootRefused = true;
        return false;
    }
    PrefStore& store = PrefStore::Current();
    if (!store.Refusal().empty()) {
        std::fprintf(stderr, "reelstack: %s\n", store.Refusal().c_str());
        if (!m_options.headless) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Reelstack", store.Refusal().c_str(), nullptr);
        }
        m_bootRefused = true;
        return false;
    }
    // Dirty keys reach the disk at most a second after they change.
    Engine::Instance().AddFrameHook([] { PrefStore::Current().Tick(); }, FrameHookPoint::EndOfFrame);
    RegisterAllComponentTypes();
    // The device language comes from the locale; the game itself reads no environment.
    SettingsMgr::SetDeviceLanguage(SettingsMgr::LanguageFromEnvironment(
        [](const char* name) -> const char* { return std::getenv(name); }));

    // The start-up scene: the crash hook first, so that a crash anywhere after it still flushes the save
    // and says so in the log; the interface root with its four layers; then the start-up behaviour,
    // which brings up the routine runner, the sound manager and, on its first frame, every manager.
    GameObject* crashHook = GameObject::Create("CrashCallBack");
    crashHook->AddComponent<CrashCallBack>();
    DontDestroyOnLoad(crashHook);
    UIRootTwoD::Instance().SetUp();
    Launch::Instance();
    // The publisher's start-up runs beside the game's: consent, age signals, then analytics and adverts.
    KXGames::Bundles::Internal::KXSDKBundleBehaviour::Instance();
    return true;
}

void GameApp::OpenSaveFolder() {
    m_saveOpened = true;
    std::error_code ec;
    std::filesystem::create_directories(m_saveDir, ec);
    // Before anything is written there: a second game on the folder goes away having changed nothing.
    m_folderLock = SaveFolderLock::Acquire(m_saveDir, m_lockProblem);
    if (!m_folderLock) return;
    // The log is state, not save: it goes to $XDG_STATE_HOME/reelstack, beside the save only when the
    // save was put somewhere on purpose (tests, the no-display demo). The last few runs are kept.
    Log::OpenRotated((m_options.saveDir.empty() ? DefaultStateDir() : m_saveDir) / "reelstack.log",
                     kKeptLogs);
    PrefStore::Open(m_saveDir);
}

void GameApp::StepFrame(float dt) {
    // Sound is for a shown window (nobody listens to a headless run). The device opens once the first
    // frame is on screen: connecting to the sound server must not delay the loading screen.
    if (!m_soundTried && Time::FrameCount() > 0 && m_options.sound.value_or(!m_options.headless)) {
        m_soundTried = true;
        Audio::Open();
    }
    // A save that could not be read was kept aside at start-up; once the main screen is up the player
    // is told, not just the log.
    if (!m_saveProblemShown && GameStateMgr::Instance().curState == GameState::Main) {
        m_saveProblemShown = true;
        m_mainStateMs = ProcessClock::MillisecondsSinceStart();
        if (const std::string text = SaveProblemText(PrefStore::Current().OpenProblems()); !text.empty())
            MsgTipWindow::ShowTip(text);
    }
    // Nobody watches a headless run: only the frames of a screenshot are drawn, and none at all when no
    // screenshot is asked for. Drawing is nearly all of a frame's cost on llvmpipe, and the game's logic
    // never reads back what was drawn.
    if (m_renderer && m_options.headless && !m_shotPending && !m_drawEveryFrame) {
        m_sceneRenderer->Detach();
        Engine::Instance().Step(dt);
        m_sceneRenderer->Attach();
        return;
    }
    if (m_renderer) m_renderer->BeginFrame();
    Engine::Instance().Step(dt);
    if (m_renderer) {
        m_renderer->EndFrame();
        m_shotPending = false;
        m_window->Present();
        if (!m_firstFrameDrawn) FirstFrameShown();
        if (!m_iconShown) {
            m_iconShown = true;
            m_window->ShowIcon();
        }
    }
}

void GameApp::ShowLoadingAtOnce() {
    // Only for a window someone watches: a headless run draws only what its screenshots need.
    if (!m_renderer || m_options.headless || m_firstFrameDrawn) return;
    // The loading screen is all there is in the scene yet, and it covers the screen: this is the
    // picture the first frame would show, up before the tables and the managers take their time.
    m_sceneRenderer->Render();
    m_window->Present();
    FirstFrameShown();
}

void GameApp::FirstFrameShown() {
    m_firstFrameDrawn = true;
    // Counted once the GPU has really finished the frame, not when the swap was queued.
    m_window->Finish();
    m_firstFrameMs = ProcessClock::MillisecondsSinceStart();
    Log::InfoF("First frame drawn {:.1f} ms after process start ({:.1f} ms of them before main)",
               m_firstFrameMs, ProcessClock::MillisecondsBeforeMain());
}

bool GameApp::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Engine::Instance().SendFocus(false);
                LocalSave::SaveAll();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Engine::Instance().SendFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_window) {
                Screen::SetSize(m_window->DrawableWidth(), m_window->DrawableHeight());
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.keysym.sym == SDLK_F12 && e.key.repeat == 0) {
                const std::filesystem::path dir =
                    m_options.screenshots.empty() ? m_saveDir / "screenshots" : m_options.screenshots;
                std::error_code ec;
                std::filesystem::create_directories(dir, ec);
                if (m_renderer) m_renderer->RequestScreenshot(ScreenshotFileName(dir, std::time(nullptr)));
            }
            const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                  (e.key.keysym.mod & KMOD_ALT) != 0;
            if ((e.key.keysym.sym == SDLK_F11 || altEnter) && e.key.repeat == 0) ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) {
                // Esc closes the newest pop-up; the main and loading screens stay.
                WindowMgr::Instance().CloseTopWindow();
            }
            break;
        }
        default:
            break;
        }
        // SDL's pointer events are in window coordinates, the interface's in drawable pixels.
        if (m_window) Input::HandleSdlEvent(e, m_window->Width(), m_window->Height());
    }
    return open;
}

// What the headless run shows, in order: the loading screen, the main screen, then the settings and
// language windows when they exist. A shot is taken at the end of the frame that asks for it, so every
// change of what is shown waits for a later step of its own. With the bot playing only the first two are
// taken: opening windows would change the game it plays, and a run with screenshots must play the same
// game as one without.
void GameApp::ScreenshotTour(double t) {
    auto has = [](const char* name) {
        return Resources::Find(std::string("ui/Win_") + name, {".json"}).has_value();
    };
    const bool main = GameStateMgr::Instance().curState == GameState::Main;
    switch (m_tourStep) {
    case 0:
        if (Time::FrameCount() < 3) return;
        Screenshot("loading");
        break;
    case 1:
        if (!main || t < 2.0) return;
        Screenshot("main");
        break;
    case 2:
        if (m_autoplay) return;
        if (t < 2.5) return;
        if (has("SettingWindow")) WindowMgr::Instance().OpenWindow("SettingWindow");
        break;
    case 3:
        if (t < 3.3) return;
        if (has("SettingWindow")) Screenshot("settings");
        break;
    case 4:
        if (t < 3.5) return;
        if (has("LanguageWindow")) WindowMgr::Instance().OpenWindow("LanguageWindow");
        break;
    case 5:
        if (t < 4.3) return;
        if (has("LanguageWindow")) Screenshot("language");
        break;
    case 6:
        if (t < 4.5) return;
        WindowMgr::Instance().CloseWindow("LanguageWindow");
        WindowMgr::Instance().CloseWindow("SettingWindow");
        break;
    default:
        return;
    }
    ++m_tourStep;
}

int GameApp::RunHeadless() {
    if (!Boot()) return 3;
    if (m_options.autoplay && !m_autoplay) {
        m_autoplay = std::make_unique<Autoplay>([this](const std::string& name) { Screenshot(name); });
        // The bot's run is the same game every time it is played, wheel included.
        SpinMgr::Instance().SetSeed(1);
    }
    const auto frames = static_cast<std::int64_t>(m_options.seconds / static_cast<double>(kStep) + 0.5);
    const auto start = std::chrono::steady_clock::now();
    // Nobody can close a window that is not shown: Ctrl+C and SIGTERM end the run instead, and it
    // saves and exits as closing the window does.
    StopSignals::Install();
    Log::InfoF("Headless run of {} s of game time; Ctrl+C or SIGTERM stops it and saves", m_options.seconds);
    for (std::int64_t i = 0; i < frames && !Engine::Instance().QuitRequested() && !StopSignals::Requested();
         ++i) {
        if (m_options.speed > 0.0) {
            // Paced: game time runs `speed` times as fast as real time.
            const auto due =
                start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(i) * kStep / m_options.speed));
            std::this_thread::sleep_until(due);
        }
        const bool open = HeadlessFrame(kStep, [this] {
            if (m_renderer && !m_options.screenshots.empty()) ScreenshotTour(Time::TimeAsDouble());
            if (m_autoplay) m_autoplay->BeforeFrame();
        });
        if (TablesUnfit()) return 4;
        if (!open) break;
    }
    if (StopSignals::Requested())
        Log::InfoF("Stopping on signal {} after {:.1f} s of game time", StopSignals::Signal(),
                   Time::TimeAsDouble());
    Shutdown();
    StopSignals::Uninstall();
    return 0;
}

bool GameApp::HeadlessFrame(float dt, const std::function<void()>& feed) {
    Input::NewFrame();
    if (m_renderer && !PumpEvents()) return false;
    if (feed) feed();
    StepFrame(dt);
    return true;
}

void GameApp::ScreenshotTo(const std::filesystem::path& path) {
    if (!m_renderer) return;
    m_renderer->RequestScreenshot(path);
    m_shotPending = true;
}

int GameApp::RunWindowed(std::unique_ptr<Window> window) {
    if (!AttachRenderer(std::move(window))) return 1;
    if (!Boot()) return 3;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const double limit = m_options.seconds;
    if (PrefStore::Current().GetInt(kFullscreenKey, 0) != 0) m_window->SetFullscreen(true);
    while (!Engine::Instance().QuitRequested()) {
        Input::NewFrame();
        if (!PumpEvents()) break;
        const auto now = Clock::now();
        // A long stall (a dragged window, a debugger) counts as a tenth of a second, not as one huge frame.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        if (m_window->IsMinimised()) {
            // Nobody sees a minimised window: the game goes on ten times a second, undrawn, and the
            // process sleeps until an event or the next step.
            m_sceneRenderer->Detach();
            Engine::Instance().Step(dt);
            m_sceneRenderer->Attach();
            SDL_WaitEventTimeout(nullptr, 100);
        } else {
            StepFrame(dt);
            if (TablesUnfit()) return 4;
        }
        if (limit > 0.0 && Time::UnscaledTimeAsDouble() >= limit) break;
    }
    Shutdown();
    return 0;
}

bool GameApp::TablesUnfit() {
    if (m_tablesRefused) return true;
    if (RefDataMgr::problems.empty()) return false;
    // The tables are part of the program: a game on broken ones would be no game (no floors, say),
    // and what it saved would be the player's loss. It says what is wrong and does not start.
    m_tablesRefused = true;
    std::string text = "The game's own tables are damaged, so it does not start:";
    for (const std::string& problem : RefDataMgr::problems)
        text += "\n  " + problem;
    std::fprintf(stderr, "reelstack: %s\n", text.c_str());
    if (!m_options.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Reelstack", text.c_str(), nullptr);
    return true;
}

void GameApp::ToggleFullscreen() {
    if (!m_window || m_options.headless) return;
    const bool on = !m_window->IsFullscreen();
    m_window->SetFullscreen(on);
    PrefStore::Current().SetInt(kFullscreenKey, on ? 1 : 0);
}

std::filesystem::path GameApp::ScreenshotFileName(const std::filesystem::path& dir, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = dir / fmt::format("reelstack-{}.png", stamp);
    // Two in the same second get a number rather than overwrite the first.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = dir / fmt::format("reelstack-{}-{}.png", stamp, n);
    return path;
}

void GameApp::Shutdown() {
    if (!m_booted || m_bootRefused || m_tablesRefused || m_shutDown) return;
    m_shutDown = true;
    Engine::Instance().SendQuit();
    LocalSave::SaveAll();
    // What the services hold is written before the summary counts it (a file sink needs a moment).
    KXGames::Bundles::Internal::AnalyticsManager::Flush(2.0);
    if (!m_options.summaryJson.empty()) {
        std::error_code ec;
        if (m_options.summaryJson.has_parent_path()) {
            std::filesystem::create_directories(m_options.summaryJson.parent_path(), ec);
        }
        std::ofstream out(m_options.summaryJson);
        if (out) {
            out << Summary().dump(2) << '\n';
        } else {
            Log::ErrorF("Summary file {} cannot be written", m_options.summaryJson.string());
        }
    }
    KXGames::Bundles::Internal::AnalyticsManager::Close();
    PrefStore::Close();
    Audio::Close();
}

namespace {

// The run's adverts: what was shown and paid, when each interstitial came and the gaps between them.
nlohmann::json AdsSummary() {
    nlohmann::json ads = {
        {"removed", AdManager::RemoveCheck()},
        {"passSecondsLeft", std::max<std::int64_t>(0, NotAdsMgr::Instance().GetLimitTime())},
        {"offersPending", NotAdsMgr::Instance().NotAdsPushCount()}};
    if (!KXGames::AdManager::HasInstance()) return ads;
    KXGames::AdManager& service = KXGames::AdManager::Instance();
    const std::vector<double>& at = service.InterstitialShownAt();
    nlohmann::json intervals = nlohmann::json::array();
    for (std::size_t i = 1; i < at.size(); ++i)
        intervals.push_back(std::round((at[i] - at[i - 1]) * 10.0) / 10.0);
    nlohmann::json shownAt = nlohmann::json::array();
    for (double t : at)
        shownAt.push_back(std::round(t * 10.0) / 10.0);
    ads["rewardedShown"] = service.RewardedShownThisRun();
    ads["rewardedEarned"] = service.RewardedEarnedThisRun();
    ads["interstitialsShown"] = at.size();
    ads["interstitialsAt"] = shownAt;
    ads["interstitialIntervals"] = intervals;
    ads["revenue"] = service.Handler().PaidRevenue();
    return ads;
}

} // namespace

nlohmann::json GameApp::Summary() const {
    nlohmann::json s;
    s["state"] = std::string(EnumName(GameStateMgr::Instance().curState));
    s["frames"] = Time::FrameCount();
    s["seconds"] = Time::TimeAsDouble();
    s["tables"] = {
        {"shop", RefShop::cacheMap.size()},           {"floor", RefFloor::cacheMap.size()},
        {"product", RefProduct::cacheMap.size()},     {"world", RefWorld::cacheMap.size()},
        {"spin", RefSpin::cacheMap.size()},           {"units", RefUnits::cacheMap.size()},
        {"seat", RefSeat::cacheMap.size()},           {"action", RefAction::cacheMap.size()},
        {"tipgift", RefTipGift::cacheMap.size()},     {"language", RefLanguage::cacheMap.size()},
        {"rewardbox", RefRewardBox::cacheMap.size()}, {"rewardtime", RefRewardTime::cacheMap.size()},
    };
    s["errors"] = Log::Count(LogLevel::Error);
    s["warnings"] = Log::Count(LogLevel::Warning);
    s["cash"] = CurrencyMgr::Instance().Gold();
    s["diamonds"] = CurrencyMgr::Instance().Diamond();
    s["chests"] = RewardMgr::HasInstance() ? RewardMgr::Instance().OpenedCount() : 0;
    s["spins"] = SpinMgr::Instance().AdSpinNum();
    // The boosts running at the end, each with its seconds left.
    nlohmann::json boosts = nlohmann::json::object();
    if (WorldMgr::HasInstance()) {
        const WorldMgr& world = WorldMgr::Instance();
        const std::pair<FlyRewardType, bool> running[] = {{FlyRewardType::AutoCollect, world.AutoCollect()},
                                                          {FlyRewardType::Boost, world.Boost},
                                                          {FlyRewardType::DoubleIncome, world.DoubleIncome},
                                                          {FlyRewardType::IncomeReward, world.IncomeReward},
                                                          {FlyRewardType::RichMan, world.RichMan},
                                                          {FlyRewardType::MovieRevenue, world.MovieRevenue}};
        for (const auto& [type, on] : running)
            if (on) boosts[std::string(EnumName(type))] = world.GetTime(type);
    }
    s["boosts"] = boosts;
    // Asking the window manager by name would build a main window where none is.
    const auto& windows = WindowMgr::Instance().allList;
    const auto built = windows.find(WindowNameOf<MainWindow>());
    const auto* main = built != windows.end() ? dynamic_cast<const MainWindow*>(built->second) : nullptr;
    const auto* bubble =
        main != nullptr ? dynamic_cast<const FlyRewardProxy*>(main->flyRewardProxy.get()) : nullptr;
    s["bubbles"] = {{"shown", bubble != nullptr ? bubble->ShownCount() : 0},
                    {"tapped", bubble != nullptr ? bubble->TappedCount() : 0},
                    {"paid", FlyRewardWindow::GrantedCount(FlyRewardType::Coin) +
                                 FlyRewardWindow::GrantedCount(FlyRewardType::AutoCollect)}};
    s["windows"] = WindowMgr::Instance().openList;
    const IAPManager& iap = IAPManager::Instance();
    s["purchases"] = {{"granted", iap.Granted()},
                      {"failed", iap.Failed()},
                      {"pending", iap.Pending()},
                      {"receipts", iap.ReceiptCount()}};
    s["publisher"].update(KXGames::Bundles::Internal::AnalyticsManager::Summary());
    s["ads"] = AdsSummary();
    s["saveDir"] = m_saveDir.string();
    s["screens"] = m_screens;
    s["rendered"] = m_renderer != nullptr;
    s["firstFrameMs"] = m_firstFrameMs;
    s["mainStateMs"] = m_mainStateMs;
    s["beforeMainMs"] = ProcessClock::MillisecondsBeforeMain();
    s["taps"] = m_autoplay ? m_autoplay->TapsJson() : nlohmann::json::object();
    s["milestones"] = m_autoplay ? m_autoplay->MilestonesJson() : nlohmann::json::object();
    if (m_autoplay) s["autoplayAdverts"] = m_autoplay->AdvertsJson();
    if (KXGames::Bundles::Internal::ConsentMgr::HasInstance())
        s["publisher"]["consent"] =
            std::string(ConsentStatusName(KXGames::Bundles::Internal::ConsentMgr::Instance().Status()));
    if (m_autoplay) s["director"] = m_autoplay->DirectorJson();
    AddPlayFacts(s);
    return s;
}
