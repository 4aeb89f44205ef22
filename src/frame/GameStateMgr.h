// The top-level game state (loading screen or main screen) and the switch between them.
#pragma once

#include <string_view>

#include "frame/GameEnums.h"
#include "frame/HookSlot.h"
#include "frame/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    // The state before the last switch.
    GameState preState = GameState::None;

    // The window manager sits on the top floor; the composition root fills these at start-up. Empty (a
    // test of the frame alone), a switch changes the state and opens nothing.
    static inline HookSlot<void(std::string_view name)> openWindow{"GameStateMgr.openWindow"};
    static inline HookSlot<void(int group)> closeGroupWindow{"GameStateMgr.closeGroupWindow"};

    void Init() {}
    void Clear() {}

    // Closes the windows of groups 0 to 4, then opens the new state's windows. Switching to the state
    // already current is logged as a mistake but carried out all the same.
    void SwitchState(GameState state);

private:
    friend class Singleton<GameStateMgr>;
    GameStateMgr() = default;
};
