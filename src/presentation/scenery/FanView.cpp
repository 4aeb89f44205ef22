// FanView: a Fan floor's set: one piece of the scene level per step, and the chair that goes from step 4.
#include "presentation/scenery/FanView.h"

#include <algorithm>

#include "platform/tween/Tweens.h"
#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMotion.h"

namespace {
// Shows one piece of the scene level for the current step and regrows the level from zero scale
// whenever the clamped step changes. A fresh unlock first shrinks the chair and the level, then,
// once the camera arrives, grows both back and applies the step. A loading world and an upgrade go
// straight to FreshLevel, which has the last word on what is visible.
constexpr float GrowTime = 0.5f;
constexpr int ChairGoneStep = 4;
} // namespace

FanView::FanView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    chair = t->Find("Scene/Chair");
    if (Transform* fx = t->Find("Scene/LevelUp")) levelUpFX = fx->GetGameObject();
    sceneLevel = t->Find("Scene/Level");
}

void FanView::PlayAppear() {
    SceneryMotion::PlayEffect(levelUpFX.Get());
}

void FanView::OnUnlock(bool isStart, int step) {
    if (isStart) {
        FreshLevel(step);
        return;
    }
    Transform* level = sceneLevel.Get();
    if (Transform* c = chair.Get()) {
        // Saved before the zeroing below, because the callback grows the chair back to this scale.
        chairScale = c->LocalScale();
        c->SetLocalScale(Vector3::Zero());
    }
    if (level != nullptr) level->SetLocalScale(Vector3::Zero());
    SceneryLevel::UnlockMove(false, level, life, [this, step] {
        if (floorView == nullptr) return;
        if (Transform* c = chair.Get()) Tweens::Scale(c, chairScale, GrowTime);
        if (Transform* l = sceneLevel.Get()) {
            l->SetLocalScale(Vector3::Zero());
            // This growth counts when FreshLevel finds the step unchanged; otherwise FreshLevel
            // kills it and starts its own.
            Tweens::Scale(l, Vector3::One(), GrowTime);
        }
        FreshLevel(step);
        PlayAppear();
    });
}

void FanView::OnUpgrade(int step) {
    FreshLevel(step);
    PlayAppear();
}

void FanView::FreshLevel(int step) {
    Transform* level = sceneLevel.Get();
    const int n = SceneryLevel::Count(level);
    // With 3 pieces, step 5 gives a = 3: piece 2 shows, and the chair stays because 3 is below
    // ChairGoneStep.
    const int a = std::min(step, n);
    if (a != curStep) {
        curStep = a;
        if (level != nullptr) {
            Tweens::Kill(level);
            level->SetLocalScale(Vector3::Zero());
            Tweens::Scale(level, Vector3::One(), GrowTime);
        }
        PlayAppear();
    }
    SceneryLevel::SetShown(chair.Get(), a < ChairGoneStep);
    for (int i = 0; i < n; ++i)
        level->GetChild(i)->GetGameObject()->SetActive(a == i + 1);
}
