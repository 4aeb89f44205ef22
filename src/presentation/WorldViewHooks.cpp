// The calls the camera and the world views make into pieces that sit beside them.
#include "presentation/WorldViewHooks.h"

#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"
#include "platform/engine/Transform.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/scenery/SceneryMotion.h"

GameObject* WorldViewHooks::TakeFromPool(std::string_view group, std::string_view name) {
    return InstantiateMgr::Instance().GetFromObjectPool(group, name);
}

void WorldViewHooks::RecoverToPool(GameObject* go) {
    if (go == nullptr) return;
    InstantiateMgr::Instance().RecoveryObject(go);
}

void WorldViewHooks::PlayActionFX(Vector3 position) {
    GameObject* fx = InstantiateMgr::Instance().GetFromObjectPool("Particle", "ActionFX");
    if (fx == nullptr) return;
    fx->GetTransform()->SetPosition(position);
    fx->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    SceneryMotion::PlayEffect(fx);
    // The pool may be emptied (a world change) before the burst ends: only a living effect goes back.
    ObjPtr<GameObject> burst(fx);
    ToolMgr::Instance().DelayCallBack([burst] { RecoverToPool(burst.Get()); }, 2.0f);
}
