// One world's actions: their unlock flags, the unlock moment, and the rotation the leading figure plays.
#include "economy/ActionInfo.h"

#include <fmt/format.h>

#include "data/RefAction.h"
#include "economy/ActionMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"

// Keeps one unlock flag per action row, in two lists that share positions, so a row's place in
// refActionList is also its flag's place in actionList. The flags are read from the save here, and
// later changes write both the list and the save. The rotation walks the same positions through
// index, which holds where the next search starts and is not saved.
ActionInfo::ActionInfo(int world, std::vector<const RefAction*> rows)
    : worldID(world), refActionList(std::move(rows)) {
    actionList.reserve(refActionList.size());
    for (const RefAction* row : refActionList)
        actionList.push_back(LocalSave::GetInt(SaveKey(row), 0) == 1);
}

std::string ActionInfo::SaveKey(const RefAction* row) const {
    return fmt::format("World_{}_{}_IsUnlock", worldID, row->Action);
}

int ActionInfo::PositionOf(const RefAction* row) const {
    for (std::size_t i = 0; i < refActionList.size(); ++i) {
        // A row at another address still matches by ItemID; null matches nothing and ends at -1.
        if (refActionList[i] == row || (row != nullptr && refActionList[i]->ItemID == row->ItemID)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ActionInfo::UnlockCheck(const RefAction* row) const {
    const int position = PositionOf(row);
    return position >= 0 && actionList[static_cast<std::size_t>(position)];
}

void ActionInfo::OnUnlock(const RefAction* row) {
    const int position = PositionOf(row);
    if (position < 0) return;
    actionList[static_cast<std::size_t>(position)] = true;
    LocalSave::SetInt(SaveKey(row), 1);

    const Vector3 manPos = EconomyHooks::manPosition ? EconomyHooks::manPosition() : Vector3{};
    // Set before the camera call, because arrived may run at once and clears it; set afterwards,
    // it would stay true.
    ActionMgr::Instance().isOnAim = true;
    auto arrived = [this, position, manPos] {
        // At position 2 the message carries 3 and the rotation resumes from position 3, after the
        // action just announced.
        index = position + 1;
        Send::SendMsg(SendType::OnActionUnlock, {position + 1});
        if (EconomyHooks::playActionFX) EconomyHooks::playActionFX(manPos);
        ActionMgr::Instance().isOnAim = false;
    };
    const Vector3 aim = manPos + offset[static_cast<std::size_t>(WorldMgr::Instance().GetCurWorldID())];
    if (EconomyHooks::cameraAimTarget) {
        EconomyHooks::cameraAimTarget(aim, arrived);
    } else {
        arrived();
    }
}

int ActionInfo::GetAction() {
    const int count = static_cast<int>(actionList.size());
    if (index > count) {
        index = 0;
        return 0;
    }
    // With flags on, off, on, successive calls from index 0 give 1, 3, 0, then 1 again.
    for (int p = index; p < count; ++p) {
        if (actionList[static_cast<std::size_t>(p)]) {
            index = p + 1;
            return p + 1;
        }
    }
    index = 0;
    return 0;
}

void ActionInfo::UnlockAll() {
    for (std::size_t i = 0; i < refActionList.size(); ++i) {
        actionList[i] = true;
        LocalSave::SetInt(SaveKey(refActionList[i]), 1);
    }
}

void ActionInfo::Reset() {
    for (std::size_t i = 0; i < refActionList.size(); ++i) {
        LocalSave::SetInt(SaveKey(refActionList[i]), 0);
        actionList[i] = false;
    }
}
