// UnlockUI: the world's one world-space unlock button, on the first floor that is not unlocked yet.
#include "presentation/UnlockUI.h"

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/GuideHooks.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/WorldViewHooks.h"

// Shows the unlock price of one floor on a button object and buys that floor when the button is
// clicked. SetData binds a floor view, places and shows the object, draws it through Fresh and
// subscribes to gold and guide messages; from then on a gold change leads back to Fresh, which
// reads the price again. ClearData undoes the binding and may be followed by another SetData, so
// one object can serve floor after floor. The controls are looked up once by path, and later code
// tests them for null before use.
UnlockUI::UnlockUI(GameObject* root) : m_root(root) {
    if (root == nullptr) return;
    btnUnlock = Util::GetChildControl<Button>(root, "BG/btnUnlock");
    imgUnlockNo = Util::GetChildControl<GameObject>(root, "BG/btnUnlock/Not");
    txtUnlockCost = Util::GetChildControl<Text>(root, "BG/btnUnlock/Text");
    animLevel = Util::GetChildControl<GameObject>(root, "BG/LevelUp");
    levelUpBG = Util::GetChildControl<GameObject>(root, "BG/LevelUp/LevelUpBg");
    btnUpgrade = Util::GetChildControl<Button>(root, "BG/LevelUp/LevelUpBg/btnUnlock");
    imgNot = Util::GetChildControl<GameObject>(root, "BG/LevelUp/LevelUpBg/btnUnlock/Not");
    txtCost = Util::GetChildControl<Text>(root, "BG/LevelUp/LevelUpBg/btnUnlock/txtCost");
}

// The click listeners and message handlers hold this pointer, so ClearData must drop them before
// the root goes back to the pool, where it can outlive this wrapper.
UnlockUI::~UnlockUI() {
    ClearData();
    WorldViewHooks::RecoverToPool(m_root.Get());
}

bool UnlockUI::IsShown() const {
    GameObject* r = m_root.Get();
    return r != nullptr && r->ActiveSelf() && floorView != nullptr;
}

void UnlockUI::Register(bool on) {
    // The flag makes repeated calls harmless: SetData may run again without a ClearData between,
    // and the destructor may clear a button that is already cleared.
    if (on == m_registered) return;
    m_registered = on;
    auto gold = BroadcastCallBack::Bind<&UnlockUI::GoldChange>(this);
    auto guide = BroadcastCallBack::Bind<&UnlockUI::OnChangeGuideState>(this);
    if (on) {
        Send::RegisterMsg(SendType::GoldChange, gold);
        Send::RegisterMsg(SendType::OnChangeGuideState, guide);
    } else {
        Send::UnregisterMsg(SendType::GoldChange, gold);
        Send::UnregisterMsg(SendType::OnChangeGuideState, guide);
    }
}

void UnlockUI::SetData(FloorView* view) {
    GameObject* root = m_root.Get();
    // A null view or a lost root returns before anything changes, so an earlier binding stays in
    // force.
    if (root == nullptr || view == nullptr) return;
    floorView = view;
    isOpen = false;
    canUpgrade = false;
    if (Button* b = btnUnlock.Get()) b->GetGameObject()->SetActive(true);
    if (GameObject* panel = levelUpBG.Get()) panel->SetActive(false);
    if (Transform* pos = view->UnlockPos()) root->GetTransform()->SetPosition(pos->Position());
    root->GetTransform()->SetEulerAngles(CameraMgr::Instance().GetUIRot());
    if (Button* b = btnUnlock.Get()) {
        // The old listener goes first, because a second SetData without ClearData would otherwise
        // leave two, and one click would run OnUnlockClick twice.
        b->RemoveListener(m_unlockId);
        m_unlockId = b->AddListener([this] { OnUnlockClick(); });
    }
    if (Button* b = btnUpgrade.Get()) {
        b->RemoveListener(m_upgradeId);
        m_upgradeId = b->AddListener([this] { OnUpgradeClick(); });
    }
    root->SetActive(true);
    // Needs floorView set above, as Fresh returns early without it. The price is in place before
    // the animation starts and before the first message can arrive.
    Fresh();
    ToolMgr::Instance().ActiveAnim(root->GetTransform(), 0.2f);
    Register(true);
}

void UnlockUI::Fresh() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    const double gold = CurrencyMgr::Instance().Gold();
    cost = floor->GetUnlockCost();
    // Exactly enough gold counts as affordable. At a cost of 500, gold 499 shows the badge and
    // disables the button, while 500 hides the badge and enables it.
    if (GameObject* no = imgUnlockNo.Get()) no->SetActive(gold < cost);
    if (Button* b = btnUnlock.Get()) b->SetInteractable(cost <= gold);
    const std::string text = ToolMgr::Instance().ACNum(cost, false, 3);
    if (Text* t = txtUnlockCost.Get()) t->SetText(text);
    if (Text* t = txtCost.Get()) t->SetText(text);
    if (GameObject* no = imgNot.Get()) no->SetActive(gold < cost);
    if (Button* b = btnUpgrade.Get()) b->SetInteractable(cost <= gold);
    // The "canUpgrade" state is drawn by the "Not" badge above.
    canUpgrade = gold >= cost;
}

void UnlockUI::ClearData() {
    if (Button* b = btnUnlock.Get()) b->RemoveListener(m_unlockId);
    if (Button* b = btnUpgrade.Get()) b->RemoveListener(m_upgradeId);
    // Resetting the ids with the listeners keeps a later SetData or ClearData from passing on an
    // id that was already removed.
    m_unlockId = m_upgradeId = 0;
    if (GameObject* r = m_root.Get()) r->SetActive(false);
    Register(false);
    floorView = nullptr;
}

void UnlockUI::OnUnlockClick() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    // Any result other than Done leaves without a message, so a failed purchase changes neither
    // the button nor the guide.
    if (floor->BuyUnlock() != BuyResult::Done) return;
    Send::SendMsg(SendType::FreshPerIncome);
    Send::SendMsg(SendType::FreshUnlockUI);
    if (GuideHooks::GuideCheck(GuideState::WorldCollect))
        GuideHooks::ChangeGuideState(GuideState::WorldCollect);
}

void UnlockUI::GoldChange(std::span<const MsgArg> o) {
    (void)o;
    if (!IsShown()) return;
    // Paying for this floor: the unlock moves the button on to the next floor, which redraws it.
    if (floorView != nullptr && floorView->GetFloorInfo() != nullptr && floorView->GetFloorInfo()->IsBuying())
        return;
    Fresh();
}

void UnlockUI::OnChangeGuideState(std::span<const MsgArg> o) {
    (void)o;
    if (!IsShown()) return;
    if (GuideHooks::GuideCheck(GuideState::FloorUnlock)) {
        if (Button* b = btnUnlock.Get())
            Send::SendMsg(SendType::FreshFingerPos, {b->GetTransform(), unlockFingerScale});
    }
}
