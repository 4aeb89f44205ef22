// One world's actions: their unlock flags, the unlock moment, and the rotation the leading figure plays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class RefAction;

class ActionInfo {
public:
    // Reads each action's flag ("World_{world}_{action}_IsUnlock", 1 = unlocked).
    ActionInfo(int world, std::vector<const RefAction*> rows);

    bool UnlockCheck(const RefAction* row) const;
    // Unlocks the action, flies the camera to the figure and, once there, has it perform the action.
    void OnUnlock(const RefAction* row);
    // The next unlocked action after the last one handed out (1-based), or 0 for one plain idle.
    int GetAction();
    void UnlockAll();
    void Reset();

    std::string SaveKey(const RefAction* row) const;

    int worldID = 0;
    std::vector<const RefAction*> refActionList;
    std::vector<bool> actionList;
    int index = 0;
    static constexpr std::array<Vector3, 5> offset{Vector3{0.3f, 0.0f, 0.5f}, Vector3{-0.1f, 0.0f, 0.0f},
                                                   Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f},
                                                   Vector3{0.0f, 0.0f, 0.0f}};

private:
    int PositionOf(const RefAction* row) const;
};
