// DirectorProxy: the director who walks onto the world's bottom level now and then to offer double income.
#include "presentation/scenery/DirectorProxy.h"

#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/WorldViewHooks.h"
#include "presentation/scenery/SceneryMotion.h"

// Runs the director's visits on one timer, curTime, with isShow choosing whether it counts towards
// the next arrival or towards leaving. SetData hides him, primes the timer and registers the
// messages; Update then calls SetIn and OnLeave when their times are reached. Double income
// starting cuts a visit short through OnDis, and its closing restarts the wait. The walks are
// tweens whose callbacks use this object, so they are stopped before it is cleared or destroyed.
DirectorProxy::DirectorProxy(GameObject* directorSet) : go(directorSet) {
    if (directorSet == nullptr) return;
    Transform* t = directorSet->GetTransform();
    man = t->Find("Man");
    if (Transform* m = man.Get()) manAnim = m->GetGameObject()->GetComponent<Animator>();
    comePos = t->Find("ComePoint");
    standPos = t->Find("StandPoint");
}

DirectorProxy::~DirectorProxy() {
    // Tween callbacks capture this object and the messages are bound to it, so both must be gone
    // before it is.
    StopMoves();
    Unregister();
}

GameObject* DirectorProxy::Man() const {
    return man ? man->GetGameObject() : nullptr;
}

bool DirectorProxy::OfferAvailable() {
    return WorldViewHooks::openFlyReward != nullptr;
}

void DirectorProxy::ShowOffer(bool on) {
    // The main screen may not be built (a test, a headless world): nothing to show then.
    if (WorldViewHooks::showDoubleIncome) WorldViewHooks::showDoubleIncome(on);
}

void DirectorProxy::Register() {
    if (m_registered) return;
    m_registered = true;
    Send::RegisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&DirectorProxy::OnFloorUnlock>(this));
    Send::RegisterMsg(SendType::DoubleIncomeOpen,
                      BroadcastCallBack::Bind<&DirectorProxy::DoubleIncomeOpen>(this));
    Send::RegisterMsg(SendType::OnDoubleClose, BroadcastCallBack::Bind<&DirectorProxy::OnDoubleClose>(this));
}

void DirectorProxy::Unregister() {
    if (!m_registered) return;
    m_registered = false;
    Send::UnregisterMsg(SendType::OnFloorUnlock,
                        BroadcastCallBack::Bind<&DirectorProxy::OnFloorUnlock>(this));
    Send::UnregisterMsg(SendType::DoubleIncomeOpen,
                        BroadcastCallBack::Bind<&DirectorProxy::DoubleIncomeOpen>(this));
    Send::UnregisterMsg(SendType::OnDoubleClose,
                        BroadcastCallBack::Bind<&DirectorProxy::OnDoubleClose>(this));
}

void DirectorProxy::SetData() {
    isShow = false;
    // Starts at 120 - 5 = 115, so the first visit needs only 5 more seconds of counted time.
    curTime = disTime - offsetTime;
    StopMoves();
    if (GameObject* m = Man()) m->SetActive(false);
    if (GameObject* g = go.Get()) g->SetActive(true);
    Register();
}

void DirectorProxy::ClearData() {
    StopMoves();
    // The badge is taken down only if a visit was on.
    if (isShow) ShowOffer(false);
    isShow = false;
    if (GameObject* m = Man()) m->SetActive(false);
    Unregister();
}

void DirectorProxy::StopMoves() {
    m_move.Kill();
    m_turn.Kill();
}

void DirectorProxy::SetMove(bool on) {
    if (Animator* a = manAnim.Get()) a->SetBool("Move", on);
}

Vector3 DirectorProxy::AtOwnHeight(Vector3 p) const {
    // Looking at a point on his own height keeps him upright: standing at y 0, he faces a point at
    // y 2 as if it were at y 0.
    if (man) p.y = man->Position().y;
    return p;
}

