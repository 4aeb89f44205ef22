// Helpers the floor sets share: per-step pieces of a "Level" node and the common unlock move.
#include "presentation/scenery/SceneryLevel.h"

#include <algorithm>

#include "presentation/CameraMgr.h"
#include "presentation/scenery/SceneryMotion.h"

namespace SceneryLevel {

// Switches the children of a level by step, plays the effects under a piece, and runs the unlock
// that several floor sets share. UnlockMove calls the action before returning when loading or
// without a target, and otherwise hands it to the camera.
void ShowLookOfStep(Transform* level, int step) {
    const int n = Count(level);
    const int a = std::min(step, n);
    for (int i = 0; i < n; ++i)
        level->GetChild(i)->GetGameObject()->SetActive(i + 1 == a);
}

void PlayPieceEffects(Transform* piece, bool includeInactive) {
    std::vector<ObjPtr<GameObject>> fx;
    SceneryMotion::CollectEffects(piece, includeInactive, fx);
    SceneryMotion::PlayEffects(fx);
}

void UnlockMove(bool isStart, Transform* aimAt, const std::shared_ptr<int>& alive,
                std::function<void()> apply) {
    if (isStart || aimAt == nullptr) {
        apply();
        return;
    }
    // A weak pointer, because a shared one held by the callback would itself keep the token alive
    // and hide that the view is gone.
    std::weak_ptr<int> token = alive;
    CameraMgr::Instance().AimTarget(aimAt->Position(), [token, apply = std::move(apply)] {
        if (!token.expired()) apply();
    });
}

} // namespace SceneryLevel
