// BaseSeatView: a seat's customer, from the entrance to his seat, and what he pays every two seconds.
#include "presentation/BaseSeatView.h"

#include <algorithm>
#include <cmath>

#include "economy/WorldMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "presentation/BezierMgr.h"
#include "presentation/FxEarnProxy.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/MovieMgr.h"
#include "presentation/ObjectPool.h"

namespace {

// Runs a seat's customer from arrival to payment. GrowIn shows the seat and then fetches the
// customer; Step drives Walk until he arrives or runs out of time, SitDown turns and seats him,
// and from then on Step counts time towards AddMoney. Each payment is booked at once, while its
// bill flies to the pile separately through LaunchFlight and LandFlight, which share a file-wide
// table. Delayed callbacks compare a generation or serial saved at their start, so that work left
// from an earlier customer, set-up or flight does nothing.
Transform* Child(GameObject* root, const char* path) {
    return root != nullptr ? root->GetTransform()->Find(path) : nullptr;
}

// On the floor: a customer standing at his spot counts as there whatever the spot's height.
float FloorDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The bills in the air, each with the pile piece it is headed to and the pile it was paid into. A
// flight's landing call carries only its slot and serial, small enough to be kept without a heap
// allocation per bill; a slot is free once landed, or once it is thousands of payments old (a flight
// dropped by a reset never lands, and a bill flies one second).
struct BillFlight {
    ObjPtr<GameObject> bill;
    ObjPtr<Transform> piece;
    int pile = 0;
    int serial = 0;
    bool inUse = false;
};
constexpr int kStaleFlights = 4096;
std::vector<BillFlight> g_flights;
int g_flightSerial = 0;

struct FlightTicket {
    int slot;
    int serial;
};

FlightTicket LaunchFlight(GameObject* bill, Transform* piece, int pile) {
    // Takes the first slot that is free or stale, and adds one when there is none. A slot still in
    // use with serial 10 is taken over once the counter reaches 4106, since 4106 - 10 is no longer
    // below 4096.
    ++g_flightSerial;
    std::size_t slot = 0;
    while (slot < g_flights.size() && g_flights[slot].inUse &&
           g_flightSerial - g_flights[slot].serial < kStaleFlights)
        ++slot;
    if (slot == g_flights.size()) g_flights.emplace_back();
    g_flights[slot] = BillFlight{bill, piece, pile, g_flightSerial, true};
    return {static_cast<int>(slot), g_flightSerial};
}

void LandFlight(FlightTicket ticket) {
    if (ticket.slot < 0 || static_cast<std::size_t>(ticket.slot) >= g_flights.size()) return;
    BillFlight& flight = g_flights[static_cast<std::size_t>(ticket.slot)];
    // The slot may have gone to a newer bill since; the serial keeps a late landing from recycling
    // that one.
    if (!flight.inUse || flight.serial != ticket.serial) return;
    flight.inUse = false;
    if (GameObject* b = flight.bill.Get()) {
        // The bill's tweens end before it goes back to the pool, or they would go on changing an
        // object that may already be in use elsewhere.
        Tweens::Kill(b->GetTransform());
        InstantiateMgr::Instance().RecoveryObject(b);
    }
    // A bill still in the air when the pile was collected lands on nothing: the first piece of the new
    // pile comes with the first payment after the collection, whichever piece the old bill was headed to.
    MovieMgr& theatre = MovieMgr::Instance();
    if (Transform* p = flight.piece.Get(); p != nullptr && flight.pile == theatre.PileGeneration())
        theatre.SetMoneyActive(p);
}

} // namespace

BaseSeatView::BaseSeatView(GameObject* root, const char* chairName) : go(root) {
    // A null root leaves every pointer empty; the methods test the pointers they need before using
    // them.
    if (root == nullptr) return;
    Trans = root->GetTransform();
    seat = Child(root, chairName);
    if (Transform* chair = seat.Get()) navCol = chair->GetGameObject()->GetComponent<NavMeshObstacle>();
    customerPos = Child(root, "CustomerPos");
    seatPos = Child(root, "SeatPos");
    coinCount = Child(root, "CoinCount");
}

void BaseSeatView::Update(float mul) {
    Step(Time::DeltaTime(), mul);
}

void BaseSeatView::Step(float dt, float mul) {
    if (!Working()) return;
    // Payment time does not run while he walks.
    if (isOnMove) {
        Walk(dt, mul);
        return;
    }
    if (WorldMgr::Instance().GetUnlockFloorNum() <= 0) return;
    // Boosted time shortens the beat: with waitTime 2 and mul 2 a payment comes every second. The
    // counter restarts from zero, so one step makes at most one payment however long it was.
    curTime += dt * mul;
    if (curTime >= waitTime) {
        curTime = 0.0f;
        AddMoney();
    }
}

