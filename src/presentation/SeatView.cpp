// SeatView: a theatre seat's offer, purchase, set-up and clearing.
#include "presentation/SeatView.h"

#include "data/RefSeat.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/MovieMgr.h"

// Takes one theatre seat from locked through offered to bought. Set-up shows either the purchase
// canvas or the chair and starts listening; paying diamonds and watching an ad both end in the
// same unlock step, which stores the flag, swaps canvas for chair, calls a customer and has the
// theatre offer another seat. Clearing raises a generation number that delayed callbacks compare
// with the one they captured, so those begun earlier do nothing.
SeatView::SeatView(GameObject* root, const RefSeat* ref)
    : BaseSeatView(root, "Seat"), refSeat(ref), index(ref != nullptr ? ref->SeatID : 0) {
    if (root != nullptr) {
        canvas = root->GetTransform()->Find("Canvas");
        btnUnlock = Util::GetChildControl<Button>(root, "Canvas/Unlock/btnUnlock");
        btnAD = Util::GetChildControl<Button>(root, "Canvas/Unlock/btnAD");
        txtMoney = Util::GetChildControl<Text>(root, "Canvas/Unlock/progress bar/BG/Image/txtMoney");
        root->SetActive(false);
    }
    m_IsUnlock = LocalSave::GetBool(SaveKey(), false);
    if (!m_IsUnlock && Price() == 0.0) SetIsUnlock(true);
}

SeatView::~SeatView() {
    Unlisten();
}

double SeatView::Price() const {
    return refSeat != nullptr ? refSeat->price : 0.0;
}

std::string SeatView::SaveKey() const {
    // Seat 3 gives "Seat_3_IsUnlock"; another form would no longer find the flags of seats already
    // bought.
    return "Seat_" + std::to_string(index) + "_" + ISUNLOCK;
}

void SeatView::SetIsUnlock(bool value) {
    m_IsUnlock = value;
    LocalSave::SetBool(SaveKey(), value);
}

Animator* SeatView::FindAnimator(GameObject* character) const {
    return Util::GetChildControl<Animator>(character, "role");
}

float SeatView::AnimMul() const {
    return WorldMgr::Instance().GetBoost();
}

void SeatView::ShowChair(bool on) {
    if (Transform* chair = seat.Get()) chair->GetGameObject()->SetActive(on);
}

void SeatView::SetData() {
    GameObject* root = go.Get();
    if (root == nullptr) return;
    GrowIn();
    if (Transform* c = canvas.Get()) {
        c->GetGameObject()->SetActive(!m_IsUnlock);
        // ClearData and Reset put back the scale read here after a purchase has tweened the canvas
        // towards zero.
        canScale = c->LocalScale();
    }
    ShowChair(m_IsUnlock);
    if (Transform* chair = seat.Get(); chair != nullptr && m_IsUnlock) {
        // A purchase cleared halfway through its grow still shows its chair whole.
        Tweens::Kill(chair);
        chair->SetLocalScale(Vector3::One());
    }
    root->SetActive(true);
    Listen();
    Fresh();
    m_setUp = true;
}

void SeatView::Listen() {
    // Drops the listeners of an earlier set-up, so a repeated SetData does not make one click run
    // the handler twice.
    Unlisten();
    if (Button* b = btnUnlock.Get()) m_unlockId = b->AddListener([this] { OnUnlockClick(); });
    if (Button* b = btnAD.Get()) m_adId = b->AddListener([this] { OnADClick(); });
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Bind<&SeatView::Fresh>(this));
    Send::RegisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&SeatView::FreshAnim>(this));
}

void SeatView::Unlisten() {
    // The ids and registrations exist only while m_setUp is true, so a repeated call, such as the
    // destructor's after ClearData, ends here.
    if (!m_setUp) return;
    if (Button* b = btnUnlock.Get()) b->RemoveListener(m_unlockId);
    if (Button* b = btnAD.Get()) b->RemoveListener(m_adId);
    m_unlockId = m_adId = 0;
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Bind<&SeatView::Fresh>(this));
    Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&SeatView::FreshAnim>(this));
    m_setUp = false;
}

