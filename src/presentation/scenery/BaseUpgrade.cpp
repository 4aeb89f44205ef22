// BaseUpgrade and SpecialUpgrade: per-step pieces of a Show floor that follow the floor's show step.
#include "presentation/scenery/BaseUpgrade.h"

#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"

// Collects the child objects on first use and keeps that list; SpecialUpgrade then shows the one
// child that matches the step. Children added after the first call are not picked up.
const std::vector<ObjPtr<GameObject>>& BaseUpgrade::LevelList() {
    if (!m_collected) {
        m_collected = true;
        for (Transform* child : GetTransform()->Children())
            levelList.emplace_back(child->GetGameObject());
    }
    return levelList;
}

void SpecialUpgrade::Fresh(int step) {
    const auto& list = LevelList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        GameObject* piece = list[static_cast<std::size_t>(i)].Get();
        if (piece == nullptr) continue;
        // Steps count from 1: step 3 shows child 2, and step 0 hides them all.
        const bool on = i == step - 1;
        // Repeating a step does not replay the pop-in.
        if (on && !piece->ActiveSelf()) {
            piece->SetActive(true);
            ToolMgr::Instance().ActiveAnim(piece->GetTransform(), 0.1f);
        } else if (!on) {
            piece->SetActive(false);
        }
    }
}
