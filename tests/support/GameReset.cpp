// The one reset of the whole game for tests and in-process restarts.
#include "support/GameReset.h"

#include "data/RefDataMgr.h"
#include "economy/EconomyHooks.h"
#include "features/GuideMgr.h"
#include "frame/AdManager.h"
#include "frame/GuideHooks.h"
#include "frame/Launch.h"
#include "frame/SDKBundle.h"
#include "frame/SingletonRegistry.h"
#include "frame/TimeMgr.h"
#include "frame/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/CrashHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "presentation/FloorView.h"
#include "presentation/MovieMgr.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewHooks.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/KXMilestoneTracker.h"
#include "publisher/MainThreadDispatcher.h"
#include "publisher/Tracking.h"
#include "ui/ScreenHooks.h"
#include "ui/SettingsMgr.h"
#include "ui/TipInfoWindow.h"
#include "ui/UIRootTwoD.h"

namespace test_support {

// Puts process-wide state back to its start-up values in a fixed order: registered singletons,
// scene, singletons again, then hook slots, services, tables, outside sources for clock, camera
// and input, and last the log and the language. What it touches is static or a global instance, so
// it takes no arguments. A new static slot that no call here covers would carry its value into the
// next test.
void ResetGame() {
    SingletonRegistry::ResetAll();
    // Tearing the scene down runs OnDestroy, which may ask a manager for itself once more.
    Engine::Instance().Reset();
    // A manager asked for during OnDestroy can come back after the first pass, so this second one
    // drops it again.
    SingletonRegistry::ResetAll();

    EconomyHooks::Reset();
    WorldViewHooks::Reset();
    ScreenHooks::Reset();
    GuideHooks::Reset();
    AdManager::ResetForTests();
    SDKBundle::ResetForTests();
    KXGames::Bundles::Internal::AnalyticsManager::ResetForTests();
    KXGames::Bundles::Internal::Tracking::Reset();
    KXGames::Bundles::Internal::KXMilestoneTracker::ResetForTests();
    KXGames::Bundles::Internal::MainThreadDispatcher::Clear();
    // Static members outlive the instances that the registry drops, so these slots are emptied by
    // hand.
    GuideMgr::theatreHasClick = nullptr;
    MovieMgr::rewardWindowOpen = nullptr;
    FloorView::sceneryFactory = nullptr;
    WorldView::startViewFactory = nullptr;
    TipInfoWindowHooks::recycleTip = nullptr;
    UIRootTwoD::setTargetFrameRate = nullptr;
    LaunchPlatform::neverSleep = nullptr;
    LaunchPlatform::setVSyncCount = nullptr;
    LaunchPlatform::loadingOpened = nullptr;
    ToolMgr::SetBoostFactorSource(nullptr);
    ToolMgr::curWindowScaleY = 0.0f;

    RefDataMgr::ClearAll();
    // Takes out the manual clock that TestGame::Boot installs; Boot puts it back after the reset.
    TimeMgr::SetClockSource(nullptr);
    Canvas::SetScreenRay(nullptr);
    Canvas::SetWorldToScreen(nullptr);
    RenderSettings::SetSkybox(nullptr);
    Input::Reset();
    // The crash hook's handlers go too: the test program's own (the sanitizers') come back.
    CrashHandler::Shutdown();
    Log::CloseFile();
    // The language is set in three places, which must agree, or the next test would start with a
    // mix.
    SettingsMgr::curLang = SettingsMgr::kEnglish;
    SettingsMgr::SetDeviceLanguage(SettingsMgr::kEnglish);
    Text::SetLanguage(SettingsMgr::kEnglish);
}

} // namespace test_support