void SeatView::Fresh() {
    if (!m_IsUnlock) {
        if (Text* text = txtMoney.Get()) text->SetText(ToolMgr::Instance().ACNum(Price(), false, 3));
        // Exactly one button is offered: at a price of 50, a balance of 50 shows the diamond
        // button and 49 the ad button.
        const bool affordable = CurrencyMgr::Instance().Diamond() >= Price();
        if (Button* b = btnUnlock.Get()) b->GetGameObject()->SetActive(affordable);
        if (Button* b = btnAD.Get()) b->GetGameObject()->SetActive(!affordable);
    }
    ShowChair(m_IsUnlock);
}

void SeatView::ClearData() {
    ++m_generation;
    if (GameObject* root = go.Get()) {
        Tweens::Kill(root->GetTransform());
        root->SetActive(false);
    }
    if (Transform* c = canvas.Get()) {
        // The shrink has to stop before the size is restored, or it would go on overwriting the
        // scale.
        Tweens::Kill(c);
        c->SetLocalScale(canScale);
    }
    Unlisten();
    ClearCustomer();
    ClearEarn();
}

BuyResult SeatView::OnUnlockClick() {
    // Checked before paying, so a click on a bought seat costs nothing.
    if (m_IsUnlock) return BuyResult::Maxed;
    const BuyResult paid = Purchase::Pay(CurrencyType::Diamond, Price());
    if (paid != BuyResult::Done) {
        if (EconomyHooks::showTip) EconomyHooks::showTip("Not much diamonds");
        return paid;
    }
    OnUnlock();
    return BuyResult::Done;
}

void SeatView::OnADClick() {
    if (m_IsUnlock) return;
    const int generation = m_generation;
    AdManager::ShowRewardAD("FreeSeat", [this, generation] {
        // The reward may come after the seat was cleared or bought with diamonds; in either case
        // it unlocks nothing.
        if (generation == m_generation && !m_IsUnlock) OnUnlock();
    });
}

void SeatView::OnUnlock() {
    SDKBundle::TrackCustomEvent("SeatUnlock", {std::to_string(index)});
    // Set before the tweens start, so a ClearData that cuts them short leaves the seat bought.
    SetIsUnlock(true);
    const float mul = WorldMgr::Instance().GetBoost();
    // At boost 2 each tween lasts 0.25 s, so canvas and chair together take 0.5 s.
    const float t = 0.5f / mul;
    Transform* chair = seat.Get();
    // Fresh may switch the chair on while the canvas still shrinks; at zero scale it stays unseen
    // until its own grow.
    if (chair != nullptr) chair->SetLocalScale(Vector3::Zero());
    const int generation = m_generation;
    // Runs when the canvas has shrunk, or at once without a canvas; without a chair it just hides
    // the canvas.
    const auto grow = [this, generation, t] {
        if (generation != m_generation) return;
        if (Transform* c = seat.Get()) {
            c->GetGameObject()->SetActive(true);
            Tweens::Scale(c, Vector3::One(), t)->OnComplete([this, generation] {
                // The seat can also be cleared during the chair's grow, so the generation is
                // compared again.
                if (generation != m_generation) return;
                if (Transform* c2 = canvas.Get()) c2->GetGameObject()->SetActive(false);
                if (NavMeshObstacle* obstacle = navCol.Get()) obstacle->SetEnabled(true);
            });
        } else if (Transform* c2 = canvas.Get()) {
            c2->GetGameObject()->SetActive(false);
        }
    };
    if (Transform* c = canvas.Get())
        Tweens::Scale(c, Vector3::Zero(), t)->OnComplete(grow);
    else
        grow();
    // From here on nothing waits for the tweens. The flag is already set, so FreshSeat finds this
    // seat bought when it looks for the first locked one.
    Send::SendMsg(SendType::FreshPerIncome);
    GetCustomer();
    MovieMgr::Instance().FreshSeat();
}

void SeatView::Reset() {
    if (Transform* c = canvas.Get()) c->SetLocalScale(canScale);
}
