// MoveRightView: a MoveRight floor's set: scene pieces by the level's tag, looping moving pieces and fly
// markers.
#pragma once

#include <string>
#include <vector>

#include "presentation/BaseView.h"
#include "presentation/scenery/MoveTarget.h"

// Children: "Scene" (with "AppearFX" and the scene level "Level"), "Movie" (with the movie level
// "Level", whose children are moving pieces). The tags of both levels are read once.
class MoveRightView : public BaseView {
public:
    static constexpr float MOVE_TIME = 4.0f;

    explicit MoveRightView(GameObject* floorObject);

    // The base set-up (looping), then one moving piece per child of the movie level.
    void SetData(FloorView* floorView, bool isLoop) override;
    void OnUnlock(bool isStart, int step) override;
    void OnUpgrade(int step) override { FreshLevel(step); }
    void Update(float mul) override;
    void FreshLevel(int step);

    const std::vector<MoveTarget>& Targets() const { return m_targets; }

private:
    void FreshScene(int step);
    void FreshMovie(int step);
    void FreshFly(int step);

    ObjPtr<Transform> scene;
    ObjPtr<Transform> movie;
    ObjPtr<GameObject> appearFX;
    ObjPtr<Transform> sceneLevel;
    ObjPtr<Transform> movieLevel;
    std::string sceneTag;
    std::string movieTag;
    std::vector<ObjPtr<Transform>> flyMarkers;
    std::vector<MoveTarget> m_targets;
};
