// MovieMgr: the theatre's set, seats, money pile, collection and reminder.
#include "presentation/MovieMgr.h"

#include <algorithm>
#include <string>

#include "data/RefSeat.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/CameraMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/RichSeatView.h"
#include "presentation/SeatView.h"
#include "presentation/scenery/SceneryMotion.h"

namespace {

// Whether a template ships, asked without a line in the log.
bool Ships(std::string_view path) {
    // The failure stays in the load result, of which only the value is read. The paths written out
    // in this file start at "Prefab/", while the pool calls take folder and name without it.
    return TemplateLibrary::Instance().Load(path).value != nullptr;
}

// Accepts null, so an empty ObjPtr, such as a missing finger or a destroyed bill, can be passed
// straight in.
void Show(GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

} // namespace

MovieMgr::MovieMgr() = default;

// The registered callbacks are bound to this object, so they have to go before it does.
MovieMgr::~MovieMgr() {
    ClearMsg();
}

// Any tag other than the first two gets the HASCLICK key. The strings are static, so the returned
// reference stays valid.
const std::string& MovieMgr::Key(std::string_view tag) {
    // Written at every payment: the keys are made once ("Movie_MoneyPrice" is too long for a string's
    // own buffer).
    static const std::string num = std::string("Movie_") + MONEYNUM;
    static const std::string price = std::string("Movie_") + MONEYPRICE;
    static const std::string click = std::string("Movie_") + HASCLICK;
    if (tag == MONEYNUM) return num;
    if (tag == MONEYPRICE) return price;
    return click;
}

Transform* MovieMgr::MovieRoot() const {
    GameObject* root = movie.Get();
    return root != nullptr ? root->GetTransform() : nullptr;
}

// Without the set's template or an instance of it, this returns before InitMsg, so no message
// arrives, and `movie` stays empty.
void MovieMgr::Init() {
    if (!Ships(kMoviePath)) {
        Log::WarningF("MovieMgr: no theatre set at {}; the theatre stays closed", kMoviePath);
        return;
    }
    GameObject* root = InstantiateMgr::Instance().GetFromObjectPool("Movie", "Movie");
    if (root == nullptr) return;
    movie = root;
    Transform* t = root->GetTransform();
    t->SetParent(nullptr);
    DontDestroyOnLoad(root);
    t->SetPosition(startPos);
    root->SetActive(true);

    // Asked once and kept, so that payments and customers do not look the templates up again.
    // GetCustomer reads two of these flags, so they are set before the seats are built.
    m_hasBills = Ships("Prefab/Money/Money");
    m_hasPopups = Ships("Prefab/Particle/CusCoinCount");
    m_hasHitMoney = Ships("Prefab/Particle/HitMoney");
    m_hasCustomers = Ships("Prefab/Char/Customer");
    m_hasRichMan = Ships("Prefab/Char/RichMan");
    if (!m_hasCustomers) Log::Warning("MovieMgr: no customer at Prefab/Char/Customer; the seats stay empty");

    Seat = t->Find("Seat");
    customerPos = t->Find("CustomerPos");
    txtMoney = Util::GetChildControl<Text>(root, "MoneyCanvas/Bg/txtMoney");
    money = t->Find("Money");
    if (Transform* f = t->Find("MoneyCanvas/Bg/Finger_BG")) finger = f->GetGameObject();
    richSeat = t->Find("RichSeat");

    // A negative saved count is raised to 0, because GetMoney uses the count as an index.
    m_MoneyNum = std::max(0, LocalSave::GetInt(Key(MONEYNUM), 0));
    if (!LocalSave::GetAmount(Key(MONEYPRICE), m_MoneyPrice, 0.0)) {
        Log::WarningF("MovieMgr: the saved pile \"{}\" is unreadable; it starts empty",
                      LocalSave::GetString(Key(MONEYPRICE)));
        m_MoneyPrice = 0.0;
    }
    m_HasClick = LocalSave::GetBool(Key(HASCLICK), false);
    curTime = 0.0f;
    isReset = false;
    Show(finger.Get(), false);

    // The order matters: seatDic is filled before InitMsg lets in the messages whose handlers walk
    // it, and MoneyInit shows as many bills as the count read above.
    SeatInit();
    InitMsg();
    MoneyInit();
    RichSeatInit();
}

// SeatID counts from 1 and the children from 0, so seat 3 stands at child 2. A seat without a
// place still gets a view, so its unlock state is kept and counted, but SetData is not called on
// it.
void MovieMgr::SeatInit() {
    seatDic.Clear();
    Transform* seats = Seat.Get();
    for (const auto& [id, row] : RefSeat::cacheMap) {
        const int child = row.SeatID - 1;
        GameObject* go = nullptr;
        if (seats != nullptr && child >= 0 && child < seats->ChildCount())
            go = seats->GetChild(child)->GetGameObject();
        if (go == nullptr) Log::WarningF("MovieMgr: seat {} has no place in the theatre", row.SeatID);
        auto view = std::make_unique<SeatView>(go, &row);
        if (go != nullptr && view->IsUnlock()) view->SetData();
        seatDic.Set(row.SeatID, std::move(view));
    }
    // Run after the loop, because it looks for the first locked seat among all the views.
    FreshSeat();
}

void MovieMgr::MoneyInit() {
    moneyList.clear();
    if (Transform* pile = money.Get()) {
        for (Transform* piece : pile->Children())
            moneyList.emplace_back(piece->GetGameObject());
    }
    // With 3 bills, pieces 0, 1 and 2 show; a count above the number of pieces shows them all. The
    // first hidden piece is then at index m_MoneyNum, which is what GetMoney relies on.
    for (std::size_t i = 0; i < moneyList.size(); ++i)
        Show(moneyList[i].Get(), static_cast<int>(i) < m_MoneyNum);
    FreshMoney();
}

void MovieMgr::RichSeatInit() {
    richSeatList.clear();
    Transform* seats = richSeat.Get();
    if (seats == nullptr) return;
    for (Transform* child : seats->Children())
        richSeatList.push_back(std::make_unique<RichSeatView>(child->GetGameObject()));
}

// The flag keeps a repeated call from registering the handlers twice. A message added here needs
// its matching line in ClearMsg.
void MovieMgr::InitMsg() {
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&MovieMgr::UnlockAll>(this));
    Send::RegisterMsg(SendType::SeatSingleUnlock, BroadcastCallBack::Bind<&MovieMgr::SeatSingleUnlock>(this));
    Send::RegisterMsg(SendType::OnRichManOpen, BroadcastCallBack::Bind<&MovieMgr::OnRichManOpen>(this));
    Send::RegisterMsg(SendType::OnRichManClose, BroadcastCallBack::Bind<&MovieMgr::OnRichManClose>(this));
}

