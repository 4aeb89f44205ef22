// The top-level game state.
#include "frame/GameStateMgr.h"

#include <string>

#include "platform/log/Log.h"

namespace {
// One window group per state value.
constexpr int kStateGroups = 5;
} // namespace

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;

    auto open = [](std::string_view name) {
        if (openWindow) openWindow(name);
    };
    if (closeGroupWindow) {
        for (int group = 0; group < kStateGroups; ++group)
            closeGroupWindow(group);
    }

    switch (state) {
    case GameState::None:
        break;
    case GameState::Loading:
        open("LoadingWindow");
        break;
    case GameState::Main:
        open("TopDataWindow");
        open("MainWindow");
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
