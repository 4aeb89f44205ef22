// The calls the economy makes into the camera, the guide, the theatre, the world views and the windows.
#include "economy/EconomyHooks.h"

#include "frame/GameStateMgr.h"
#include "frame/ToolMgr.h"

void EconomyHooks::UseFrame() {
    switchState = [](GameState state) { GameStateMgr::Instance().SwitchState(state); };
    delayCallBack = [](std::function<void()> callBack, float delay) {
        ToolMgr::Instance().DelayCallBack(std::move(callBack), delay);
    };
}
