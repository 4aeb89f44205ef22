// MoveUpView: a MoveUp floor's set: scene pieces by step and moving pieces that make one short trip per
// set-up.
#pragma once

#include <string>
#include <vector>

#include "presentation/BaseView.h"
#include "presentation/scenery/MoveTarget.h"

// Children as MoveRightView ("Scene/Level", "Movie/Level"), without appear effect or fly markers. The
// floor view passes loop false, so each moving piece travels once, in MOVE_TIME, and stays at "EndPos".
class MoveUpView : public BaseView {
public:
    static constexpr float MOVE_TIME = 1.0f;

    explicit MoveUpView(GameObject* floorObject);

    void SetData(FloorView* floorView, bool isLoop) override;
    void OnUnlock(bool isStart, int step) override;
    void OnUpgrade(int step) override { FreshLevel(step); }
    void Update(float mul) override;
    void FreshLevel(int step);

    const std::vector<MoveTarget>& Targets() const { return m_targets; }

private:
    ObjPtr<Transform> scene;
    ObjPtr<Transform> movie;
    ObjPtr<Transform> sceneLevel;
    ObjPtr<Transform> movieLevel;
    std::string sceneTag;
    std::string movieTag;
    std::vector<MoveTarget> m_targets;
};