void BaseSeatView::GetCustomer() {
    // A seat that already has its customer keeps him, so repeated calls are harmless.
    if (customer.Get() != nullptr) return;
    GameObject* man = MovieMgr::Instance().GetCustomer(CustomerName());
    if (man == nullptr) return;
    customer = man;
    agent = man->GetComponent<NavMeshAgent>();
    cusAnim = FindAnimator(man);
    isOnMove = true;
    m_walkTime = 0.0f;
    FreshAnim();
}

void BaseSeatView::FreshAnim() {
    const float mul = AnimMul();
    if (NavMeshAgent* a = agent.Get()) a->SetSpeed(Speed * mul);
    if (Animator* anim = cusAnim.Get()) anim->SetSpeed(mul);
}

void BaseSeatView::Walk(float dt, float mul) {
    GameObject* man = customer.Get();
    Transform* spot = customerPos.Get();
    // With no customer or no spot there is nothing to walk to, so the walk ends here.
    if (man == nullptr || spot == nullptr) {
        isOnMove = false;
        return;
    }
    m_walkTime += dt * mul;
    const Vector3 target = spot->Position();
    NavMeshAgent* a = agent.Get();
    // A destination is set when the agent has no path or the spot has moved by more than a
    // thousandth of a unit, rather than on every frame.
    if (a != nullptr && (!SteerOnlyOnMesh() || a->IsOnNavMesh()) &&
        (!a->HasPath() || FloorDistance(a->Destination(), target) > 1e-3f))
        a->SetDestination(target);
    const bool there = FloorDistance(man->GetTransform()->Position(), target) < 0.5f;
    if (!there && m_walkTime < kMaxWalkTime) return;
    if (!there) {
        // He has walked long enough: he is shown at his spot, as if the way had been clear.
        Vector3 at = target;
        // Arrival is measured on the floor alone, so he keeps his own height when he is moved.
        at.y = man->GetTransform()->Position().y;
        if (a != nullptr && a->IsOnNavMesh()) a->Warp(at);
        man->GetTransform()->SetPosition(at);
    }
    SitDown(mul);
}

void BaseSeatView::SitDown(float mul) {
    isOnMove = false;
    GameObject* man = customer.Get();
    if (man == nullptr) return;
    // Half a second at normal speed, 0.25 at mul 2. The lower limit keeps a zero mul from dividing
    // by zero.
    const float t = 0.5f / std::max(mul, 1e-3f);
    const int generation = m_customerGeneration;
    Transform* body = man->GetTransform();
    Tweens::Rotate(body, Vector3::Zero(), t)->OnComplete([this, generation, t] {
        if (generation != m_customerGeneration) return;
        GameObject* sitter = customer.Get();
        if (sitter == nullptr) return;
        // The agent is stopped and switched off before the move tween takes over his position, so
        // the two do not both steer him. ClearCustomer switches it on again.
        if (NavMeshAgent* a = agent.Get()) {
            a->SetIsStopped(true);
            a->SetEnabled(false);
        }
        if (Animator* anim = cusAnim.Get()) anim->SetTrigger("Seat");
        if (Transform* place = seatPos.Get()) Tweens::Move(sitter->GetTransform(), place->Position(), t);
    });
}

double BaseSeatView::BaseGain() const {
    const double perSecond = WorldMgr::Instance().GetALLFactorysPerSecondIncome();
    // An income of 1000 per second gives 1000 * 0.05 * 2 = 100; an income of 5 gives 0.5, raised
    // to 1.
    return std::max(1.0, perSecond * addValue * static_cast<double>(waitTime));
}