void DirectorProxy::Update() {
    const GameObject* g = go.Get();
    if (g == nullptr || !g->ActiveInHierarchy() || !OfferAvailable()) return;
    WorldMgr& world = WorldMgr::Instance();
    // The timer pauses here and keeps its value; it is not reset.
    if (world.DoubleIncome || world.GetUnlockFloorNum() <= 0) return;
    curTime += Time::DeltaTime();
    if (!isShow && curTime >= disTime) {
        // Reset before SetIn, so if parts of the set are missing the next attempt comes a full
        // disTime later and not on the next frame.
        curTime = 0.0f;
        SetIn();
    } else if (isShow && curTime >= duTime) {
        // isShow stays true during the walk out, so without this reset OnLeave would start again
        // every frame. The next wait also counts from here: when the 1 s walk ends, 119 s remain.
        curTime = 0.0f;
        OnLeave();
    }
}

void DirectorProxy::SetIn() {
    Transform* m = man.Get();
    if (m == nullptr || !comePos || !standPos) return;
    isShow = true;
    ShowOffer(true);
    StopMoves();
    m->SetPosition(comePos->Position());
    m->LookAt(AtOwnHeight(standPos->Position()));
    // The puff takes his position, so it comes after he is moved to the entry point.
    GetDisFX();
    m->GetGameObject()->SetActive(true);
    SetMove(true);
    m_move = Tweens::Move(m, standPos->Position(), moveTime);
    m_move.SetEase(Ease::Linear).OnComplete([this] { SetMove(false); });
}

void DirectorProxy::OnLeave() {
    Transform* m = man.Get();
    // Nobody to walk out: only the offer goes.
    if (m == nullptr || !comePos || !m->GetGameObject()->ActiveSelf()) {
        isShow = false;
        ShowOffer(false);
        return;
    }
    // Ends a walk in that is still under way, so that two moves do not pull him in opposite
    // directions.
    StopMoves();
    m_turn = Tweens::LookAt(m, AtOwnHeight(comePos->Position()), turnTime);
    SetMove(true);
    m_move = Tweens::Move(m, comePos->Position(), moveTime);
    // He counts as present and the badge stays up until he has reached the entry point.
    m_move.SetEase(Ease::Linear).OnComplete([this] {
        SetMove(false);
        isShow = false;
        GetDisFX();
        if (GameObject* mo = Man()) mo->SetActive(false);
        ShowOffer(false);
    });
}

void DirectorProxy::OnDis() {
    StopMoves();
    isShow = false;
    ShowOffer(false);
    // Someone already hidden leaves no puff behind.
    if (GameObject* m = Man(); m != nullptr && m->ActiveSelf()) {
        GetDisFX();
        m->SetActive(false);
    }
}

void DirectorProxy::GetDisFX() {
    Transform* m = man.Get();
    if (m == nullptr) return;
    GameObject* fx = SceneryMotion::TakeFromPool("Particle", "DisappearFx");
    if (fx == nullptr) return;
    fx->GetTransform()->SetPosition(m->Position() + disOffset);
    SceneryMotion::PlayEffect(fx);
    // The pooled effect may be destroyed before the delay ends, so the callback keeps an ObjPtr.
    ObjPtr<GameObject> puff(fx);
    Tweens::DelayedCall(fxTime, [puff] { SceneryMotion::RecoverToPool(puff.Get()); });
}

void DirectorProxy::DoubleIncomeOpen(std::span<const MsgArg> o) {
    const bool started = !o.empty() && o[0].AsBool();
    // A message without arguments counts as not started.
    if (started) {
        OnDis();
    } else {
        isShow = false;
    }
    curTime = 0.0f;
}

void DirectorProxy::OnDoubleClose(std::span<const MsgArg> o) {
    (void)o;
    isShow = false;
    curTime = 0.0f;
    // If he is already hidden, this only takes the offer down.
    OnLeave();
}
