// Helpers the floor sets share: per-step pieces of a "Level" node and the common unlock move.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"

namespace SceneryLevel {

inline GameObject* ObjectOf(Transform* t) {
    return t != nullptr ? t->GetGameObject() : nullptr;
}
inline int Count(const Transform* level) {
    return level != nullptr ? level->ChildCount() : 0;
}
inline bool HasTag(const Transform* t, std::string_view tag) {
    return t != nullptr && t->GetGameObject()->CompareTag(tag);
}
inline void SetShown(Transform* t, bool on) {
    if (t != nullptr) t->GetGameObject()->SetActive(on);
}
inline GameObject* Piece(const Transform* level, int i) {
    return level != nullptr && i >= 0 && i < level->ChildCount() ? level->GetChild(i)->GetGameObject()
                                                                 : nullptr;
}
// Child i shown only when i + 1 = min(step, count): a look per step, the last one kept beyond.
void ShowLookOfStep(Transform* level, int step);

// The effects under a piece (inactive ones included unless asked otherwise), shown and played.
void PlayPieceEffects(Transform* piece, bool includeInactive = true);

// The common unlock: a world being loaded applies the step at once; a fresh unlock aims the camera at
// the target and applies it when the camera arrives. `alive` is the view's life token: the action does
// nothing once the view is gone.
void UnlockMove(bool isStart, Transform* aimAt, const std::shared_ptr<int>& alive,
                std::function<void()> apply);

} // namespace SceneryLevel
