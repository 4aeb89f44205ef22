// FXView: an FX floor's set: one piece of "Level" per step, and every effect of "Scene" plays with it.
#pragma once

#include "presentation/BaseView.h"

// Applies the step at once, on a world's loading and on a fresh unlock alike.
class FXView : public BaseView {
public:
    explicit FXView(GameObject* floorObject);

    void OnUnlock(bool isStart, int step) override {
        (void)isStart;
        FreshLevel(step);
    }
    void OnUpgrade(int step) override { FreshLevel(step); }
    // The step capped at the piece count; only piece step - 1 shows; then the scene's effects play.
    void FreshLevel(int step);

private:
    ObjPtr<Transform> level;
    ObjPtr<Transform> scene;
};
