// OnlineRewarditem: one chest slot of the online reward window: icon, glow, countdown, progress bar.
#include "ui/OnlineRewarditem.h"

#include "data/RefRewardTime.h"
#include "features/RewardInfo.h"
#include "features/RewardMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FlyRewardWindow.h"

namespace {
// Binds one slot's widgets to a chest and redraws them when the chest reports a change. SetData
// finds the controls, installs the chest's two callbacks and adds the click listeners; from then
// on the callbacks drive FreshIcon and FreshTime until ClearData undoes the binding. A click pays
// nothing itself: it hands the chest to FlyRewardWindow.
void Show(Component* c, bool on) {
    if (c != nullptr) c->GetGameObject()->SetActive(on);
}
} // namespace

void OnlineRewarditem::FindControls() {
    // btnChest doubles as the mark that the lookup has been done, so later SetData calls skip it.
    if (btnChest != nullptr) return;
    GameObject* go = GetGameObject();
    imgFill = Util::GetChildControl<Image>(go, "ScheduleBG/Schedule");
    imgIcon = Util::GetChildControl<Image>(go, "BtnChest");
    btnChest = Util::GetChildControl<Button>(go, "BtnChest");
    btnClaim = Util::GetChildControl<Button>(go, "BtnClaim");
    imgCountBG = Util::GetChildControl<Image>(go, "CountdownBG");
    txtCount = Util::GetChildControl<Text>(go, "CountdownBG/Text");
    imgLight = Util::GetChildControl<Image>(go, "Light");
}

void OnlineRewarditem::SetData(RewardInfo* info) {
    FindControls();
    rewardInfo = info;
    if (info == nullptr) {
        ClearData();
        return;
    }
    info->OnBoxStateChangeEvent = [this] { FreshIcon(); };
    info->OnTimeChangeEvent = [this] { FreshTime(); };
    FreshIcon();
    FreshTime();
    GetGameObject()->SetActive(true);
    // SetData may run again without a ClearData in between; the flag keeps a second pair of
    // listeners from being added, which would handle each click twice.
    if (!m_listening) {
        if (btnChest != nullptr) m_chest = btnChest->AddListener([this] { OnChestClick(); });
        if (btnClaim != nullptr) m_claim = btnClaim->AddListener([this] { OnChestClick(); });
        m_listening = true;
    }
}

void OnlineRewarditem::ClearData() {
    // The callbacks capture this slot, so they must be removed while rewardInfo still points at
    // the chest, before it is set to null below.
    if (rewardInfo != nullptr) {
        rewardInfo->OnBoxStateChangeEvent = nullptr;
        rewardInfo->OnTimeChangeEvent = nullptr;
    }
    if (m_listening) {
        if (btnChest != nullptr) btnChest->RemoveListener(m_chest);
        if (btnClaim != nullptr) btnClaim->RemoveListener(m_claim);
        m_listening = false;
    }
    rewardInfo = nullptr;
    GetGameObject()->SetActive(false);
}

void OnlineRewarditem::FreshIcon() {
    if (rewardInfo == nullptr) return;
    // One state drives the glow, the claim button and whether the chest can be pressed, so the
    // three cannot disagree.
    const bool ready = rewardInfo->state == BoxState::CanClick;
    Util::SetSprite(imgIcon, rewardInfo->GetSpriteName(), "UI");
    Show(imgLight, ready);
    Show(btnClaim, ready);
    if (btnChest != nullptr) btnChest->SetInteractable(ready);
    // A state change can also start or end the countdown, so the time part is redrawn with the
    // icon.
    FreshTime();
}

void OnlineRewarditem::FreshTime() {
    if (rewardInfo == nullptr) return;
    // The countdown shows only while both conditions hold. Its text is the chest's mark minus
    // today's play time: a mark of 300 with 240 played leaves 60. The progress fill is updated
    // either way.
    const bool counting = !rewardInfo->GetReward() && rewardInfo->CountDownCheck();
    Show(imgCountBG, counting);
    if (counting && txtCount != nullptr) {
        const float left = rewardInfo->second - RewardMgr::Instance().PlayTime();
        txtCount->SetText(ToolMgr::Instance().GetTimeDesc(left, true));
    }
    if (imgFill != nullptr) imgFill->SetFillAmount(rewardInfo->GetFillAmount());
}

// Both the chest and the claim button lead here. The click is ignored when the slot has no chest,
// the chest has no reference row, or CanOpen refuses it.
void OnlineRewarditem::OnChestClick() {
    if (rewardInfo == nullptr) return;
    // The reward window shows the content and pays it, for free or doubled after an advert; closing it
    // leaves the chest ready.
    if (rewardInfo->refRewardTime == nullptr || !RewardMgr::CanOpen(*rewardInfo)) return;
    FlyRewardWindow::OpenWindow(rewardInfo->refRewardTime->flyRewardType, rewardInfo);
}
