// FXView: an FX floor's set: one piece of "Level" per step, and every effect of "Scene" plays with it.
#include "presentation/scenery/FXView.h"

#include <algorithm>

#include "presentation/scenery/SceneryLevel.h"

FXView::FXView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    level = floorObject->GetTransform()->Find("Level");
    scene = floorObject->GetTransform()->Find("Scene");
}

void FXView::FreshLevel(int step) {
    Transform* l = level.Get();
    const int n = SceneryLevel::Count(l);
    const int a = std::min(step, n);
    for (int i = 0; i < n; ++i)
        l->GetChild(i)->GetGameObject()->SetActive(i == a - 1);
    SceneryLevel::PlayPieceEffects(scene.Get());
}
