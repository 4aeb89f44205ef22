// The main screen's calls into pieces that live elsewhere (theatre, chests, spin wheel, bubble, tips).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "frame/GameEnums.h"
#include "frame/HookSlot.h"

class GameObject;

// A panel of the main window that another piece of the game builds on one of its children (the
// flying reward bubble on "Root/FlyReward", the tip column on "Root/LeftPanel/Tip"). The window
// forwards its open and close and its frame to it.
class IMainWindowPanel {
public:
    virtual ~IMainWindowPanel() = default;
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void Update(float dt) { (void)dt; }
};

// Each piece fills its slots when it initialises. An empty slot means the piece is not there yet
// (a headless run, a test): the screens then behave as if it had answered "nothing to do", and the
// buttons that would open its windows stay hidden. Tests that fill a slot call Reset() afterwards.
struct ScreenHooks {
    // Theatre (MovieMgr::MoiveCountCheck): a seat count worth a visit. While the slot is empty there
    // is no theatre, and its tab stays greyed out.
    static inline HookSlot<bool()> moiveCountCheck{"ScreenHooks.moiveCountCheck"};

    // Online chests (RewardMgr::CanUnlockCheck): a chest can be opened.
    static inline HookSlot<bool()> canUnlockChest{"ScreenHooks.canUnlockChest"};

    // Spin wheel (SpinWindow::FreshData) before the wheel opens.
    static inline HookSlot<void()> spinFreshData{"ScreenHooks.spinFreshData"};

    // The reward offer (FlyRewardWindow::OpenWindow with a type and both amounts).
    static inline HookSlot<void(FlyRewardType type, double reward, double reward2)> openFlyRewardWindow{
        "ScreenHooks.openFlyRewardWindow"};

    // Builders of the main window's panels on their children.
    static inline HookSlot<std::unique_ptr<IMainWindowPanel>(GameObject* root)> makeFlyRewardPanel{
        "ScreenHooks.makeFlyRewardPanel"};
    static inline HookSlot<std::unique_ptr<IMainWindowPanel>(GameObject* root)> makeTipPanel{
        "ScreenHooks.makeTipPanel"};

    // The game reset behind the game-clear window's button lives with the economy; nothing here.

    static bool TheatreExists() { return static_cast<bool>(moiveCountCheck); }
    static bool MoiveCountCheck() { return moiveCountCheck ? moiveCountCheck() : false; }
    static bool CanUnlockChest() { return canUnlockChest ? canUnlockChest() : false; }

    // Whether the window's template ships ("ui/Win_<name>"): buttons of windows not built yet stay hidden.
    static bool WindowExists(std::string_view name);

    static void Reset() {
        moiveCountCheck = nullptr;
        canUnlockChest = nullptr;
        spinFreshData = nullptr;
        openFlyRewardWindow = nullptr;
        makeFlyRewardPanel = nullptr;
        makeTipPanel = nullptr;
    }
};
