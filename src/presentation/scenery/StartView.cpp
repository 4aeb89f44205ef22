// StartView: a world's bottom level ("L0"): the workers and their actions, the curtain, the director, the
// ninja weapons.
#include "presentation/scenery/StartView.h"

#include <string>

#include "data/RefFloor.h"
#include "economy/ActionMgr.h"
#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/WorldView.h"
#include "presentation/scenery/SceneryMotion.h"

namespace {

// Runs a world's bottom level from two sides: a clock in Update and messages from the rest of the
// game. Bind collects the parts, SetData brings them in line with the world's unlocks and then
// registers the handlers, and ClearData hides the level and unregisters but keeps the parts for
// the next SetData. Actions start in Update or OnActionUnlock; both trigger the first worker and
// pass the same trigger text on as OnNinjaFreshAnim. They share curAnimTime and hasFinish, which
// hold the next action back until time has passed and OnAnimationFinish has come.
GameObject* FindObject(Transform* root, std::string_view path) {
    Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->GetGameObject() : nullptr;
}

} // namespace

StartView::StartView(GameObject* bottomLevel) {
    Bind(bottomLevel);
}

// The lists are appended to and not emptied, so binding the same level twice would double them.
// SetData therefore calls this only while go is empty.
void StartView::Bind(GameObject* bottomLevel) {
    go = bottomLevel;
    if (bottomLevel == nullptr) return;
    Transform* t = bottomLevel->GetTransform();
    curtain = FindObject(t, "Curtain");
    cameraCrane = FindObject(t, "Camera");
    explosionFX = FindObject(t, "ExplosionFX");
    if (GameObject* role = FindObject(t, "Scene/Working/customer/role"))
        roleAnim = role->GetComponent<Animator>();
    if (Transform* men = t->Find("Man")) {
        for (Transform* worker : men->Children()) {
            Animator* anim = worker->GetGameObject()->GetComponentInChildren<Animator>(true);
            // A worker without an animator is skipped, so positions in manList need not match the
            // children of "Man"; the front is the first child that has one.
            if (anim == nullptr) continue;
            manList.emplace_back(anim);
            if (Transform* sweat = anim->GetTransform()->Find("SweatFX"))
                sweatList.emplace_back(sweat->GetGameObject());
            // The first "WindFX" found is kept and later workers are not searched for one.
            if (!windFX)
                if (Transform* wind = anim->GetTransform()->Find("WindFX")) windFX = wind->GetGameObject();
        }
        for (AnimProxy* p : men->GetGameObject()->GetComponentsInChildren<AnimProxy>(true))
            animProxies.emplace_back(p);
    }
    SceneryMotion::CollectScalePieces(t, scaleProxies);
    for (NinjaEquipProxy* e : bottomLevel->GetComponentsInChildren<NinjaEquipProxy>(true)) {
        // Weapons stay hidden until ShowEquip turns them on by step.
        e->GetGameObject()->SetActive(false);
        // As an unsigned number a negative type becomes huge, so the single comparison below keeps
        // out both ends. A weapon left out of the lists is not shown again by ShowEquip.
        const auto type = static_cast<std::size_t>(e->equipType);
        if (type < equip.size()) equip[type].emplace_back(e);
    }
    // Without a "Director" object m_director stays null, which is why each use tests it.
    if (GameObject* director = FindObject(t, "Director"))
        m_director = std::make_unique<DirectorProxy>(director);
}

StartView::~StartView() {
    Unregister();
}

void StartView::Register() {
    // Lets SetData run again on a live view without registering the handlers a second time.
    if (m_registered) return;
    m_registered = true;
    Send::RegisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&StartView::OnFloorUnlock>(this));
    Send::RegisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&StartView::BoostAnim>(this));
    Send::RegisterMsg(SendType::Sweat, BroadcastCallBack::Bind<&StartView::Sweat>(this));
    Send::RegisterMsg(SendType::OnActionUnlock, BroadcastCallBack::Bind<&StartView::OnActionUnlock>(this));
    Send::RegisterMsg(SendType::OnNinjaEuipUnlock,
                      BroadcastCallBack::Bind<&StartView::OnNinjaEuipUnlock>(this));
    Send::RegisterMsg(SendType::ShowBombFX, BroadcastCallBack::Bind<&StartView::ShowBombFX>(this));
    Send::RegisterMsg(SendType::OnAnimationFinish,
                      BroadcastCallBack::Bind<&StartView::OnAnimationFinish>(this));
}

