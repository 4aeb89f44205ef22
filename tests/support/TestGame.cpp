// The booted game for tests: boot, frames, taps through the pointer, restart on the same save.
#include "support/TestGame.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "frame/GameStateMgr.h"
#include "frame/TimeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/CameraMgr.h"
#include "support/GameReset.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Boots the whole game in this process, runs it in fixed steps and feeds pointer input inside
// those steps. The game's state is global, so the constructor and Restart both clear it through
// ResetGame before they call Boot. Frames go through Frame, which runs the app and then moves this
// wall clock on by kStep, so game time and wall time advance together. Taps on elements and world
// objects are turned into a pixel, checked, and then sent by TapScreen.
double g_wallClock = TestGame::kStartWallClock;

// The clock source given to TimeMgr: turns the seconds in g_wallClock into a system clock time,
// dropping what is finer than that clock's tick.
std::chrono::system_clock::time_point ManualNow() {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(g_wallClock)));
}

// Climbs from the object to its root and puts each name in front, giving "Root/Panel/Button". Null
// gives "nothing", which is what a failed tap reports when the ray met no object.
std::string PathOf(const GameObject* go) {
    std::string path;
    for (const Transform* t = go != nullptr ? go->GetTransform() : nullptr; t != nullptr; t = t->Parent())
        path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
    return path.empty() ? "nothing" : path;
}

// A hit on a descendant counts too, since the ray may meet a label or picture inside a button. A
// null hit is within nothing.
bool IsWithin(const GameObject* hit, const GameObject* element) {
    for (const Transform* t = hit != nullptr ? hit->GetTransform() : nullptr; t != nullptr; t = t->Parent())
        if (t->GetGameObject() == element) return true;
    return false;
}

// The far edges are outside: at a width of 750, x = 749.5 passes and x = 750 does not.
bool OnScreen(Vector2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::Width()) &&
           p.y < static_cast<float>(Screen::Height());
}

} // namespace

TestGame::TestGame() : TestGame(Options{}) {}

TestGame::TestGame(Options options) : m_options(std::move(options)) {
    if (m_options.saveDir.empty()) {
        m_temp.emplace("reelstack-game");
        m_saveDir = m_temp->Path();
    } else {
        m_saveDir = m_options.saveDir;
    }
    // The 0 keeps a driver that the environment already names. This has to be set before Boot
    // creates the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Whatever an earlier test of this program left behind goes first.
    test_support::ResetGame();
    // ResetGame leaves the preference store open, so an earlier test's store is closed here before
    // this game boots on its own folder.
    PrefStore::Close();
    g_wallClock = m_options.startWallClock;
    Boot();
    // Step runs at least one frame even for zero seconds, so the check is what keeps bootSeconds =
    // 0 at no frames.
    if (m_options.bootSeconds > 0.0) Step(m_options.bootSeconds);
}

TestGame::~TestGame() {
    TearDown();
    g_wallClock = kStartWallClock;
}

void TestGame::Boot() {
    TimeMgr::SetClockSource(&ManualNow);
    for (const auto& [path, text] : m_options.templates)
        TemplateLibrary::Instance().AddSource(path, text);
    LaunchOptions launch;
    launch.headless = true;
    launch.saveDir = m_saveDir;
    launch.sound = m_options.sound;
    m_app = std::make_unique<GameApp>(launch);
    WindowOptions hidden;
    hidden.width = m_options.width;
    hidden.height = m_options.height;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult window = Window::Create(hidden);
    // True only when both the window and the renderer came up; without a window AttachRenderer is
    // not called.
    m_rendered = window && m_app->AttachRenderer(std::move(window.window));
    // With no renderer the size is set by hand, as OnScreen and the taps still measure against
    // Screen.
    if (!m_rendered) Screen::SetSize(m_options.width, m_options.height);
    m_app->Boot();
    // Boot reads the device language from the environment; tests play in English unless they say.
}

void TestGame::TearDown() {
    // m_app is empty once torn down, so a second call does nothing.
    if (!m_app) return;
    m_app->Shutdown();
    test_support::ResetGame();
    // The pictures and pages hold names of this window's GL context: dropped while it still exists.
    TextureCache::Instance().Clear();
    MaterialLibrary::Instance().Clear();
    TextRenderer::Instance().Clear();
    m_app.reset();
}

// The time away is added between shutdown and boot, so the old run quits at the earlier time and
// the new one starts at the later: 3600 makes it an hour. m_saveDir and m_temp are untouched,
// which keeps the save.
void TestGame::Restart(double awaySeconds) {
    TearDown();
    AdvanceWallClock(awaySeconds);
    Boot();
}

double TestGame::WallClock() {
    return g_wallClock;
}

void TestGame::AdvanceWallClock(double seconds) {
    g_wallClock += seconds;
}

void TestGame::Frame(const std::function<void()>& feed) {
    m_app->HeadlessFrame(kStep, feed);
    // Moved after the frame, so code running inside it reads the time at which the frame began.
    g_wallClock += static_cast<double>(kStep);
}

void TestGame::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void TestGame::Step(double seconds) {
    // Rounds to the nearest whole frame, but not below one: 0.5 s gives 30 frames, while 0.001 s
    // rounds to 0 and is raised to 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / static_cast<double>(kStep))));
    Frames(frames);
}

