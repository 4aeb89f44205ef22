// NoAdsView: shows a removal-of-ads product and buys it through the waiting window and the store.
#include "ui/NoAdsView.h"

#include "features/NotAdsMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "ui/IAPWaitWindow.h"

// Ties one offer's labels and buy button to a product record. SetData has to supply the record
// first; until then Refresh and OnBuyClick return at once.
NoAdsView::NoAdsView(GameObject* go) : gameObject(go) {
    txtDesc = Util::GetChildControl<Text>(go, "BG/txtDesc");
    txtCost = Util::GetChildControl<Text>(go, "BG/btnBuy/txtCount");
    btnBuy = Util::GetChildControl<Button>(go, "BG/btnBuy");
    if (btnBuy != nullptr) btnBuy->AddListener([this] { OnBuyClick(); });
}

void NoAdsView::Refresh() {
    if (iapData == nullptr || gameObject == nullptr) return;
    if (txtCost != nullptr) txtCost->SetText(iapData->desc);
    // Only the pass can lose its buy button; the other product keeps it.
    const bool pass = iapData->rewardType == "NoAdsLimit7";
    if (btnBuy != nullptr) btnBuy->GetGameObject()->SetActive(!pass || !NotAdsMgr::Instance().CanSkipAD());
    gameObject->SetActive(true);
}

void NoAdsView::OnBuyClick() {
    if (iapData == nullptr) return;
    // Opened before the purchase starts, so a result that arrives at once finds it there.
    IAPWaitWindow::ShowWindow([](bool) {});
    IAPManager::Instance().Purchase(iapData->id);
}
