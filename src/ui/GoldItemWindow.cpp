// GoldItemWindow: the box-office report from the tip column: forty seconds of every world's income,
// three times over while the movie-revenue boost runs.
#include "ui/GoldItemWindow.h"

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/TipGiftInfo.h"
#include "frame/AdManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"
#include "ui/TipInfoWindow.h"

namespace {

// Pays out a cash sum worked out when the window opens. OpenWindow accepts only a gift tip, stores
// it with the reward on the shared window instance and then opens it, so OnPreOpen can draw from
// those fields. OnSellClick credits the cash and closes, and OnPreClose hands the tip back through
// a hook. SetKey gives a text's LangProxy the key when it has one and otherwise shows the key
// itself.
void SetKey(Text* text, std::string_view key) {
    if (text == nullptr) return;
    if (auto* lang = text->GetGameObject()->GetComponent<LangProxy>()) {
        lang->SetData(key);
    } else {
        Util::SetText(text, key);
    }
}

} // namespace

void GoldItemWindow::OpenWindow(TipInfo* tip, int factoryID) {
    auto* gift = dynamic_cast<TipGiftInfo*>(tip);
    if (gift == nullptr) {
        Log::Error("tipGiftInfo cant be null");
        return;
    }
    GoldItemWindow* window = Instance();
    // With no instance there is nowhere to store the tip and reward, so the method leaves before
    // touching them.
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<GoldItemWindow>(); // logs that the template is missing
        return;
    }
    window->tipGiftInfo = gift;
    window->factoryID = factoryID;
    // The sum is fixed here without the boost: an income of 250 a second gives 250 * 40 = 10000.
    // Income earned while the window is open doesn't change it.
    window->reward = WorldMgr::Instance().GetALLFactorysPerSecondIncome() * kIncomeSeconds;
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}

void GoldItemWindow::InitCtrl() {
    btnSell = Control<Button>("Root/btnOK");
    txtTitle = Control<Text>("Root/title/txtTitle");
    txtDesc = Control<Text>("Root/txtTip");
    txtCount = Control<Text>("Root/txtCount");
    imgIcon = Control<Image>("Root/iconGold");
    txtMul = Control<Text>("Root/txtCount/txtMul");
}

void GoldItemWindow::InitMsg() {
    if (btnSell != nullptr) m_sell = btnSell->AddListener([this] { OnSellClick(); });
    Send::RegisterMsg(SendType::ADTimeOpen, BroadcastCallBack::Bind<&GoldItemWindow::FreshMul>(this));
}

void GoldItemWindow::ClearMsg() {
    if (btnSell != nullptr) btnSell->RemoveListener(m_sell);
    Send::UnregisterMsg(SendType::ADTimeOpen, BroadcastCallBack::Bind<&GoldItemWindow::FreshMul>(this));
}

void GoldItemWindow::OnPreOpen() {
    SetKey(txtTitle, "BOX OFFICE REVENUE！");
    SetKey(txtDesc, "Amazing! This is the box office revenue of the movie, you can get a lot of cash!");
    if (tipGiftInfo != nullptr && imgIcon != nullptr) Util::SetSprite(imgIcon, tipGiftInfo->GetIcon(), "UI");
    if (txtCount != nullptr) txtCount->SetText(ToolMgr::Instance().ACNum(reward, false, 3));
    FreshMul();
}

void GoldItemWindow::FreshMul() {
    // Runs on opening and again on ADTimeOpen, so a boost that starts while the window is up still
    // shows its label.
    if (txtMul != nullptr) txtMul->GetGameObject()->SetActive(WorldMgr::Instance().MovieRevenue);
}

void GoldItemWindow::OnPreClose() {
    BaseWindow::OnPreClose();
    // Clearing the pointer after the hand-back keeps one tip from being recycled twice.
    if (tipGiftInfo != nullptr && TipInfoWindowHooks::recycleTip) TipInfoWindowHooks::recycleTip(tipGiftInfo);
    tipGiftInfo = nullptr;
}

void GoldItemWindow::OnSellClick() {
    // OnPreClose clears tipGiftInfo, so a tap that arrives after closing pays nothing.
    if (!hasOpen || tipGiftInfo == nullptr) return;
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, GetTransform()->Position(), 10});
    // The multiplier is read at the tap, not at opening: 10000 with a multiplier of 3 pays 30000,
    // though txtCount still reads 10000.
    CurrencyMgr::Instance().AddCash(reward * WorldMgr::Instance().GetMovieRevenue());
    CloseWindow();
    AdManager::ShowInterstitialAD();
}
