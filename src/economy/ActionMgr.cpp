// The actions of every world, one ActionInfo per world that has action rows.
#include "economy/ActionMgr.h"

#include <utility>

#include "data/RefAction.h"
#include "economy/WorldMgr.h"
#include "frame/Send.h"

// Groups the action rows by world, then passes questions about actions to the current world's
// ActionInfo, while UnlockAll and Reset go through every world. DicInit has to run after
// RefAction's table is loaded, since the lists point at its rows. InitMsg lets the UnlockAll
// message reach the manager until ClearMsg or the destructor unregisters it.
ActionMgr::~ActionMgr() {
    if (m_msgRegistered) ClearMsg();
}

void ActionMgr::DicInit() {
    actionDic.Clear();
    OrderedMap<int, std::vector<const RefAction*>> byWorld;
    for (const auto& [id, row] : RefAction::cacheMap) {
        // Find gives read-only access, so the list is copied, extended and stored back; rows of
        // worlds 1, 2, 1 leave world 1 with the first and third, in table order.
        const std::vector<const RefAction*>* rows = byWorld.Find(row.WorldID);
        std::vector<const RefAction*> list = rows != nullptr ? *rows : std::vector<const RefAction*>{};
        list.push_back(&row);
        byWorld.Set(row.WorldID, std::move(list));
    }
    for (const auto& [world, rows] : byWorld)
        actionDic.Set(world, std::make_unique<ActionInfo>(world, rows));
}

void ActionMgr::InitMsg() {
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&ActionMgr::UnlockAll>(this));
}

void ActionMgr::ClearMsg() {
    m_msgRegistered = false;
    Send::UnregisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&ActionMgr::UnlockAll>(this));
}

ActionInfo* ActionMgr::GetAction() const {
    const std::unique_ptr<ActionInfo>* found = actionDic.Find(WorldMgr::Instance().currentWorldID());
    return found != nullptr ? found->get() : nullptr;
}

const std::vector<const RefAction*>& ActionMgr::GetActionInfoList() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<const RefAction*> none;
    const ActionInfo* info = GetAction();
    return info != nullptr ? info->refActionList : none;
}

// Moves the world's rotation on with each call, despite the const.
int ActionMgr::GetManAction() const {
    ActionInfo* info = GetAction();
    return info != nullptr ? info->GetAction() : 0;
}

bool ActionMgr::UnlockCheck(const RefAction* row) const {
    const ActionInfo* info = GetAction();
    return info != nullptr && info->UnlockCheck(row);
}

void ActionMgr::UnlockAll() {
    for (const auto& [world, info] : actionDic)
        info->UnlockAll();
}

void ActionMgr::Reset() {
    for (const auto& [world, info] : actionDic)
        info->Reset();
}
