// The calls the camera and the world views make into pieces that sit beside them.
#include "presentation/WorldViewHooks.h"

#include "platform/engine/GameObject.h"
#include "presentation/InstantiateMgr.h"

GameObject* WorldViewHooks::TakeFromPool(std::string_view group, std::string_view name) {
    return InstantiateMgr::Instance().GetFromObjectPool(group, name);
}

void WorldViewHooks::RecoverToPool(GameObject* go) {
    if (go == nullptr) return;
    InstantiateMgr::Instance().RecoveryObject(go);
}
