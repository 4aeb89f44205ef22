// BezierProxy: the track of a flight and its frames.
#include "presentation/BezierProxy.h"

#include <array>

#include "platform/engine/Transform.h"
#include "presentation/Bezier.h"

void BezierProxy::SetFollow(Transform* _item, Vector3 _target, float _height, float _time,
                            std::function<void()> _action) {
    item = _item;
    target = _target;
    height = _height;
    flyTime = _time;
    action = std::move(_action);
    firstPos = _item != nullptr ? _item->Position() : Vector3::Zero();
    curTime = 0.0f;
    inUse = flyTime > 0.0f;
    GetPath();
}

void BezierProxy::GetPath() {
    const Vector3 d = target - firstPos;
    const float len = d.Magnitude();
    const Vector3 u = len <= 1e-5f ? Vector3::Zero() : d / len;
    const std::array<Vector3, 3> track{firstPos, firstPos + u * (len / 2.0f) + Vector3{0.0f, height, 0.0f},
                                       target};
    Bezier::GetTrackPoint(track, path);
}

bool BezierProxy::OnUpdate(float dt) {
    if (!inUse) return false;
    curTime += dt;
    // Past the end the spline would run on beyond the target (a long hitch lands far off), so the last
    // frame of a flight is its end point.
    const float t = std::min(curTime / flyTime, 1.0f);
    if (Transform* tr = item.Get()) tr->SetPosition(Bezier::Interp(path, t));
    if (curTime < flyTime) return false;
    curTime = 0.0f;
    inUse = false;
    std::function<void()> done = std::move(action);
    action = nullptr;
    if (done) done();
    return true;
}
