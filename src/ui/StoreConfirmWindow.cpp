// StoreConfirmWindow: names what is bought and for how much, in the player's language, and answers the store.
#include "ui/StoreConfirmWindow.h"

#include "data/RefLanguage.h"
#include "features/IAPManager.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/services/SandboxStore.h"
#include "presentation/LangProxy.h"

// Asks the player to confirm a purchase and passes the reply to the store's callback. Ask keeps
// the callback and fills in the text and icon. Answer and OnPreClose both take the callback out of
// m_answer before calling it, so whichever comes first replies and the other finds nothing to
// call.
void StoreConfirmWindow::InitCtrl() {
    txtDesc = Control<Text>("Root/bg/txtDesc");
    imgIcon = Control<Image>("Root/bg/imgIcon");
    btnBuy = Control<Button>("Root/bg/btnBuy");
    btnCancel = Control<Button>("Root/bg/btnCancel");
}

void StoreConfirmWindow::InitMsg() {
    if (btnBuy != nullptr) m_buy = btnBuy->AddListener([this] { OnBuyClick(); });
    if (btnCancel != nullptr) m_cancel = btnCancel->AddListener([this] { OnCancelClick(); });
}

void StoreConfirmWindow::ClearMsg() {
    if (btnBuy != nullptr) btnBuy->RemoveListener(m_buy);
    if (btnCancel != nullptr) btnCancel->RemoveListener(m_cancel);
}

void StoreConfirmWindow::Ask(const StoreProduct& product, std::function<void(bool)> answer) {
    m_answer = std::move(answer);
    m_productId = product.id;
    std::string what = product.label;
    std::string icon = "ads06";
    // A product without IAP data keeps the store's own label and the default icon set above.
    if (const IAPData* data = IAPManager::Instance().GetIAPData(product.id)) {
        icon = data->iconStr;
        if (data->rewardType == "Diamond")
            what = RefLanguage::GetValueParam("{0} diamonds", {ToolMgr::Instance().ACNum(data->rewardNum)});
        else if (data->rewardType == "NoAdsPlus")
            what = RefLanguage::GetValue("No ads forever");
        else
            what = RefLanguage::GetValue("No ads for 7 days");
    }
    Util::SetSprite(imgIcon, icon, "UI");
    // The translated name and the price fill {0} and {1} of the sentence in that order.
    if (txtDesc != nullptr)
        if (auto* lang = Util::AddMissingComponent<LangProxy>(txtDesc->GetGameObject()))
            lang->SetData("Buy {0} for {1}? This build charges no money.", {what, product.priceText});
}

void StoreConfirmWindow::Answer(bool yes) {
    // Taken out before CloseWindow, so that an OnPreClose during closing cannot send false ahead
    // of the player's real reply.
    std::function<void(bool)> answer = std::move(m_answer);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_answer = nullptr;
    CloseWindow();
    // Called last, with m_answer already clear, so the callback may call Ask again without losing
    // its new answer.
    if (answer) answer(yes);
}

// Closing with the question still open counts as a refusal, so the store is not left waiting.
void StoreConfirmWindow::OnPreClose() {
    std::function<void(bool)> answer = std::move(m_answer);
    m_answer = nullptr;
    if (answer) answer(false);
}
