// AroundTarget: a walker of a MoveAround floor: its "Target" follows the path of its "Path" child.
#pragma once

#include "platform/engine/ObjPtr.h"

class GameObject;
class PathCreator;
class Transform;

// Children: "Target" (the walking object; tagged "Bird" or "Single", its children are looks per step)
// and "Path" (carrying the path). Once shown, a walker keeps following its path.
class AroundTarget {
public:
    explicit AroundTarget(Transform* walker);

    // Shows the look of the step; a walker not shown yet is put on its path at preDis and shown.
    void OnUnlock(float preDis, int step);
    // How far the walker has travelled; 0 before it walks.
    float GetPreDis() const;

    GameObject* Go() const;
    Transform* Target() const { return target.Get(); }
    bool IsShown() const;

private:
    ObjPtr<Transform> trans;
    ObjPtr<Transform> target;
    PathCreator* path = nullptr;
    ObjPtr<GameObject> pathObject;
    bool perStepLooks = false;
};
