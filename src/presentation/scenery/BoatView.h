// BoatView: an Appear floor's set: the built pieces up to the step, their placeholders from there on.
#pragma once

#include "presentation/BaseView.h"

// Children: "Scene", "Movie", and under "Scene/Level": "Unlock" (built pieces), "Not" (placeholders,
// as many) and "LevelUp" (the effect of a new step). The floor itself is shown by the boat action.
class BoatView : public BaseView {
public:
    explicit BoatView(GameObject* floorObject);

    // Applies the step at once and remembers it.
    void OnUnlock(bool isStart, int step) override;
    // A new step is applied with the level-up effect; every effect of the scene level plays in any case.
    void OnUpgrade(int step) override;
    // Built piece i shows when i < step, placeholder i when i >= step.
    void FreshLevel(int step);

    int CurStep() const { return curStep; }

private:
    ObjPtr<Transform> scene;
    ObjPtr<Transform> movie;
    ObjPtr<Transform> sceneLevel;
    ObjPtr<GameObject> levelUpFX;
    ObjPtr<Transform> unlockList;
    ObjPtr<Transform> notList;
    int curStep = 0;
};
