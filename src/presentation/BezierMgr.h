// BezierMgr: runs the arc flights of bills, coins and bombs, reusing finished flight records.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/Singleton.h"
#include "platform/engine/Math.h"
#include "presentation/BezierProxy.h"

class Transform;

class BezierMgr : public Singleton<BezierMgr> {
public:
    // Flies `_item` from where it is to `_target` over an arc `_height` high in `_time` seconds of frame
    // time (speed boosts do not hurry it), then runs `_action` once.
    void AddFollow(Transform* _item, Vector3 _target, float _height, float _time,
                   std::function<void()> _action);

    // Per-frame step from the main loop: every flight advances once on the frame time.
    void Update();
    void Step(float dt);
    // Ends every flight without its action (tests, resets).
    void Clear();

    std::vector<BezierProxy*> ListUse;
    std::vector<BezierProxy*> ListUnUse;

private:
    friend class Singleton<BezierMgr>;
    BezierMgr() = default;
    std::vector<std::unique_ptr<BezierProxy>> m_records;
};
