// The calls the camera and the world views make into pieces that sit beside them: the guide, the fly reward,
// the pools.
#pragma once

#include <functional>
#include <string_view>

class GameObject;

// Each piece fills its slot when it initialises; an empty slot means "not there" and the views carry on
// as if it had answered "nothing to do" (the defaults below say what that is). Tests that fill a slot
// restore everything with WorldViewHooks::Reset().
struct WorldViewHooks {
    // Guide (GuideMgr): is it running in this state ("Scale", "FloorUpgrade"); move it to a state;
    // the checks of the states "FloorUnlock" and "WorldCollect".
    static inline std::function<bool(std::string_view state)> guideIsState;
    static inline std::function<void(std::string_view state)> guideSetState;
    static inline std::function<bool(std::string_view state)> guideCheck;

    // The fly-reward offer (FlyRewardWindow) of a type name with both amounts 0: the director's tap.
    static inline std::function<void(std::string_view type)> openFlyReward;

    static bool GuideIsState(std::string_view state) { return guideIsState && guideIsState(state); }
    static void GuideSetState(std::string_view state) {
        if (guideSetState) guideSetState(state);
    }
    static bool GuideCheck(std::string_view state) { return guideCheck && guideCheck(state); }
    // The world-space buttons' pool (InstantiateMgr "UI"/<name>): an idle instance, hidden; and its return.
    static GameObject* TakeFromPool(std::string_view group, std::string_view name);
    static void RecoverToPool(GameObject* go);

    static void Reset() {
        guideIsState = nullptr;
        guideSetState = nullptr;
        guideCheck = nullptr;
        openFlyReward = nullptr;
    }
};