void MovieMgr::ClearMsg() {
    if (!m_msgRegistered) return;
    m_msgRegistered = false;
    Send::UnregisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&MovieMgr::UnlockAll>(this));
    Send::UnregisterMsg(SendType::SeatSingleUnlock,
                        BroadcastCallBack::Bind<&MovieMgr::SeatSingleUnlock>(this));
    Send::UnregisterMsg(SendType::OnRichManOpen, BroadcastCallBack::Bind<&MovieMgr::OnRichManOpen>(this));
    Send::UnregisterMsg(SendType::OnRichManClose, BroadcastCallBack::Bind<&MovieMgr::OnRichManClose>(this));
}

void MovieMgr::Update() {
    Step(Time::DeltaTime());
}

// Seats run with the world's boost, rich seats at a plain 1.0. The reminder clock runs only while
// another scene is current. It stops at countTime and sends its message once, since the test then
// fails until CollectMoney sets the clock back to 0.
void MovieMgr::Step(float dt) {
    if (!Exists()) return;
    const WorldMgr& worlds = WorldMgr::Instance();
    const float boost = worlds.GetBoost();
    for (const auto& [id, view] : seatDic)
        view->Step(dt, boost);
    if (worlds.curSceneType == SceneType::Movie) {
        TapCheck();
    } else if (curTime < countTime) {
        curTime += dt;
        if (curTime >= countTime) {
            curTime = countTime;
            Send::SendMsg(SendType::OnMovieCountFinish);
        }
    }
    for (const auto& view : richSeatList)
        view->Step(dt, 1.0f);
}

