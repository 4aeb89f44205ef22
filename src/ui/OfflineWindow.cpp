// OfflineWindow: the cash earned while away, taken once, doubled by an ad, or tripled for 50 diamonds.
#include "ui/OfflineWindow.h"

#include "frame/AdManager.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void OfflineWindow::OpenWindow(std::int64_t seconds) {
    const double offer = OfflineOffer::RewardFor(seconds);
    if (offer <= 0.0) return;
    OfflineWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<OfflineWindow>(); // logs that the template is missing
        return;
    }
    window->reward = offer;
    if (window->txtCash != nullptr) window->txtCash->SetText(ToolMgr::Instance().ACNum(offer, false, 3));
    WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitCtrl() {
    txtCash = Control<Text>("Root/BG/missionsBg/txtCash");
    btnClose = Control<Button>("Root/BG/btnClose");
    btnAD = Control<Button>("Root/BG/btnAD");
    // The plain collect and diamond actions are optional parts of the layout.
    if (Transform* t = GetTransform()->Find("Root/BG/btnCollect"))
        btnCollect = t->GetGameObject()->GetComponent<Button>();
    if (Transform* t = GetTransform()->Find("Root/BG/btnDiamond"))
        btnDiamond = t->GetGameObject()->GetComponent<Button>();
}

void OfflineWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
    if (btnAD != nullptr) m_ad = btnAD->AddListener([this] { OnADClick(); });
    if (btnCollect != nullptr) m_collect = btnCollect->AddListener([this] { OnCollectClick(); });
    if (btnDiamond != nullptr) m_diamond = btnDiamond->AddListener([this] { OnDiamondClick(); });
}

void OfflineWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnAD != nullptr) btnAD->RemoveListener(m_ad);
    if (btnCollect != nullptr) btnCollect->RemoveListener(m_collect);
    if (btnDiamond != nullptr) btnDiamond->RemoveListener(m_diamond);
}

Vector3 OfflineWindow::From() const {
    return GetTransform()->Position();
}

void OfflineWindow::OnCloseClick() {
    OfflineOffer(reward).Collect(1, From());
    CloseWindow();
}

void OfflineWindow::OnCollectClick() {
    OnCloseClick();
}

void OfflineWindow::OnADClick() {
    // The offer object lives only for this call: the ad's callback pays from a copy of the amount.
    const double amount = reward;
    const Vector3 from = From();
    AdManager::ShowRewardAD("Offline", [this, amount, from] {
        OfflineOffer(amount).Collect(2, from);
        CloseWindow();
    });
}

void OfflineWindow::OnDiamondClick() {
    if (OfflineOffer(reward).OnDiamondClick(From())) CloseWindow();
}