// Mirrors Register entry by entry. A handler added there needs its line here too, or the message
// would still be bound to this object after it is gone. The flag makes the destructor's call after
// ClearData do nothing.
void StartView::Unregister() {
    if (!m_registered) return;
    m_registered = false;
    Send::UnregisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&StartView::OnFloorUnlock>(this));
    Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&StartView::BoostAnim>(this));
    Send::UnregisterMsg(SendType::Sweat, BroadcastCallBack::Bind<&StartView::Sweat>(this));
    Send::UnregisterMsg(SendType::OnActionUnlock, BroadcastCallBack::Bind<&StartView::OnActionUnlock>(this));
    Send::UnregisterMsg(SendType::OnNinjaEuipUnlock,
                        BroadcastCallBack::Bind<&StartView::OnNinjaEuipUnlock>(this));
    Send::UnregisterMsg(SendType::ShowBombFX, BroadcastCallBack::Bind<&StartView::ShowBombFX>(this));
    Send::UnregisterMsg(SendType::OnAnimationFinish,
                        BroadcastCallBack::Bind<&StartView::OnAnimationFinish>(this));
}

void StartView::SetData(WorldView* view, int id) {
    worldView = view;
    worldID = id;
    // A view made without a level finds it here, before anything below touches the parts.
    if (!go && view != nullptr && view->Trans() != nullptr)
        if (Transform* l0 = view->Trans()->Find("L0")) Bind(l0->GetGameObject());
    if (GameObject* g = go.Get()) g->SetActive(true);
    const WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(worldID);
    // When the id names no world, the manager's own check decides. The crane below has no such
    // fallback and stays.
    const bool backgroundOpen =
        world != nullptr ? world->BackGroundUnlockCheck() : WorldMgr::Instance().BackGroundUnlockCheck();
    // A curtain already opened is hidden at once; the dissolve is left to Fresh, for an opening
    // that happens while the level is up.
    if (backgroundOpen)
        if (GameObject* c = curtain.Get()) c->SetActive(false);
    if (world != nullptr && world->WindUnlockCheck())
        if (GameObject* c = cameraCrane.Get()) c->SetActive(false);
    // The handler reads the Boost flag and ignores its argument, so an empty one is enough to set
    // the current speed.
    BoostAnim({});
    if (m_director) m_director->SetData();
    for (const ObjPtr<AnimProxy>& p : animProxies)
        if (AnimProxy* proxy = p.Get()) proxy->HideResetList();
    // Last, so that no message reaches a handler while the set-up is half done.
    Register();
}

void StartView::ClearData() {
    worldView = nullptr;
    // A finish reported before the level was cleared must not start an action after the next
    // SetData.
    hasFinish = false;
    if (m_director) m_director->ClearData();
    if (GameObject* g = go.Get()) g->SetActive(false);
    Unregister();
}

void StartView::Update(float mul) {
    (void)mul;
    const GameObject* g = go.Get();
    // The clock stands still while the level is hidden.
    if (g == nullptr || !g->ActiveInHierarchy()) return;
    if (m_director) m_director->Update();
    curAnimTime += Time::DeltaTime();
    // The clock keeps running past the limit: if the finish comes at 3 seconds, the action waits
    // until 5 have passed; if it comes at 7, the next update can start it.
    if (curAnimTime > changeAnimtionTime && !ActionMgr::Instance().isOnAim && hasFinish) {
        // Cleared before PlayAction, because a finish reported during that call would otherwise be
        // wiped out.
        hasFinish = false;
        curAnimTime = 0.0f;
        PlayAction(ActionMgr::Instance().GetManAction());
    }
}

// PlayAction(2) sends "Action2". ShowView reads the digit at position 6 of that text, so the
// prefix must keep its length. A hidden first worker gets no trigger, but the message still goes
// out.
void StartView::PlayAction(int n) {
    const std::string trigger = "Action" + std::to_string(n);
    if (!manList.empty())
        if (Animator* first = manList.front().Get();
            first != nullptr && first->GetGameObject()->ActiveInHierarchy())
            first->SetTrigger(trigger);
    Send::SendMsg(SendType::OnNinjaFreshAnim, {trigger});
    ShrinkScaleProxies();
}

void StartView::ShrinkScaleProxies() {
    for (const ObjPtr<GameObject>& p : scaleProxies)
        SceneryMotion::ShrinkAway(p.Get());
}

// There is nothing to wait for, so the action runs inside the call.
void StartView::ShowBoat(std::function<void()> action) {
    if (action) action();
}

// Zero stands for no worker, or for a first worker that no longer exists.
Vector3 StartView::GetManPos() const {
    if (!manList.empty())
        if (const Animator* first = manList.front().Get()) return first->GetTransform()->Position();
    return Vector3::Zero();
}

