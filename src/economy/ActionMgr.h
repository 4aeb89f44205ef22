// The actions of every world, one ActionInfo per world that has action rows.
#pragma once

#include <memory>
#include <vector>

#include "data/OrderedMap.h"
#include "economy/ActionInfo.h"
#include "frame/Singleton.h"

class ActionMgr : public Singleton<ActionMgr> {
public:
    ~ActionMgr();

    void DicInit();
    void InitMsg();
    void ClearMsg();

    // The current world's actions, or nullptr in a world without action rows.
    ActionInfo* GetAction() const;
    // The current world's rows (empty in a world without actions).
    const std::vector<const RefAction*>& GetActionInfoList() const;
    // The next action of the rotation; 0 (plain idle) in a world without actions.
    int GetManAction() const;
    bool UnlockCheck(const RefAction* row) const;
    void UnlockAll();
    void Reset();

    OrderedMap<int, std::unique_ptr<ActionInfo>> actionDic;
    bool isOnAim = false;

private:
    friend class Singleton<ActionMgr>;
    ActionMgr() = default;

    bool m_msgRegistered = false;
};
