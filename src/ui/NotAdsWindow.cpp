// NotAdsWindow: the two removal-of-ads offers with the pass's time left; closing pays six seconds of income.
#include "ui/NotAdsWindow.h"

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/NotAdsMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/IAPWaitWindow.h"

namespace {
// Sells the two removal products and shows how long the pass still runs. OnPreOpen finds the
// records by reward type and writes their prices, RefreshLimit sets the pass's controls, and
// Update renews the time left while the window is open. Both buy buttons go through Buy. The close
// button and the RemoveAd broadcast both end in Dismiss, which closes the window and pays the
// cash.
void SetShown(Component* c, bool on) {
    if (c != nullptr) c->GetGameObject()->SetActive(on);
}
} // namespace

void NotAdsWindow::InitCtrl() {
    limitPanel = Control<GameObject>("Root/BG/plane/limitnotads");
    plusPanel = Control<GameObject>("Root/BG/plane/noadsplus");
    btnLimit = Control<Button>("Root/BG/plane/limitnotads/btnBuy");
    txtLimitCost = Control<Text>("Root/BG/plane/limitnotads/btnBuy/txtCount");
    txtLimitTime = Control<Text>("Root/BG/plane/limitnotads/txtTime");
    txtLimitDesc = Control<Text>("Root/BG/plane/limitnotads/txtDesc");
    btnNoadsPlus = Control<Button>("Root/BG/plane/noadsplus/btnBuy");
    txtPlusCost = Control<Text>("Root/BG/plane/noadsplus/btnBuy/txtCount");
    btnClose = Control<Button>("Root/BG/btnClose");
}

void NotAdsWindow::OnPreOpen() {
    // The list is searched only while a record is missing. The pointers are kept between openings,
    // so the records must stay where they are.
    if (limitIAP == nullptr || plusIAP == nullptr) {
        for (const IAPData& data : IAPManager::Instance().GetIAPList()) {
            if (data.rewardType == "NoAdsPlus") plusIAP = &data;
            if (data.rewardType == "NoAdsLimit7") limitIAP = &data;
        }
    }
    if (txtLimitCost != nullptr && limitIAP != nullptr) txtLimitCost->SetText(limitIAP->desc);
    if (txtPlusCost != nullptr && plusIAP != nullptr) txtPlusCost->SetText(plusIAP->desc);
    curTime = 0.0f;
    RefreshLimit();
}

void NotAdsWindow::InitMsg() {
    Send::RegisterMsg(SendType::LimitNotAdMsg, BroadcastCallBack::Bind<&NotAdsWindow::OnLimitNotAdMsg>(this));
    Send::RegisterMsg(SendType::RemoveAd, BroadcastCallBack::Bind<&NotAdsWindow::OnRemoveAd>(this));
    if (btnLimit != nullptr) m_limit = btnLimit->AddListener([this] { OnLimitClick(); });
    if (btnNoadsPlus != nullptr) m_plus = btnNoadsPlus->AddListener([this] { OnPlusClick(); });
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
}

void NotAdsWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LimitNotAdMsg,
                        BroadcastCallBack::Bind<&NotAdsWindow::OnLimitNotAdMsg>(this));
    Send::UnregisterMsg(SendType::RemoveAd, BroadcastCallBack::Bind<&NotAdsWindow::OnRemoveAd>(this));
    if (btnLimit != nullptr) btnLimit->RemoveListener(m_limit);
    if (btnNoadsPlus != nullptr) btnNoadsPlus->RemoveListener(m_plus);
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
}

// The pass's button and description give way while it runs; the time label is decided separately
// in RefreshLimitTime.
void NotAdsWindow::RefreshLimit() {
    const bool running = NotAdsMgr::Instance().limitNotAds();
    SetShown(btnLimit, !running);
    SetShown(txtLimitDesc, !running);
    RefreshLimitTime();
}

void NotAdsWindow::RefreshLimitTime() {
    NotAdsMgr& notAds = NotAdsMgr::Instance();
    const std::int64_t left = notAds.GetLimitTime();
    // A negative time leaves the old text, and the label's visibility is set apart from it by
    // CanSkipAD.
    if (txtLimitTime != nullptr && left >= 0) txtLimitTime->SetText(NotAdsMgr::LimitTimeText(left));
    SetShown(txtLimitTime, notAds.CanSkipAD());
}

void NotAdsWindow::Update() {
    if (!hasOpen || !NotAdsMgr::Instance().CanSkipAD()) return;
    // Unscaled time keeps the countdown going when the game's time scale is zero.
    curTime += Time::UnscaledDeltaTime();
    if (curTime <= refreshTime) return;
    curTime = 0.0f;
    RefreshLimitTime();
}

void NotAdsWindow::Buy(const IAPData* data) {
    if (data == nullptr) return;
    // The callback ignores the result; this window reacts to the broadcasts registered in InitMsg
    // instead. The waiting window opens first so that a quick answer finds it.
    IAPWaitWindow::ShowWindow([](bool) {});
    IAPManager::Instance().Purchase(data->id);
}

void NotAdsWindow::OnLimitClick() {
    Buy(limitIAP);
}

void NotAdsWindow::OnPlusClick() {
    Buy(plusIAP);
}

void NotAdsWindow::OnCloseClick() {
    Dismiss();
}

void NotAdsWindow::OnRemoveAd(std::span<const MsgArg>) {
    // The waiting window says "Purchase Success" first; this one leaves a moment later.
    ToolMgr::Instance().DelayCallBack(
        [] {
            if (NotAdsWindow* w = Instance()) w->Dismiss();
        },
        0.1f);
}

void NotAdsWindow::Dismiss() {
    // A close tapped while the purchase's delayed close is on its way pays once.
    if (!hasOpen) return;
    CloseWindow();
    // Pays income per second times reward: with 50 a second and a reward of 6 that is 300 cash,
    // and without income it is 0.
    CurrencyMgr::Instance().AddCash(WorldMgr::Instance().FactorysPerSecondIncome() * reward);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, GetTransform()->Position(), 10});
}
