// The main screen's calls into pieces that live elsewhere (guide, theatre, chests, spin wheel, bubble, tips).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "frame/GameEnums.h"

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
    // Guide steps by number, as the guide saves them.
    static constexpr int GuideNone = 0;
    static constexpr int GuideFloorUnlock = 1;
    static constexpr int GuideWorldCollect = 2;
    static constexpr int GuideGoMovie = 3;
    static constexpr int GuideCollect = 4;
    static constexpr int GuideBack = 5;
    static constexpr int GuideFloorUpgrade = 6;
    static constexpr int GuideScale = 7;
    static constexpr int GuideFinish = 8;

    // Guide (GuideMgr): its current step, a step change, and whether the tutorial runs.
    static inline std::function<int()> guideState;
    static inline std::function<void(int step)> changeGuideState;
    static inline std::function<bool()> isOnGuide;

    // Theatre (MovieMgr::MoiveCountCheck): a seat count worth a visit. While the slot is empty there
    // is no theatre, and its tab stays greyed out.
    static inline std::function<bool()> moiveCountCheck;

    // Online chests (RewardMgr::CanUnlockCheck): a chest can be opened.
    static inline std::function<bool()> canUnlockChest;

    // Spin wheel (SpinWindow::FreshData) before the wheel opens.
    static inline std::function<void()> spinFreshData;

    // The reward offer (FlyRewardWindow::OpenWindow with a type and both amounts).
    static inline std::function<void(FlyRewardType type, double reward, double reward2)> openFlyRewardWindow;

    // Builders of the main window's panels on their children.
    static inline std::function<std::unique_ptr<IMainWindowPanel>(GameObject* root)> makeFlyRewardPanel;
    static inline std::function<std::unique_ptr<IMainWindowPanel>(GameObject* root)> makeTipPanel;

    // The game reset behind the game-clear window's button lives with the economy; nothing here.

    static int GuideState() { return guideState ? guideState() : GuideNone; }
    static bool IsOnGuide() { return isOnGuide ? isOnGuide() : false; }
    static void ChangeGuideState(int step) {
        if (changeGuideState) changeGuideState(step);
    }
    static bool TheatreExists() { return static_cast<bool>(moiveCountCheck); }
    static bool MoiveCountCheck() { return moiveCountCheck ? moiveCountCheck() : false; }
    static bool CanUnlockChest() { return canUnlockChest ? canUnlockChest() : false; }

    // Whether the window's template ships ("ui/Win_<name>"): buttons of windows not built yet stay hidden.
    static bool WindowExists(std::string_view name);

    static void Reset() {
        guideState = nullptr;
        changeGuideState = nullptr;
        isOnGuide = nullptr;
        moiveCountCheck = nullptr;
        canUnlockChest = nullptr;
        spinFreshData = nullptr;
        openFlyRewardWindow = nullptr;
        makeFlyRewardPanel = nullptr;
        makeTipPanel = nullptr;
    }
};
