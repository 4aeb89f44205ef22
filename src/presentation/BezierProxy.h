// BezierProxy: one arc flight: an object carried along a lifted Catmull-Rom track to a target, then an
// action.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Transform;

class BezierProxy {
public:
    bool inUse = false;
    float curTime = 0.0f;
    ObjPtr<Transform> item;
    Vector3 target;
    float height = 0.0f;
    float flyTime = 0.0f;
    std::function<void()> action;
    std::vector<Vector3> path;
    Vector3 firstPos;

    // Starts a flight from the item's current position; a flight of no time never starts.
    void SetFollow(Transform* _item, Vector3 _target, float _height, float _time,
                   std::function<void()> _action);
    // The sampled track: start, the midpoint lifted by the height, target.
    void GetPath();
    // One frame of dt seconds; true when the flight ended in it (its action has run).
    bool OnUpdate(float dt);
};
