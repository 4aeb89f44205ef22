// The composition root: what Launch calls, and when (start-up in the managers' fixed order, then every
// frame), and the filling of the slots through which the lower floors call upwards.
//
// A manager joins with one line in the right list, at its place in this order (and its include):
//   init:   AdManager, NotAdsMgr, InstantiateMgr, CameraMgr, CurrencyMgr, SettingsMgr, MovieMgr, WorldMgr,
//           WorldViewMgr, GuideMgr, ActionMgr (DicInit, then InitMsg), RewardMgr, OfflineMgr, SpinMgr,
//           RateMgr, ShopMgr, TipMgr, ResetWorldMger
//   update: WorldMgr, WorldViewMgr, MovieMgr, CameraMgr, BezierMgr, NotAdsMgr (m_Update), TipMgr, SpinMgr,
//           RewardMgr, OfflineMgr (the stamp follows the running game)
//   late:   CameraMgr's late step (drag and taps), after every behaviour's Update
//   focus:  OfflineMgr.OnPause(!hasFocus)
//   quit:   OfflineMgr.OnPause(true), then RewardMgr.OnApplicationQuit
//   first frame, before InitClient: IAPManager's store catalogue
// The order is checked by a test, so a line put in the wrong place fails at once.
#include "frame/Launch.h"

#include "data/RefDataMgr.h"
#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/OfflineMgr.h"
#include "economy/RateMgr.h"
#include "economy/ResetWorldMger.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/IAPManager.h"
#include "features/NotAdsMgr.h"
#include "features/RewardMgr.h"
#include "features/ShopMgr.h"
#include "features/SpinMgr.h"
#include "features/TipMgr.h"
#include "frame/AdManager.h"
#include "frame/GameStateMgr.h"
#include "frame/GuideHooks.h"
#include "platform/prefs/PrefStore.h"
#include "presentation/BezierMgr.h"
#include "presentation/CameraMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/MovieMgr.h"
#include "presentation/WorldViewHooks.h"
#include "presentation/WorldViewMgr.h"
#include "publisher/AdManager.h"
#include "publisher/AdsHandler.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/ConsentMgr.h"
#include "publisher/PublisherSettings.h"
#include "ui/ConsentDisplay.h"
#include "ui/FlyRewardProxy.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdDisplay.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/MainWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/OfflineWindow.h"
#include "ui/ResetFloorWindow.h"
#include "ui/ScreenHooks.h"
#include "ui/SettingsMgr.h"
#include "ui/SpinWindow.h"
#include "ui/StoreDialog.h"
#include "ui/TipInfoWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/WindowMgr.h"

namespace {

// The theatre's seams, filled once its set stands: without one the tab stays greyed out, the guide
// leads past the theatre and a game reset has no pile to drop.
void ConnectTheatreHooks() {
    if (!MovieMgr::Instance().Exists()) return;
    GuideMgr::theatreHasClick = [] { return MovieMgr::Instance().HasClick(); };
    ScreenHooks::moiveCountCheck = [] { return MovieMgr::Instance().MoiveCountCheck(); };
    EconomyHooks::theatreReset = [] { MovieMgr::Instance().Reset(); };
}

} // namespace

