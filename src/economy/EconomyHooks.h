// The calls the economy makes into the camera, the guide, the theatre, the world views and the windows.
#pragma once

#include <functional>
#include <string_view>

#include "frame/GameEnums.h"
#include "frame/HookSlot.h"
#include "platform/engine/Math.h"

class FloorInfo;

// Those pieces sit above the economy and fill these slots when they initialise (or the composition root
// fills them); an empty slot means the
// piece is not there (a headless run, a test), and the economy then goes on as if it had answered
// "nothing to do". Tests that fill a slot restore it with EconomyHooks::Reset().
struct EconomyHooks {
    // Camera (CameraMgr): seconds of a look at a target (until the free view is back); and the look itself,
    // calling back when the blend arrives (at once in the theatre).
    static inline HookSlot<float()> cameraAimTime{"EconomyHooks.cameraAimTime"};
    static inline HookSlot<void(Vector3 target, std::function<void()> done)> cameraAimTarget{
        "EconomyHooks.cameraAimTarget"};

    // Theatre (MovieMgr::Reset): the money pile is emptied without payment, bought seats stay.
    static inline HookSlot<void()> theatreReset{"EconomyHooks.theatreReset"};

    // World views (WorldViewMgr::GetManPos): where the leading figure of the current world stands.
    static inline HookSlot<Vector3()> manPosition{"EconomyHooks.manPosition"};
    // The unlock burst of an action ("ActionFX" from the "Particle" pool, back to the pool after 2 s).
    static inline HookSlot<void(Vector3 position)> playActionFX{"EconomyHooks.playActionFX"};

    // Windows (WindowMgr): open the named window ("OfflineWindow", "GameClearWindow", "RateWindow").
    static inline HookSlot<void(std::string_view name)> openWindow{"EconomyHooks.openWindow"};
    // The offline offer (OfflineWindow::OpenWindow with the seconds of income to offer).
    static inline HookSlot<void(long long seconds)> openOfflineWindow{"EconomyHooks.openOfflineWindow"};
    // The notice window's tip ("Not much diamonds").
    static inline HookSlot<void(std::string_view text)> showTip{"EconomyHooks.showTip"};

    // Delayed call on scaled game time (ToolMgr::DelayCallBack); absent, the call runs at once.
    static inline HookSlot<void(std::function<void()> callBack, float delay)> delayCallBack{
        "EconomyHooks.delayCallBack"};

    // The no-ads pass (NotAdsMgr): one more pending offer of the no-ads window.
    static inline HookSlot<void()> addNotAdsPush{"EconomyHooks.addNotAdsPush"};

    // Game state (GameStateMgr::SwitchState): a world change switches to Loading; the loading screen
    // clears WorldMgr::isOnChange when it is done.
    static inline HookSlot<void(GameState state)> switchState{"EconomyHooks.switchState"};
    // Scene sky (render settings): the material path "Material/World_<theme id>".
    static inline HookSlot<void(std::string_view materialPath)> setSkyBox{"EconomyHooks.setSkyBox"};

    // The slots the frame itself answers: state switches (GameStateMgr) and delayed calls (ToolMgr on
    // CoDelegator). Start-up calls this before WorldMgr::Init; tests and the balance tool leave them empty
    // or fill their own.
    static void UseFrame();

    static void Reset() {
        cameraAimTime = nullptr;
        cameraAimTarget = nullptr;
        theatreReset = nullptr;
        manPosition = nullptr;
        playActionFX = nullptr;
        openWindow = nullptr;
        openOfflineWindow = nullptr;
        showTip = nullptr;
        delayCallBack = nullptr;
        addNotAdsPush = nullptr;
        switchState = nullptr;
        setSkyBox = nullptr;
    }
};
