// MoveTarget: a moving piece of a MoveRight or MoveUp floor: its "Target" travels from "StartPos" to
// "EndPos".
#pragma once

#include <string_view>

#include "platform/engine/ObjPtr.h"

class GameObject;
class Transform;

// Children of the piece: "Target" (the moving object, its own children the looks per step),
// "StartPos" and "EndPos". A looping piece takes a random trip time around the base of its tag and
// rests a random pause between trips; a piece that does not loop makes one trip per SetData.
class MoveTarget {
public:
    // Trip bases by tag; any other tag travels DEFAULT_TIME.
    static constexpr float CLOUD_TIME = 6.0f;
    static constexpr float ISLAND_TIME = 16.0f;
    static constexpr float AIRPLANE_TIME = 12.0f;
    static constexpr float DEFAULT_TIME = 4.0f;
    static constexpr float MAX_PAUSE = 5.0f;

    MoveTarget(Transform* piece, float moveTime);

    // Starts a trip from "StartPos"; a looping one first draws its trip time.
    void SetData(bool loop);
    // Advances the trip by the frame time times mul (only while the piece is shown).
    void Update(float mul);
    // Child i of "Target" shows only when i + 1 = min(step, child count).
    void FreshLevel(int step);

    static float BaseTimeOf(std::string_view tag);

    GameObject* Go() const;
    Transform* Target() const { return target.Get(); }
    float MoveTime() const { return moveTime; }
    float CurTime() const { return curTime; }
    bool StartMove() const { return startMove; }
    // Seconds left of the pause before the next trip (0 when none is pending).
    float PauseLeft() const { return m_pauseLeft; }

private:
    void Place(float t);

    ObjPtr<Transform> trans;
    ObjPtr<Transform> target;
    ObjPtr<Transform> startPos;
    ObjPtr<Transform> endPos;
    float moveTime = DEFAULT_TIME;
    float curTime = 0.0f;
    bool startMove = false;
    bool isLoop = false;
    float m_pauseLeft = 0.0f;
    bool m_pausing = false;
};
