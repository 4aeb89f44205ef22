// MoveTarget: a moving piece of a MoveRight or MoveUp floor: its "Target" travels from "StartPos" to
// "EndPos".
#include "presentation/scenery/MoveTarget.h"

#include "economy/WorldMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMotion.h"

// Moves "Target" along a straight line as a small state machine: travelling while startMove is
// set, resting while m_pausing is set, otherwise idle. SetData starts a trip, Update advances it,
// and a looping piece rests at the end until Update calls SetData again.
MoveTarget::MoveTarget(Transform* piece, float time) : trans(piece), moveTime(time) {
    if (piece == nullptr) return;
    target = piece->Find("Target");
    startPos = piece->Find("StartPos");
    endPos = piece->Find("EndPos");
}

GameObject* MoveTarget::Go() const {
    return SceneryLevel::ObjectOf(trans.Get());
}

float MoveTarget::BaseTimeOf(std::string_view tag) {
    if (tag == "Cloud") return CLOUD_TIME;
    if (tag == "Island") return ISLAND_TIME;
    if (tag == "AirPlane") return AIRPLANE_TIME;
    return DEFAULT_TIME;
}

void MoveTarget::SetData(bool loop) {
    isLoop = loop;
    if (isLoop) {
        const float base = BaseTimeOf(trans ? trans->GetGameObject()->Tag() : std::string_view{});
        // The drawn time replaces the one given to the constructor: a "Cloud" piece gets between 5
        // and 7 seconds. Without looping the constructor's time stands.
        moveTime = SceneryMotion::Range(base - 1.0f, base + 1.0f);
    }
    m_pausing = false;
    m_pauseLeft = 0.0f;
    curTime = 0.0f;
    Place(0.0f);
    startMove = true;
}

void MoveTarget::Place(float t) {
    Transform* moving = target.Get();
    const Transform* from = startPos.Get();
    const Transform* to = endPos.Get();
    if (moving == nullptr || from == nullptr || to == nullptr) return;
    moving->SetPosition(Lerp(from->Position(), to->Position(), t));
}

void MoveTarget::Update(float mul) {
    const GameObject* go = Go();
    // A hidden piece freezes, trip and pause alike, and goes on from there once shown.
    if (go == nullptr || !go->ActiveInHierarchy()) return;
    const float dt = Time::DeltaTime();
    if (m_pausing) {
        m_pauseLeft -= dt;
        // Starts over from "StartPos" with a newly drawn trip time.
        if (m_pauseLeft <= 0.0f) SetData(isLoop);
        return;
    }
    if (!startMove) return;
    curTime += dt * mul;
    // A trip time of zero or less would break the division, so such a piece goes straight to the
    // end.
    Place(moveTime > 0.0f ? curTime / moveTime : 1.0f);
    if (curTime > moveTime) {
        curTime = 0.0f;
        startMove = false;
        if (isLoop) {
            const float boost = WorldMgr::Instance().GetBoost();
            // The pause counts down in plain frame time, so the boost is applied here instead: a
            // draw of 4 seconds at boost 2 rests for 2.
            m_pauseLeft = SceneryMotion::Range(0.0f, MAX_PAUSE) / (boost > 0.0f ? boost : 1.0f);
            m_pausing = true;
        }
    }
}

void MoveTarget::FreshLevel(int step) {
    SceneryLevel::ShowLookOfStep(target.Get(), step);
}
