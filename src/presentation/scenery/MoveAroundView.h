// MoveAroundView: a MoveAround floor's set: walkers that follow each other along paths, birds and per-step
// pieces.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "presentation/BaseView.h"
#include "presentation/scenery/AroundTarget.h"

class Animator;

// The scene level ("Scene/Level") by its tag: "MoveAround": each child is a walker; "Single": the
// children are pieces, one shown per step; otherwise the children are pieces shown up to the step, and
// with "Bird" each child's own "Level" children are its looks per step. Each child of the movie level
// ("Movie/Level") is a walker too.
class MoveAroundView : public BaseView {
public:
    static constexpr float offsetDisTime = 1.0f;

    explicit MoveAroundView(GameObject* floorObject);

    void SetData(FloorView* floorView, bool isLoop) override;
    void OnUnlock(bool isStart, int step) override;
    void OnUpgrade(int step) override { FreshLevel(step); }
    // The scene's animators run at BOOST_SPEED while the speed boost is on.
    void BoostAnim(std::span<const MsgArg> o) override;
    void FreshLevel(int step);
    void PlayUpgradeFX(int index) override;

    int Step() const { return step; }
    const std::vector<AroundTarget>& SceneWalkers() const { return sceneWalkers; }
    const std::vector<AroundTarget>& MovieWalkers() const { return movieWalkers; }

private:
    ObjPtr<Transform> sceneLevel;
    ObjPtr<Transform> movieLevel;
    std::string sceneTag;
    std::string movieTag;
    std::vector<ObjPtr<Animator>> sceneAnim;
    std::vector<AroundTarget> sceneWalkers;
    std::vector<AroundTarget> movieWalkers;
    std::vector<ObjPtr<Transform>> pieces;
    // Per piece of a "Bird" level: its looks per step.
    std::vector<ObjPtr<Transform>> stepLists;
    int step = 0;
};