void MovieMgr::TapCheck() {
    if (!Input::PointerReleasedThisFrame()) return;
    // The hook is optional: with none set, no window blocks the tap, and an empty std::function
    // must not be called.
    if (rewardWindowOpen && rewardWindowOpen()) return;
    Camera* cam = CameraMgr::Instance().Cam();
    if (cam == nullptr) return;
    const std::optional<Ray> ray = Physics::ScreenPointToRay(*cam, Input::PointerPosition());
    if (!ray) return;
    const std::optional<RaycastHit> hit = Physics::Raycast(*ray);
    if (!hit || hit->GetTransform() == nullptr) return;
    // The pile's collider may sit on the pile or on one of its pieces.
    Transform* root = MovieRoot();
    // The climb stops before the theatre's root, so a tag on the root itself does not count. A hit
    // outside the theatre climbs until there is no parent.
    for (Transform* t = hit->GetTransform(); t != nullptr && t != root; t = t->Parent()) {
        if (t->GetGameObject()->CompareTag("Money")) {
            CollectMoney();
            return;
        }
    }
}

// This and the next two setters change the member and its saved value together. Writing the member
// alone would leave the save behind.
void MovieMgr::SetMoneyNum(int value) {
    m_MoneyNum = value;
    LocalSave::SetInt(Key(MONEYNUM), value);
}

void MovieMgr::SetMoneyPrice(double value) {
    m_MoneyPrice = value;
    LocalSave::SetAmount(Key(MONEYPRICE), value);
}

void MovieMgr::SetHasClick(bool value) {
    m_HasClick = value;
    LocalSave::SetBool(Key(HASCLICK), value);
}

// The count is one per payment and is not capped at the number of pieces: payments of 100 and 250
// on an empty pile give price 350 and count 2. No bill is shown here; SetMoneyActive does that.
void MovieMgr::AddMoney(double price) {
    SetMoneyPrice(m_MoneyPrice + price);
    SetMoneyNum(m_MoneyNum + 1);
    FreshMoney();
}

// The piece the next bill belongs to, so ask before AddMoney raises the count. With 10 pieces,
// count 0 gives piece 0, count 3 gives piece 3, the first hidden one, and count 25 gives the last,
// piece 9. Null when there are no pieces.
Transform* MovieMgr::GetMoney() const {
    if (moneyList.empty()) return nullptr;
    const int last = static_cast<int>(moneyList.size()) - 1;
    GameObject* piece = moneyList[static_cast<std::size_t>(std::min(last, m_MoneyNum))].Get();
    return piece != nullptr ? piece->GetTransform() : nullptr;
}

void MovieMgr::SetMoneyActive(Transform* target) {
    if (target == nullptr) return;
    GameObject* piece = target->GetGameObject();
    if (piece->ActiveSelf()) return;
    if (WorldMgr::Instance().GetUnlockFloorNum() == 0) return;
    const bool first = !moneyList.empty() && moneyList.front().Get() == piece;
    // After a collection the pile has to start from its first piece again: a bill meant for a
    // higher one is refused until the first has been shown, which clears the flag.
    if (isReset && !first) return;
    isReset = false;
    const Vector3 own = target->LocalScale();
    Tweens::Kill(target);
    target->SetLocalScale(Vector3::Zero());
    piece->SetActive(true);
    Tweens::Scale(target, own, 0.5f);
}

// With no finger object in the set, the unclicked state stands in for it, so the first collection
// still records the click and moves the guide on.
bool MovieMgr::FingerShown() const {
    GameObject* f = finger.Get();
    return f != nullptr ? f->ActiveSelf() : !m_HasClick;
}

