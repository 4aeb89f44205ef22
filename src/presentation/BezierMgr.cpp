// BezierMgr: starting flights and stepping them.
#include "presentation/BezierMgr.h"

#include "platform/time/Time.h"

void BezierMgr::AddFollow(Transform* _item, Vector3 _target, float _height, float _time,
                          std::function<void()> _action) {
    BezierProxy* p = nullptr;
    if (!ListUnUse.empty()) {
        p = ListUnUse.front();
        ListUnUse.erase(ListUnUse.begin());
    } else {
        m_records.push_back(std::make_unique<BezierProxy>());
        p = m_records.back().get();
    }
    ListUse.push_back(p);
    p->SetFollow(_item, _target, _height, _time, std::move(_action));
}

void BezierMgr::Update() {
    Step(Time::DeltaTime());
}

void BezierMgr::Step(float dt) {
    // Flights started by an arrival's action begin with the next frame.
    const std::size_t count = ListUse.size();
    for (std::size_t i = 0; i < count && i < ListUse.size(); ++i)
        ListUse[i]->OnUpdate(dt);
    // Ended flights (and any that never started: a time of 0 or less) go back to the idle records,
    // in order, so none stays in the running list for ever.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ListUse.size(); ++i) {
        BezierProxy* p = ListUse[i];
        if (p->inUse) {
            ListUse[kept++] = p;
        } else {
            p->item.Reset();
            p->action = nullptr;
            ListUnUse.push_back(p);
        }
    }
    ListUse.resize(kept);
}

void BezierMgr::Clear() {
    for (BezierProxy* p : ListUse) {
        p->inUse = false;
        p->curTime = 0.0f;
        p->item.Reset();
        p->action = nullptr;
        ListUnUse.push_back(p);
    }
    ListUse.clear();
}
