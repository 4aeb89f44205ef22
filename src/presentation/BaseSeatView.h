// BaseSeatView: what a theatre seat and a rich seat share: the customer's walk in, his payments and the
// earn popups.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Animator;
class FxEarnProxy;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class Transform;

class BaseSeatView {
public:
    // A customer who has walked this long (seconds of boosted time) without reaching his seat is put
    // there: a blocked way or a pushed agent must not leave a paid seat empty for ever.
    static constexpr float kMaxWalkTime = 15.0f;

    virtual ~BaseSeatView() = default;
    BaseSeatView(const BaseSeatView&) = delete;
    BaseSeatView& operator=(const BaseSeatView&) = delete;

    // Per-frame step on the frame time; Step is the same with a given frame time.
    void Update(float mul);
    void Step(float dt, float mul);

    // Fetches the seat's customer from the theatre (only when it has none) and starts his walk.
    void GetCustomer();
    // Walking speed and animation speed follow the speed boost.
    void FreshAnim();
    // One payment: the earn popup, a bill flying to the pile, the amount on the pile.
    void AddMoney();
    void ShowEarn(double gain, float mul);
    void HideEarn(FxEarnProxy* popup);

    // What the seat pays per customer beat before multipliers: a tenth of all worlds' income per
    // second, at least 1.
    double BaseGain() const;

    GameObject* Go() const { return go.Get(); }
    GameObject* Customer() const { return customer.Get(); }
    bool IsOnMove() const { return isOnMove; }
    bool HasCustomer() const { return customer.Get() != nullptr; }
    const std::vector<FxEarnProxy*>& EarnPopups() const { return earnProxyList; }

    ObjPtr<GameObject> go;
    ObjPtr<Transform> Trans;
    ObjPtr<Transform> seat;
    ObjPtr<NavMeshObstacle> navCol;
    ObjPtr<Transform> customerPos;
    ObjPtr<Transform> seatPos;
    ObjPtr<Transform> coinCount;
    ObjPtr<GameObject> customer;
    ObjPtr<NavMeshAgent> agent;
    ObjPtr<Animator> cusAnim;
    bool isOnMove = false;
    float Speed = 0.8f;
    // A twentieth of the income per second for each second of the beat: a tenth every two seconds,
    // exactly (a float's 0.05 would add its own digits to every payment).
    double addValue = 0.05;
    float waitTime = 2.0f;
    float curTime = 0.0f;
    Vector3 scale{0.6f, 0.6f, 0.6f};
    std::vector<FxEarnProxy*> earnProxyList;

protected:
    // chairName: the child that carries the chair and its navigation obstacle.
    BaseSeatView(GameObject* root, const char* chairName);

    // Shown and able to seat a customer (a bought seat, a rich seat while the rich customer is in).
    virtual bool Working() const = 0;
    // The character of the pool group "Char" that sits here.
    virtual const char* CustomerName() const = 0;
    // Where the customer's animator is: on the child "role", or on the character itself.
    virtual Animator* FindAnimator(GameObject* character) const = 0;
    // The factor of a payment over an ordinary seat's (5 for a rich seat).
    virtual float PayMul() const { return 1.0f; }
    // Seconds the flying bill takes to grow from nothing.
    virtual float BillGrowTime() const { return 0.5f; }
    // An ordinary seat steers only while the agent stands on the navigation mesh.
    virtual bool SteerOnlyOnMesh() const { return true; }
    // The speed factor the customer walks and moves with.
    virtual float AnimMul() const = 0;

    // Shows the root growing from nothing; when it has grown and the seat still works, the chair blocks
    // the way and the customer is fetched.
    void GrowIn();
    // Sends the customer back to the pool and drops the popups (the seat is cleared).
    void ClearCustomer();

    // Bumped at every set-up and clear, so a grow-in or an unlock still running for an earlier one
    // does nothing after.
    int m_generation = 0;
    void ClearEarn();

private:
    void Walk(float dt, float mul);
    void SitDown(float mul);

    float m_walkTime = 0.0f;
    // Bumped whenever the customer leaves, so a turn or a sit still running for him does nothing after.
    int m_customerGeneration = 0;
};
