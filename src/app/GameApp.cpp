// The start-up scene, the frame loops and the run summary.
#include "app/GameApp.h"

#include <fstream>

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
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/LocalSave.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"
#include "platform/ui/UIComponents.h"
#include "ui/LangProxy.h"
#include "ui/UIRootTwoD.h"
#include "ui/UIWindows.h"
#include "ui/WindowMgr.h"

void RegisterAllComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUIComponents();
    RegisterWindowComponents();
    LangProxy::RegisterComponent();
}

GameApp::GameApp(LaunchOptions options) : m_options(std::move(options)) {
    m_saveDir = m_options.saveDir.empty() ? DefaultSaveDir() : m_options.saveDir;
}

GameApp::~GameApp() { Shutdown(); }

void GameApp::Boot() {
    if (m_booted) return;
    m_booted = true;
    std::error_code ec;
    std::filesystem::create_directories(m_saveDir, ec);
    Log::OpenFile(m_saveDir / "reelstack.log");
    PrefStore::Open(m_saveDir);
    // Dirty keys reach the disk at most a second after they change.
    Engine::Instance().AddFrameHook([] { PrefStore::Current().Tick(); }, FrameHookPoint::EndOfFrame);
    RegisterAllComponentTypes();

    // The start-up scene: the interface root with its four layers, then the start-up behaviour, which
    // brings up the routine runner, the sound manager and, on its first frame, every manager.
    UIRootTwoD::Instance().SetUp();
    Launch::Instance();
}

void GameApp::StepFrame(float dt) { Engine::Instance().Step(dt); }

int GameApp::RunHeadless() {
    Boot();
    constexpr float kStep = 1.0f / 60.0f;
    const auto frames = static_cast<std::int64_t>(m_options.seconds / static_cast<double>(kStep) + 0.5);
    for (std::int64_t i = 0; i < frames && !Engine::Instance().QuitRequested(); ++i) StepFrame(kStep);
    Shutdown();
    return 0;
}

int GameApp::RunWindowed(std::unique_ptr<Window> window) {
    m_window = std::move(window);
    Boot();
    Shutdown();
    return 0;
}

void GameApp::Shutdown() {
    if (!m_booted || m_shutDown) return;
    m_shutDown = true;
    Engine::Instance().SendQuit();
    LocalSave::SaveAll();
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
    PrefStore::Close();
}

nlohmann::json GameApp::Summary() const {
    nlohmann::json s;
    s["state"] = std::string(EnumName(GameStateMgr::Instance().curState));
    s["frames"] = Time::FrameCount();
    s["seconds"] = Time::TimeAsDouble();
    s["tables"] = {
        {"shop", RefShop::cacheMap.size()},         {"floor", RefFloor::cacheMap.size()},
        {"product", RefProduct::cacheMap.size()},   {"world", RefWorld::cacheMap.size()},
        {"spin", RefSpin::cacheMap.size()},         {"units", RefUnits::cacheMap.size()},
        {"seat", RefSeat::cacheMap.size()},         {"action", RefAction::cacheMap.size()},
        {"tipgift", RefTipGift::cacheMap.size()},   {"language", RefLanguage::cacheMap.size()},
        {"rewardbox", RefRewardBox::cacheMap.size()}, {"rewardtime", RefRewardTime::cacheMap.size()},
    };
    s["errors"] = Log::Count(LogLevel::Error);
    s["warnings"] = Log::Count(LogLevel::Warning);
    s["cash"] = CurrencyMgr::Instance().Gold();
    s["diamonds"] = CurrencyMgr::Instance().Diamond();
    s["windows"] = WindowMgr::Instance().openList;
    s["saveDir"] = m_saveDir.string();
    return s;
}
