// TipGiftWindow: a fan's cash gift from the tip column, taken as it is or ten times over after an advert.
#include "ui/TipGiftWindow.h"

#include <fmt/format.h>

#include "data/RefTipGift.h"
#include "economy/CurrencyMgr.h"
#include "features/TipGiftInfo.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"

namespace {

// Offers a cash gift in two ways, plain or multiplied by adMul once an advert reports back, and
// both end in Collect. The static OpenWindow puts the gift and its amount on the window before
// asking WindowMgr to open it, because the base class's OnPreOpen runs Refresh, which reads them.
// A timer holds back the free button. Closing kills that timer and clears tipGiftInfo, which also
// stops a late advert answer from paying.
void SetKey(Text* text, std::string_view key) {
    if (text == nullptr) return;
    if (auto* lang = text->GetGameObject()->GetComponent<LangProxy>()) {
        lang->SetData(key);
    } else {
        Util::SetText(text, key);
    }
}

} // namespace

void TipGiftWindow::OpenWindow(TipInfo* tip) {
    auto* gift = dynamic_cast<TipGiftInfo*>(tip);
    if (gift == nullptr) {
        Log::Error("tipGiftInfo cant be null");
        return;
    }
    TipGiftWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<TipGiftWindow>(); // logs that the template is missing
        return;
    }
    window->tipGiftInfo = gift;
    // The base class hands this copy of the pointer to recycleTip on closing; left unset, the tip
    // would not go back.
    window->tipInfo = gift;
    // The amount is taken once and kept, so the texts and the payment use the same number.
    window->reward = gift->GetRewardCount();
    WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

void TipGiftWindow::InitCtrl() {
    TipInfoWindow<TipGiftWindow>::InitCtrl();
    imgRewardIcon = Control<Image>("Root/BG/imgRewardIcon");
    imgCountIcon = Control<Image>("Root/BG/txtCount/Iamge");
    txtDesc = Control<Text>("Root/BG/txtDesc");
    txtRewardCount = Control<Text>("Root/BG/txtCount");
    btnAD = Control<Button>("Root/BG/btnAD");
    imgAD = Control<Image>("Root/BG/btnAD/layout/icon");
    txtAdMul = Control<Text>("Root/BG/btnAD/layout/txtMul");
    txtADReward = Control<Text>("Root/BG/btnAD/txtCount");
    if (txtAdMul != nullptr) txtAdMul->SetText(fmt::format("x{}", adMul));
    // btnOK is found by the base InitCtrl, which therefore has to run first.
    if (btnOK != nullptr) btnOK->GetGameObject()->SetActive(false);
}

void TipGiftWindow::InitMsg() {
    TipInfoWindow<TipGiftWindow>::InitMsg();
    if (btnAD != nullptr) m_ad = btnAD->AddListener([this] { OnADClick(); });
}

void TipGiftWindow::ClearMsg() {
    TipInfoWindow<TipGiftWindow>::ClearMsg();
    if (btnAD != nullptr) btnAD->RemoveListener(m_ad);
}

void TipGiftWindow::Refresh() {
    SetKey(txtTitle, "RANDOM GIFT");
    if (tipGiftInfo != nullptr && imgIcon != nullptr) Util::SetSprite(imgIcon, tipGiftInfo->GetIcon(), "UI");
    if (tipGiftInfo != nullptr && tipGiftInfo->refTipGift != nullptr)
        SetKey(txtDesc, tipGiftInfo->refTipGift->Desc);
    ToolMgr& tools = ToolMgr::Instance();
    if (txtRewardCount != nullptr) txtRewardCount->SetText(tools.ACNum(reward, false, 3));
    // A reward of 2500 with adMul at 10 shows 25000 before formatting, the same product that
    // Collect(adMul) pays.
    if (txtADReward != nullptr) txtADReward->SetText(tools.ACNum(reward * adMul, false, 3));
    // The free button waits; a window opened again starts its wait over. Windows keep their own time,
    // so a paused game still shows it.
    m_okDelay.Kill();
    if (btnOK != nullptr) btnOK->GetGameObject()->SetActive(false);
    m_okDelay = Tweens::DelayedCall(kOkDelay, [this] {
        if (hasOpen && btnOK != nullptr) btnOK->GetGameObject()->SetActive(true);
    });
    m_okDelay.SetUpdate(TweenTime::Unscaled);
}

// tipGiftInfo is cleared before the base class gives the tip back, so this window no longer refers
// to a tip that may be handed out again.
void TipGiftWindow::OnPreClose() {
    m_okDelay.Kill();
    tipGiftInfo = nullptr;
    TipInfoWindow<TipGiftWindow>::OnPreClose();
}

// Closing this way pays nothing; the tip is still recycled through OnPreClose.
void TipGiftWindow::OnCloseClick() {
    CloseWindow();
}

void TipGiftWindow::OnOKClick() {
    Collect(1.0);
}

void TipGiftWindow::OnADClick() {
    // The advert answers later: only a window still showing this gift pays, and only once.
    TipGiftInfo* shown = tipGiftInfo;
    // The captured gift pointer is only compared, never read through, when the answer comes.
    AdManager::ShowRewardAD("TipGift", [this, shown] {
        if (hasOpen && shown != nullptr && tipGiftInfo == shown) Collect(adMul);
    });
}

// CloseWindow leads to OnPreClose, which clears tipGiftInfo, so a second call stops at the guard
// and cannot pay again.
void TipGiftWindow::Collect(double m) {
    if (!hasOpen || tipGiftInfo == nullptr) return;
    // The order is currency, start position, number of coins, as TopDataWindow::OnShowFlyCoin
    // reads them. The position is taken while the window is still open.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, GetTransform()->Position(), 10});
    CurrencyMgr::Instance().AddCash(reward * m);
    CloseWindow();
}