void BaseSeatView::AddMoney() {
    GameObject* man = customer.Get();
    // Without a customer nothing is shown and nothing is booked.
    if (man == nullptr) return;
    const double gain = BaseGain();
    ShowEarn(gain, PayMul());
    if (Animator* anim = cusAnim.Get()) anim->SetTrigger("Pay");

    MovieMgr& movie = MovieMgr::Instance();
    GameObject* bill =
        movie.HasBills() ? InstantiateMgr::Instance().GetFromObjectPool("Money", "Money") : nullptr;
    if (bill != nullptr) {
        Transform* t = bill->GetTransform();
        if (auto* trail = Util::GetChildControl<TrailRenderer>(bill, "Trail")) trail->Clear();
        // The bill's own scale is read before it is zeroed, because the grow tween needs it as its
        // end value. A bill that comes with zero scale would stay invisible, so it grows to one
        // instead.
        Vector3 own = t->LocalScale();
        if (own.x == 0.0f && own.y == 0.0f && own.z == 0.0f) own = Vector3::One();
        if (Transform* parent = movie.MovieRoot()) t->SetParent(parent, false);
        t->SetLocalScale(Vector3::Zero());
        t->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        // Set after the parenting, as a world position, and before the bill is activated, so it
        // first appears at the customer.
        t->SetPosition(man->GetTransform()->Position());
        bill->SetActive(true);
        Tweens::Scale(t, own, BillGrowTime());
    }

    Transform* target = movie.GetMoney();
    // The amount is booked now, not on landing, so a bill that never lands loses no money. A gain
    // of 100 with double income 2 and a pay factor of 5 adds 1000.
    movie.AddMoney(gain * static_cast<double>(WorldMgr::Instance().GetDoubleIncome()) *
                   static_cast<double>(PayMul()));
    // No piece to fly to: the bill goes straight back to the pool, with the amount already on the
    // pile.
    if (target == nullptr) {
        if (bill != nullptr) InstantiateMgr::Instance().RecoveryObject(bill);
        return;
    }
    // No bill to fly: the piece is shown at once instead of on landing.
    if (bill == nullptr) {
        movie.SetMoneyActive(target);
        return;
    }
    // The pile generation is saved at launch; LandFlight compares it with the one at landing.
    const FlightTicket ticket = LaunchFlight(bill, target, movie.PileGeneration());
    BezierMgr::Instance().AddFollow(bill->GetTransform(), target->Position(), 2.0f, 1.0f,
                                    [ticket] { LandFlight(ticket); });
}

void BaseSeatView::ShowEarn(double gain, float mul) {
    Transform* anchor = coinCount.Get();
    if (anchor == nullptr || !MovieMgr::Instance().HasEarnPopups()) return;
    GameObject* popup = ObjectPool::Instance().GetGO("Particle", "CusCoinCount", anchor, false);
    if (popup == nullptr) return;
    Transform* t = popup->GetTransform();
    Vector3 at = anchor->Position();
    // Spreads the popups in depth so that successive ones do not sit on the same point: a draw of
    // 100 shifts by 0.1.
    at.z += static_cast<float>(ToolMgr::Instance().RangeWithMax(-250, 250)) / 1000.0f;
    t->SetPosition(at);
    t->SetRotation(Quaternion::Identity());
    if (PayMul() > 1.0f) t->SetLocalScale(Vector3::One());
    FxEarnProxy* proxy = Util::AddMissingComponent<FxEarnProxy>(popup);
    proxy->SetData(
        gain, [this](FxEarnProxy* p) { HideEarn(p); }, mul);
    // A popup from the pool can bring back a proxy that is already listed; it is kept there once.
    if (std::find(earnProxyList.begin(), earnProxyList.end(), proxy) == earnProxyList.end())
        earnProxyList.push_back(proxy);
}

void BaseSeatView::HideEarn(FxEarnProxy* popup) {
    earnProxyList.erase(std::remove(earnProxyList.begin(), earnProxyList.end(), popup), earnProxyList.end());
}

void BaseSeatView::GrowIn() {
    GameObject* root = go.Get();
    if (root == nullptr) return;
    // Raised before the old tween is killed, so a callback from an earlier grow-in finds another
    // number and returns.
    const int generation = ++m_generation;
    Transform* t = root->GetTransform();
    Tweens::Kill(t);
    t->SetLocalScale(Vector3::Zero());
    Tweens::Scale(t, scale, 0.5f)->OnComplete([this, generation] {
        // The seat may have been cleared or stopped working during the half second of growing, so
        // both are checked before the obstacle goes on and a customer is taken.
        if (generation != m_generation || !Working()) return;
        if (NavMeshObstacle* obstacle = navCol.Get()) obstacle->SetEnabled(true);
        GetCustomer();
    });
}

void BaseSeatView::ClearCustomer() {
    // Raised first, so that a turn still running for the leaving customer cannot disable the agent
    // of the next one.
    ++m_customerGeneration;
    if (GameObject* man = customer.Get()) {
        Tweens::Kill(man->GetTransform());
        InstantiateMgr::Instance().RecoveryObject(man);
        // Undoes what SitDown did to the agent; otherwise the pooled character would come to his
        // next seat unable to walk.
        if (NavMeshAgent* a = agent.Get()) {
            a->SetIsStopped(false);
            a->SetEnabled(true);
        }
    }
    customer.Reset();
    agent.Reset();
    cusAnim.Reset();
    isOnMove = false;
    m_walkTime = 0.0f;
}

void BaseSeatView::ClearEarn() {
    // HideEarn, the callback given to each popup, erases from earnProxyList. Walking a copy keeps
    // this loop valid if ClearData calls it.
    const std::vector<FxEarnProxy*> shown = earnProxyList;
    for (FxEarnProxy* popup : shown)
        popup->ClearData();
    earnProxyList.clear();
}
