// The top-level game state.
#include "frame/GameStateMgr.h"

#include <string>

#include "platform/log/Log.h"
#include "ui/WindowMgr.h"

namespace {
// One window group per state value.
constexpr int kStateGroups = 5;
} // namespace

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;

    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kStateGroups; ++group)
        windows.CloseGroupWindow(group);

    switch (state) {
    case GameState::None:
        break;
    case GameState::Loading:
        windows.OpenWindow("LoadingWindow");
        break;
    case GameState::Main:
        windows.OpenWindow("TopDataWindow");
        windows.OpenWindow("MainWindow");
        break;
    default: {
        // The reserved states have no windows; a number outside the enumeration is written as such.
        const std::string_view name = EnumName(state);
        Log::Error("Undefined:" +
                   (name.empty() ? std::to_string(static_cast<int>(state)) : std::string(name)));
        break;
    }
    }
}