LaunchSteps LaunchSteps::Game() {
    LaunchSteps s;
    s.firstFrame = {
        {"IAPManager", [] { IAPManager::Instance().Start(); }},
    };
    s.tables = {
        {"RefDataMgr", [] { RefDataMgr::Instance().InitBasic(); }},
    };
    s.init = {
        {"AdManager", [] { AdManager::Init(); }},
        {"NotAdsMgr", [] { NotAdsMgr::Instance().Init(); }},
        {"InstantiateMgr", [] { InstantiateMgr::Instance().Init(); }},
        {"CameraMgr", [] { CameraMgr::Instance().Init(); }},
        {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"MovieMgr",
         [] {
             MovieMgr::Instance().Init();
             ConnectTheatreHooks();
         }},
        {"WorldMgr", [] { WorldMgr::Instance().Init(); }},
        {"WorldViewMgr", [] { WorldViewMgr::Instance().Init(); }},
        {"GuideMgr", [] { GuideMgr::Instance().Init(); }},
        {"ActionMgr.DicInit", [] { ActionMgr::Instance().DicInit(); }},
        {"ActionMgr.InitMsg", [] { ActionMgr::Instance().InitMsg(); }},
        {"RewardMgr", [] { RewardMgr::Instance().Init(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
        {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
        {"RateMgr", [] { RateMgr::Instance().Init(); }},
        {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
        {"TipMgr", [] { TipMgr::Instance().Init(); }},
        {"ResetWorldMger", [] { ResetWorldMger::Instance().Init(); }},
    };
    s.update = {
        {"WorldMgr", [] { WorldMgr::Instance().Update(); }},
        {"WorldViewMgr", [] { WorldViewMgr::Instance().Update(); }},
        {"MovieMgr", [] { MovieMgr::Instance().Update(); }},
        {"CameraMgr", [] { CameraMgr::Instance().Update(); }},
        {"BezierMgr", [] { BezierMgr::Instance().Update(); }},
        {"NotAdsMgr", [] { NotAdsMgr::Instance().m_Update(); }},
        {"TipMgr", [] { TipMgr::Instance().Update(); }},
        {"SpinMgr", [] { SpinMgr::Instance().Update(); }},
        {"RewardMgr", [] { RewardMgr::Instance().Update(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Update(); }},
    };
    s.lateUpdate = {
        {"CameraMgr", [] { CameraMgr::Instance().LateUpdate(); }},
    };
    s.focus = {
        {"OfflineMgr", [](bool hasFocus) { OfflineMgr::Instance().OnPause(!hasFocus); }},
    };
    s.quit = {
        {"OfflineMgr", [] { OfflineMgr::Instance().OnPause(true); }},
        {"RewardMgr", [] { RewardMgr::Instance().OnApplicationQuit(); }},
    };
    return s;
}

namespace {

// The main window only when it is built: asking the window manager by name would build one.
MainWindow* BuiltMainWindow() {
    const auto& all = WindowMgr::Instance().allList;
    auto it = all.find(WindowNameOf<MainWindow>());
    if (it == all.end() || it->second == nullptr) return nullptr;
    return dynamic_cast<MainWindow*>(it->second);
}

} // namespace

// The seams of the floors that call upwards, filled in one place. Only three kinds fill their own: the
// guide its questions and the world views the figure's place and the sky, when they initialise, and the
// window owner the platform's. The boot test lists the slots a booted game may leave empty and fails on
// any other.
void Launch::ConnectHooks() {
    EconomyHooks::UseFrame();
    // An unlock's interstitial waits until the look at the new floor is over and the free view is back.
    EconomyHooks::cameraAimTime = [] { return CameraMgr::Instance().aimTime; };
    EconomyHooks::cameraAimTarget = [](Vector3 target, std::function<void()> done) {
        CameraMgr::Instance().AimTarget(target, std::move(done), false);
    };
    EconomyHooks::playActionFX = [](Vector3 position) { WorldViewHooks::PlayActionFX(position); };
    EconomyHooks::openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
    EconomyHooks::openOfflineWindow = [](long long seconds) { OfflineWindow::OpenWindow(seconds); };
    EconomyHooks::showTip = [](std::string_view text) { MsgTipWindow::ShowTip(text); };
    AdManager::showNoAdTip = [] { KXMsgTipWindow::ShowNoAdTip(); };
    AdManager::canSkipAD = [] { return NotAdsMgr::Instance().CanSkipAD(); };
    AdManager::showPush = [] { NotAdsMgr::Instance().ShowPush(); };
    EconomyHooks::addNotAdsPush = [] {
        NotAdsMgr& notAds = NotAdsMgr::Instance();
        notAds.SetNotAdsPushCount(notAds.NotAdsPushCount() + 1);
    };
    // The publisher's ad service behind the facade, over the house-ad network, whose adverts the game's
    // own windows draw. The publisher's start-up starts it once consent is settled; the game never
    // waits for it.
    static HouseAdDisplay houseAdDisplay;
    KXGames::AdManager& adService = KXGames::AdManager::Instance();
    adService.Handler().Network().SetDisplay(&houseAdDisplay);
    // The analytics services write beside the save; they start once the publisher's
    // start-up has settled consent, and what the game reports before then waits in the facade.
    using KXGames::Bundles::Internal::AnalyticsManager;
    using KXGames::Bundles::Internal::AnalyticsSetup;
    const PrefStore& store = PrefStore::Current();
    const PublisherSettings publisher = PublisherSettings::Load();
    AnalyticsManager::Configure(AnalyticsSetup::FromSettings(
        publisher.analytics,
        store.InMemoryOnly() ? std::filesystem::path() : store.DatabasePath().parent_path()));
    AdManager::SetService(&adService);
    // The privacy question, where the region asks for it, in the game's own window.
    static ConsentDisplay consentDisplay;
    KXGames::Bundles::Internal::ConsentMgr::Instance().Service().SetDisplay(&consentDisplay);
    // The store asks the player in the game's own window before each purchase.
    static StoreDialog storeDialog;
    IAPManager::Instance().Store().SetDialog(&storeDialog);

    ScreenHooks::spinFreshData = [] {
        if (SpinWindow* w = SpinWindow::Instance()) w->FreshData();
    };

    GameStateMgr::openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
    GameStateMgr::closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };

    MovieMgr::rewardWindowOpen = [] { return WindowMgr::Instance().IsOpen("OnlineRewardWindow"); };

    GuideHooks::hideFinger = [] {
        if (MainWindow* main = BuiltMainWindow()) main->HideFinger();
    };

    WorldViewHooks::openResetFloorWindow = [](FloorInfo* floor) {
        if (ResetFloorWindow* w = WindowMgr::Instance().OpenWindow<ResetFloorWindow>()) w->SetData(floor);
    };
    ScreenHooks::canUnlockChest = [] { return RewardMgr::Instance().CanUnlockCheck(); };
    ScreenHooks::openFlyRewardWindow = [](FlyRewardType type, double reward, double reward2) {
        FlyRewardWindow::OpenWindow(type, reward, reward2);
    };
    ScreenHooks::makeFlyRewardPanel = [](GameObject* root) -> std::unique_ptr<IMainWindowPanel> {
        return std::make_unique<FlyRewardProxy>(root);
    };
    WorldViewHooks::openFlyReward = [](std::string_view type) {
        if (const auto parsed = EnumParse<FlyRewardType>(type))
            FlyRewardWindow::OpenWindow(*parsed, 0.0, 0.0);
    };
    // The tip column and the gift windows, which hand their tip back when they close.
    ScreenHooks::makeTipPanel = [](GameObject* root) -> std::unique_ptr<IMainWindowPanel> {
        return std::make_unique<TipPanelProxy>(root);
    };
    TipInfoWindowHooks::recycleTip = [](TipInfo* tip) { TipMgr::Instance().Recycle(tip); };
    WorldViewHooks::showDoubleIncome = [](bool on) {
        if (MainWindow* main = BuiltMainWindow()) main->ShowDoubleIncome(on);
    };
}