::testing::AssertionResult TestGame::WaitForMain(double maxSeconds) {
    // The loading screen's window goes with a closing animation after the switch; until it is gone
    // it still takes the taps.
    const auto up = [] {
        if (GameStateMgr::Instance().curState != GameState::Main) return false;
        WindowMgr& windows = WindowMgr::Instance();
        auto it = windows.allList.find("LoadingWindow");
        // The loading window counts as gone when it has no entry, a null entry or an inactive
        // object.
        return it == windows.allList.end() || it->second == nullptr ||
               !it->second->GetGameObject()->ActiveInHierarchy();
    };
    if (StepUntil(up, maxSeconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main screen is not up after " << maxSeconds << " s";
}

PrefStore& TestGame::Prefs() {
    return PrefStore::Current();
}

::testing::AssertionResult TestGame::Tap(const std::string& path) {
    GameObject* element = nullptr;
    if (path.rfind("Win_", 0) == 0) {
        const std::size_t slash = path.find('/');
        // For "Win_Shop/Panel/Close" the slash is at 8, so the window is the 4 characters "Shop"
        // and Find below gets "Panel/Close". With no slash the rest of the path is the window, and
        // its own object is tapped.
        const std::string window = path.substr(4, slash == std::string::npos ? std::string::npos : slash - 4);
        WindowMgr& windows = WindowMgr::Instance();
        auto it = windows.allList.find(window);
        if (!windows.IsOpen(window) || it == windows.allList.end() || it->second == nullptr)
            return ::testing::AssertionFailure() << "window " << window << " is not open";
        if (slash == std::string::npos) {
            element = it->second->GetGameObject();
        } else {
            Transform* t = it->second->GetTransform()->Find(path.substr(slash + 1));
            element = t != nullptr ? t->GetGameObject() : nullptr;
        }
    } else {
        element = GameObject::Find(path);
    }
    if (element == nullptr) return ::testing::AssertionFailure() << "no " << path;
    return PressAt(element, path);
}

::testing::AssertionResult TestGame::Tap(GameObject* element) {
    if (element == nullptr) return ::testing::AssertionFailure() << "no element to tap";
    return PressAt(element, PathOf(element));
}

::testing::AssertionResult TestGame::PressAt(GameObject* element, const std::string& name) {
    if (!element->ActiveInHierarchy()) return ::testing::AssertionFailure() << name << " is hidden";
    auto* rect = dynamic_cast<RectTransform*>(element->GetTransform());
    Vector2 at;
    if (rect == nullptr || !UIGeometry::ScreenCenter(rect, at))
        return ::testing::AssertionFailure() << name << " has no place on the screen";
    if (!OnScreen(at))
        return ::testing::AssertionFailure() << name << " is off screen at (" << at.x << ", " << at.y << ")";
    EventSystem* events = EventSystem::Current();
    if (events == nullptr) return ::testing::AssertionFailure() << "no event system";
    GameObject* hit = events->Raycast(at).gameObject;
    if (!IsWithin(hit, element))
        return ::testing::AssertionFailure()
               << "a tap on " << name << " at (" << at.x << ", " << at.y << ") hits " << PathOf(hit);
    TapScreen(at);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestGame::TapWorld(GameObject* object) {
    if (object == nullptr) return ::testing::AssertionFailure() << "no object to tap";
    Camera* cam = CameraMgr::HasInstance() ? CameraMgr::Instance().Cam() : nullptr;
    if (cam == nullptr) return ::testing::AssertionFailure() << "no world camera";
    const Vector3 p = cam->WorldToScreenPoint(object->GetTransform()->Position());
    const Vector2 at{p.x, p.y};
    if (!OnScreen(at))
        return ::testing::AssertionFailure()
               << PathOf(object) << " is off screen at (" << at.x << ", " << at.y << ")";
    // Only the interface is tested as cover, not other world objects in front.
    if (EventSystem::IsPointerOverUI(at))
        return ::testing::AssertionFailure()
               << PathOf(object) << " is under the interface at (" << at.x << ", " << at.y << ")";
    TapScreen(at);
    return ::testing::AssertionSuccess();
}

void TestGame::TapScreen(Vector2 pixel) {
    // The move comes before the press in the same frame, so the pointer is already at the pixel
    // when it goes down. The release gets its own frame, so that one whole frame runs with the
    // pointer pressed.
    Frame([pixel] {
        Input::FeedMouseMove(pixel);
        Input::PressPointer(pixel);
    });
    Frame([pixel] { Input::ReleasePointer(pixel); });
}

void TestGame::Drag(Vector2 from, Vector2 to, int frames) {
    Frame([from] {
        Input::FeedMouseMove(from);
        Input::PressPointer(from);
    });
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames to 1, so with 12 frames the first move covers a twelfth of the way
        // and the last lands on the target. With 0 frames the loop is skipped and the release
        // still comes at the target.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        Frame([p] { Input::FeedMouseMove(p); });
    }
    Frame([to] { Input::ReleasePointer(to); });
}

void TestGame::Pinch(Vector2 centre, float spread, int frames) {
    // The fingers start 120 pixels apart across and 80 up, and only the distance across changes,
    // by twice `apart`: a spread of 30 ends at 180. Below -60 they would pass each other.
    const auto fingers = [centre](TouchPhase phase, float apart) {
        Input::FeedTouch(1, phase, Vector2{centre.x - 60.0f - apart, centre.y - 40.0f});
        Input::FeedTouch(2, phase, Vector2{centre.x + 60.0f + apart, centre.y + 40.0f});
    };
    Frame([&] { fingers(TouchPhase::Began, 0.0f); });
    for (int i = 1; i <= frames; ++i) {
        const float apart = spread * static_cast<float>(i) / static_cast<float>(frames);
        Frame([&] { fingers(TouchPhase::Moved, apart); });
    }
    Frame([&] { fingers(TouchPhase::Ended, spread); });
}

bool TestGame::Screenshot(const std::filesystem::path& png) {
    if (!m_rendered) return false;
    m_app->ScreenshotTo(png);
    // The picture is taken of the next frame, so one must run before the file is looked for.
    Frame();
    return std::filesystem::exists(png);
}