void MovieMgr::FreshMoney() {
    if (Text* text = txtMoney.Get()) text->SetText(":" + ToolMgr::Instance().ACNum(m_MoneyPrice, false, 3));
    // The finger is only ever switched on here; CollectMoney hides it and sets HasClick, which
    // keeps it from coming back.
    if (m_MoneyNum > 0 && !m_HasClick) Show(finger.Get(), true);
}

void MovieMgr::PlayHitMoney() {
    Transform* pile = money.Get();
    if (!m_hasHitMoney || pile == nullptr) return;
    GameObject* fx = InstantiateMgr::Instance().GetFromObjectPool("Particle", "HitMoney");
    if (fx == nullptr) return;
    if (Transform* root = MovieRoot()) fx->GetTransform()->SetParent(root, false);
    fx->GetTransform()->SetPosition(pile->Position());
    fx->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    fx->SetActive(true);
    SceneryMotion::PlayEffect(fx);
    // The delayed call holds an ObjPtr, not a raw pointer, so an effect destroyed within the two
    // seconds is skipped instead of being returned to the pool.
    ObjPtr<GameObject> burst(fx);
    ToolMgr::Instance().DelayCallBack(
        [burst] {
            if (GameObject* b = burst.Get()) InstantiateMgr::Instance().RecoveryObject(b);
        },
        2.0f);
}

// Pays the pile out and empties it. The steps depend on their order: the ad, the finger, the cash
// and the coins all read the old count, price or click state, so the zeroing comes last. An empty
// pile skips the ad, the guide and the effect, but still sends the coin message with count 0 and
// restarts the clock.
void MovieMgr::CollectMoney() {
    isReset = true;
    // Reset raises this number too, so a copy taken earlier no longer matches once the pile has
    // been emptied.
    ++m_pileGeneration;
    const bool any = m_MoneyNum > 0;
    // Tested before HasClick is set below, so the very first collection shows no ad.
    if (m_HasClick && any) AdManager::ShowInterstitialAD();
    if (FingerShown() && any) {
        Show(finger.Get(), false);
        SetHasClick(true);
        if (GuideHooks::IsState(GuideState::Collect)) GuideHooks::ChangeGuideState(GuideState::Back);
    }
    if (any) {
        PlayHitMoney();
        ++m_collections;
    }
    CurrencyMgr::Instance().AddCash(m_MoneyPrice);
    // The coins fly on the screen canvas, whose units are screen pixels: the pile as the camera shows it.
    Vector3 from = Vector3::Zero();
    Camera* cam = CameraMgr::Instance().Cam();
    if (Transform* pile = money.Get(); pile != nullptr && cam != nullptr) {
        const Vector3 screen = cam->WorldToScreenPoint(pile->Position());
        from = Vector3(screen.x, screen.y, 0.0f);
    }
    // At most 10 coins fly: 4 bills send 4, 25 bills send 10. The amount paid does not depend on
    // this number.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, std::min(m_MoneyNum, 10)});
    SetMoneyNum(0);
    SetMoneyPrice(0.0);
    for (const ObjPtr<GameObject>& piece : moneyList)
        Show(piece.Get(), false);
    FreshMoney();
    curTime = 0.0f;
}

GameObject* MovieMgr::GetCustomer() {
    return GetCustomer("Customer");
}

// The two regular names use the flags from Init; any other name is looked up on each call. The
// customer comes back active and parented to the theatre, at the door if the set has one. Null
// when the set or the template is missing, so callers have to check.
GameObject* MovieMgr::GetCustomer(std::string_view name) {
    if (!Exists()) return nullptr;
    if (!(name == "RichMan"    ? m_hasRichMan
          : name == "Customer" ? m_hasCustomers
                               : Ships("Prefab/Char/" + std::string(name))))
        return nullptr;
    GameObject* man = InstantiateMgr::Instance().GetFromObjectPool("Char", name);
    if (man == nullptr) return nullptr;
    Transform* t = man->GetTransform();
    t->SetParent(MovieRoot(), false);
    if (Transform* door = customerPos.Get()) {
        t->SetPosition(door->Position());
        t->SetRotation(door->Rotation());
    }
    man->SetActive(true);
    // A pooled customer can still carry the path of its last visit. It is dropped, and the agent
    // is moved to where the transform now stands.
    if (auto* agent = man->GetComponent<NavMeshAgent>(); agent != nullptr && agent->IsOnNavMesh()) {
        agent->ResetPath();
        agent->Warp(t->Position());
    }
    return man;
}