void StartView::Fresh(int floorID) {
    const WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(worldID);
    const bool backgroundOpen =
        world != nullptr ? world->BackGroundUnlockCheck() : WorldMgr::Instance().BackGroundUnlockCheck();
    // The curtain depends on the world's check, not on floorID, so any floor opening can set it
    // off. The ActiveSelf test keeps later openings from dissolving a curtain already hidden.
    if (backgroundOpen)
        if (GameObject* c = curtain.Get(); c != nullptr && c->ActiveSelf()) SceneryMotion::Dissolve(c, 0.0f);
    // The crane goes by the opened floor's own row; an unknown id leaves it as it is.
    const RefFloor* row = RefFloor::cacheMap.Find(floorID);
    if (row != nullptr && row->Desc == "Wind")
        if (GameObject* c = cameraCrane.Get()) c->SetActive(false);
}

void StartView::OnFloorUnlock(std::span<const MsgArg> o) {
    if (o.empty() || !o[0].IsNumber()) return;
    Fresh(o[0].AsInt());
}

void StartView::BoostAnim(std::span<const MsgArg> o) {
    (void)o;
    const float speed = WorldMgr::Instance().Boost ? BOOST_SPEED : 1.0f;
    for (const ObjPtr<Animator>& a : manList)
        if (Animator* anim = a.Get()) anim->SetSpeed(speed);
    if (Animator* role = roleAnim.Get()) role->SetSpeed(speed);
}

void StartView::Sweat(std::span<const MsgArg> o) {
    // A message without an argument counts as off.
    const bool on = !o.empty() && o[0].AsBool();
    auto apply = [on](GameObject* fx) {
        if (fx == nullptr) return;
        // An effect already running is left alone, since PlayEffect would start it over each time
        // the message repeats.
        if (on && !SceneryMotion::IsEffectPlaying(fx)) SceneryMotion::PlayEffect(fx);
        if (!on) SceneryMotion::StopEffect(fx);
    };
    for (const ObjPtr<GameObject>& fx : sweatList)
        apply(fx.Get());
    apply(windFX.Get());
}

void StartView::OnActionUnlock(std::span<const MsgArg> o) {
    if (o.empty() || !o[0].IsNumber()) return;
    // Actions of another world leave this one alone.
    if (worldID != WorldMgr::Instance().currentWorldID()) return;
    ShrinkScaleProxies();
    // Restarts the wait: together with hasFinish below, it keeps Update from replacing the new
    // action until over 5 seconds have passed and a finish has come.
    curAnimTime = 0.0f;
    const int n = o[0].AsInt();
    const std::string trigger = "Action" + std::to_string(n);
    if (!manList.empty())
        if (Animator* first = manList.front().Get()) first->SetTrigger(trigger);
    // Cleared before the message goes out, so that a finish reported in answer to it still counts.
    hasFinish = false;
    Send::SendMsg(SendType::OnNinjaFreshAnim, {trigger});
}

void StartView::OnNinjaEuipUnlock(std::span<const MsgArg> o) {
    if (o.empty() || !o[0].IsNumber()) return;
    ShowEquip(o[0].AsInt());
}

// An Index of 0 shows from step 1; step 3 shows 0, 1 and 2. The saw rule needs its own pass
// afterwards, because this loop turns the katanas on again at every step.
void StartView::ShowEquip(int step) {
    for (const auto& list : equip)
        for (const ObjPtr<NinjaEquipProxy>& e : list)
            if (NinjaEquipProxy* p = e.Get()) p->GetGameObject()->SetActive(p->Index < step);
    bool sawShown = false;
    for (const ObjPtr<NinjaEquipProxy>& e : equip[static_cast<std::size_t>(EquipType::Saw)])
        if (const NinjaEquipProxy* p = e.Get(); p != nullptr && p->GetGameObject()->ActiveSelf())
            sawShown = true;
    // One visible saw is enough to hide every katana, whatever its Index.
    if (sawShown)
        for (const ObjPtr<NinjaEquipProxy>& e : equip[static_cast<std::size_t>(EquipType::Katana)])
            if (NinjaEquipProxy* p = e.Get()) p->GetGameObject()->SetActive(false);
}

void StartView::ShowBombFX(std::span<const MsgArg> o) {
    (void)o;
    SceneryMotion::PlayEffect(explosionFX.Get());
}

void StartView::OnAnimationFinish(std::span<const MsgArg> o) {
    (void)o;
    // Starts nothing by itself; Update picks the next action once its other conditions hold.
    hasFinish = true;
}
