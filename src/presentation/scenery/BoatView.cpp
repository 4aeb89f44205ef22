// BoatView: an Appear floor's set: the built pieces up to the step, their placeholders from there on.
#include "presentation/scenery/BoatView.h"

#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMotion.h"

// Looks up the set's parts once, then switches built pieces and placeholders by step. Unlocking
// applies the step silently, while an upgrade compares it with curStep to decide whether the
// level-up effect is due.
BoatView::BoatView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    scene = t->Find("Scene");
    movie = t->Find("Movie");
    sceneLevel = t->Find("Scene/Level");
    if (Transform* fx = t->Find("Scene/Level/LevelUp")) levelUpFX = fx->GetGameObject();
    unlockList = t->Find("Scene/Level/Unlock");
    notList = t->Find("Scene/Level/Not");
}

void BoatView::OnUnlock(bool isStart, int step) {
    (void)isStart;
    FreshLevel(step);
    curStep = step;
}

void BoatView::OnUpgrade(int step) {
    // An upgrade within the same step leaves the pieces alone and plays only the piece effects
    // below.
    if (step != curStep) {
        curStep = step;
        FreshLevel(step);
        SceneryMotion::PlayEffect(levelUpFX.Get());
    }
    SceneryLevel::PlayPieceEffects(sceneLevel.Get());
}

void BoatView::FreshLevel(int step) {
    Transform* built = unlockList.Get();
    // With four of each and step 2, built pieces 0 and 1 show, and placeholders 2 and 3.
    for (int i = 0; i < SceneryLevel::Count(built); ++i)
        built->GetChild(i)->GetGameObject()->SetActive(i < step);
    Transform* placeholders = notList.Get();
    for (int i = 0; i < SceneryLevel::Count(placeholders); ++i)
        placeholders->GetChild(i)->GetGameObject()->SetActive(i >= step);
}
