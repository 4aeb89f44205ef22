// The calls the camera and the world views make into pieces that sit beside or above them: the fly
// reward, the screens, the pools.
#pragma once

#include <functional>
#include <string_view>

#include "frame/HookSlot.h"
#include "platform/engine/Math.h"

class FloorInfo;
class GameObject;

// Each piece fills its slot when it initialises; an empty slot means "not there" and the views carry on
// as if it had answered "nothing to do" (the defaults below say what that is). Tests that fill a slot
// restore everything with WorldViewHooks::Reset().
struct WorldViewHooks {
    // The fly-reward offer (FlyRewardWindow) of a type name with both amounts 0: the director's tap.
    static inline HookSlot<void(std::string_view type)> openFlyReward{"WorldViewHooks.openFlyReward"};

    // The screens (composition root): the reset window of a floor, from its upgrade panel; the main
    // screen's double-income badge while the director's boost runs.
    static inline HookSlot<void(FloorInfo* floor)> openResetFloorWindow{
        "WorldViewHooks.openResetFloorWindow"};
    static inline HookSlot<void(bool on)> showDoubleIncome{"WorldViewHooks.showDoubleIncome"};

    // The world-space buttons' pool (InstantiateMgr "UI"/<name>): an idle instance, hidden; and its return.
    static GameObject* TakeFromPool(std::string_view group, std::string_view name);
    static void RecoverToPool(GameObject* go);
    // The burst of an action's unlock: "ActionFX" from the "Particle" pool at the position, turned -90°
    // about x, played, and back to the pool after 2 s of game time.
    static void PlayActionFX(Vector3 position);

    static void Reset() {
        openFlyReward = nullptr;
        openResetFloorWindow = nullptr;
        showDoubleIncome = nullptr;
    }
};