bool MovieMgr::IsRichSeat(int seatID) const {
    return std::find(richSeatID.begin(), richSeatID.end(), seatID) != richSeatID.end();
}

// Sets up the first locked seat and leaves the later ones alone: with seats 1 to 3 unlocked, seat
// 4 gets SetData and seat 5 does not. If that first locked seat is a rich one while RichMan is on,
// nothing is set up, and no later seat takes its turn.
void MovieMgr::FreshSeat() {
    for (const auto& [id, view] : seatDic) {
        if (view->IsUnlock()) continue;
        if (WorldMgr::Instance().RichMan && IsRichSeat(id)) return;
        if (view->Go() != nullptr) view->SetData();
        return;
    }
}

// Null for an unknown id. seatDic owns the view, so the pointer must not be kept across a
// SeatInit, which clears the dictionary.
SeatView* MovieMgr::GetSeat(int seatID) const {
    const std::unique_ptr<SeatView>* view = seatDic.Find(seatID);
    return view != nullptr ? view->get() : nullptr;
}

void MovieMgr::OnRichManOpen() {
    if (!Exists()) return;
    for (const auto& view : richSeatList)
        view->SetData();
    for (int id : richSeatID)
        if (SeatView* view = GetSeat(id)) view->ClearData();
}

// Undoes OnRichManOpen. Only the unlocked plain seats are set up again directly; a locked one can
// return only through FreshSeat, which passes over rich seats for as long as RichMan is still set.
void MovieMgr::OnRichManClose() {
    if (!Exists()) return;
    for (const auto& view : richSeatList)
        view->ClearData();
    for (int id : richSeatID) {
        SeatView* view = GetSeat(id);
        if (view != nullptr && view->IsUnlock() && view->Go() != nullptr) view->SetData();
    }
    FreshSeat();
}

// Discards the pile without paying it out. The click state and the reminder clock are left as they
// are.
void MovieMgr::Reset() {
    if (!Exists()) return;
    ++m_pileGeneration;
    SetMoneyNum(0);
    SetMoneyPrice(0.0);
    for (const auto& [id, view] : seatDic) {
        view->Reset();
        view->ClearData();
        // The lock is read after the view's own Reset, so the seat is set up by its state from
        // then on.
        if (view->IsUnlock() && view->Go() != nullptr) view->SetData();
    }
    FreshSeat();
    for (const ObjPtr<GameObject>& piece : moneyList)
        Show(piece.Get(), false);
    FreshMoney();
}

void MovieMgr::SeatSingleUnlock() {
    for (const auto& [id, view] : seatDic) {
        if (view->IsUnlock()) continue;
        view->SetIsUnlock(true);
        if (view->Go() != nullptr) view->SetData();
        // The seat just opened no longer counts as locked, so this moves on to the next: after
        // seat 4 opens, seat 5 is set up.
        FreshSeat();
        return;
    }
}

// No FreshSeat is needed at the end, since no locked seat is left for it to find.
void MovieMgr::UnlockAll() {
    for (const auto& [id, view] : seatDic) {
        if (view->IsUnlock()) continue;
        view->SetIsUnlock(true);
        if (view->Go() != nullptr) view->SetData();
    }
}

// Seats without a place in the theatre count too, because the lock state belongs to the view.
int MovieMgr::UnlockedSeatCount() const {
    int n = 0;
    for (const auto& [id, view] : seatDic)
        n += view->IsUnlock() ? 1 : 0;
    return n;
}

// Plain and rich seats are added together, one customer at most for each seat.
int MovieMgr::CustomerCount() const {
    int n = 0;
    for (const auto& [id, view] : seatDic)
        n += view->HasCustomer() ? 1 : 0;
    for (const auto& view : richSeatList)
        n += view->HasCustomer() ? 1 : 0;
    return n;
}
