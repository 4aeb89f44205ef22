// The one list of what Launch calls, and when: start-up in the managers' fixed order, then every frame.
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

#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/OfflineMgr.h"
#include "economy/RateMgr.h"
#include "economy/ResetWorldMger.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "frame/AdManager.h"
#include "presentation/BezierMgr.h"
#include "presentation/CameraMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/WorldViewMgr.h"
#include "ui/SettingsMgr.h"

LaunchSteps LaunchSteps::Game() {
    LaunchSteps s;
    s.firstFrame = {};
    s.init = {
        {"AdManager", [] { AdManager::Init(); }},
        {"InstantiateMgr", [] { InstantiateMgr::Instance().Init(); }},
        {"CameraMgr", [] { CameraMgr::Instance().Init(); }},
        {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"WorldMgr", [] { WorldMgr::Instance().Init(); }},
        {"WorldViewMgr", [] { WorldViewMgr::Instance().Init(); }},
        {"GuideMgr", [] { GuideMgr::Instance().Init(); }},
        {"ActionMgr.DicInit", [] { ActionMgr::Instance().DicInit(); }},
        {"ActionMgr.InitMsg", [] { ActionMgr::Instance().InitMsg(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
        {"RateMgr", [] { RateMgr::Instance().Init(); }},
        {"ResetWorldMger", [] { ResetWorldMger::Instance().Init(); }},
    };
    s.update = {
        {"WorldMgr", [] { WorldMgr::Instance().Update(); }},
        {"WorldViewMgr", [] { WorldViewMgr::Instance().Update(); }},
        {"CameraMgr", [] { CameraMgr::Instance().Update(); }},
        {"BezierMgr", [] { BezierMgr::Instance().Update(); }},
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
    };
    return s;
}

void Launch::ConnectHooks() {
    EconomyHooks::UseFrame();
}
