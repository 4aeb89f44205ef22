// FanView: a Fan floor's set: one piece of the scene level per step, and the chair that goes from step 4.
#pragma once

#include "platform/engine/Math.h"
#include "presentation/BaseView.h"

// Children of "Scene": "Chair", "LevelUp" (the appear effect) and "Level" (the pieces).
class FanView : public BaseView {
public:
    explicit FanView(GameObject* floorObject);

    void OnUnlock(bool isStart, int step) override;
    // Applies the step, then the appear effect plays again.
    void OnUpgrade(int step) override;
    // a = min(step, piece count); a new a grows the level from nothing and plays the appear effect.
    // Piece i shows only when a = i + 1; the chair only while a < 4.
    void FreshLevel(int step);

    int CurStep() const { return curStep; }

private:
    void PlayAppear();

    ObjPtr<Transform> chair;
    ObjPtr<GameObject> levelUpFX;
    ObjPtr<Transform> sceneLevel;
    Vector3 chairScale = Vector3::One();
    int curStep = 0;
};
