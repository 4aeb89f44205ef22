// BaseUpgrade and SpecialUpgrade: per-step pieces of a Show floor that follow the floor's show step.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjPtr.h"

class GameObject;

// A plain upgrade marker follows nothing; its children, collected once, are its levelList.
class BaseUpgrade : public Component {
public:
    BaseUpgrade() = default;
    // A copy collects its own children.
    BaseUpgrade(const BaseUpgrade& o) : Component(o) {}
    virtual void Fresh(int step) { (void)step; }
    const std::vector<ObjPtr<GameObject>>& LevelList();

protected:
    std::vector<ObjPtr<GameObject>> levelList;
    bool m_collected = false;
};

// Shows only the child of the step (child step - 1), popping it in when it was hidden.
class SpecialUpgrade : public BaseUpgrade {
public:
    void Fresh(int step) override;
};
