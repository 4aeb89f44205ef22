// DirectorProxy: the director who walks onto the world's bottom level now and then to offer double income.
#pragma once

#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/tween/Tweens.h"

class Animator;
class GameObject;
class MsgArg;
class Transform;

// Children of the director's set: "Man" (with an animator, bool "Move"; his collider is tagged
// "Director" so a tap opens the offer), "ComePoint" (where he shows up and leaves), "StandPoint".
// He waits disTime, walks in, stands up to duTime with the main screen's offer shown, walks out.
// He comes only while the double-income offer window exists in the game (until it does, the set stays
// idle and he stays hidden), while double income is off and the world has an unlocked floor.
class DirectorProxy {
public:
    static constexpr float moveTime = 1.0f;
    static constexpr float duTime = 60.0f;
    static constexpr float disTime = 120.0f;
    static constexpr float offsetTime = 5.0f;
    static constexpr float turnTime = 0.2f;
    static constexpr float fxTime = 1.0f;

    explicit DirectorProxy(GameObject* directorSet);
    ~DirectorProxy();
    DirectorProxy(const DirectorProxy&) = delete;
    DirectorProxy& operator=(const DirectorProxy&) = delete;

    // The first visit comes offsetTime after this.
    void SetData();
    void ClearData();
    // Per frame, driven by the bottom level.
    void Update();

    void SetIn();
    void OnLeave();
    // Double income started: he vanishes at once.
    void OnDis();
    // The puff where he stands.
    void GetDisFX();

    // Message handlers.
    void OnFloorUnlock(std::span<const MsgArg> o) { (void)o; }
    void DoubleIncomeOpen(std::span<const MsgArg> o);
    void OnDoubleClose(std::span<const MsgArg> o);

    // Whether the double-income offer can be opened at all (the reward window is in the game).
    static bool OfferAvailable();

    bool IsShow() const { return isShow; }
    float CurTime() const { return curTime; }
    GameObject* Man() const;

    Vector3 disOffset{0.0f, 0.5f, 0.0f};

private:
    void Register();
    void Unregister();
    void SetMove(bool on);
    void StopMoves();
    static void ShowOffer(bool on);
    Vector3 AtOwnHeight(Vector3 p) const;

    ObjPtr<GameObject> go;
    ObjPtr<Transform> man;
    ObjPtr<Animator> manAnim;
    ObjPtr<Transform> comePos;
    ObjPtr<Transform> standPos;
    float curTime = 0.0f;
    bool isShow = false;
    bool m_registered = false;
    TweenRef m_move;
    TweenRef m_turn;
};
