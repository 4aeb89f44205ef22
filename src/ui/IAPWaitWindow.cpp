// IAPWaitWindow: "Waiting...", then the store's answer with an OK, or after five seconds a way out.
#include "ui/IAPWaitWindow.h"

#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "ui/WindowMgr.h"

// Holds the player while a purchase runs and reports the result to one callback. Opening resets
// the state and starts the wait; a store message or the time limit ends it through ShowClose,
// which brings up the button. Only the press of that button runs the callback, with isSuccess as
// it stands then. If the window can't be opened, the callback is dropped.
void IAPWaitWindow::ShowWindow(std::function<void(bool)> callback) {
    IAPWaitWindow* window = WindowMgr::Instance().OpenWindow<IAPWaitWindow>();
    if (window != nullptr) window->successCallBack = std::move(callback);
}

void IAPWaitWindow::InitCtrl() {
    txtDesc = Control<Text>("BG/txtDesc");
    btnClose = Control<Button>("BG/btnClose");
    txtBtn = Control<Text>("BG/btnClose/Text");
}

void IAPWaitWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::PurchaseSuccess,
                      BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchaseSuccess>(this));
    Send::RegisterMsg(SendType::PurchaseFail, BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchaseFail>(this));
    Send::RegisterMsg(SendType::PurchasePending,
                      BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchasePending>(this));
}

void IAPWaitWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    Send::UnregisterMsg(SendType::PurchaseSuccess,
                        BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchaseSuccess>(this));
    Send::UnregisterMsg(SendType::PurchaseFail,
                        BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchaseFail>(this));
    Send::UnregisterMsg(SendType::PurchasePending,
                        BroadcastCallBack::Bind<&IAPWaitWindow::OnPurchasePending>(this));
}

void IAPWaitWindow::OnPreOpen() {
    isSuccess = false;
    if (btnClose != nullptr) btnClose->GetGameObject()->SetActive(false);
    Util::SetText(txtDesc, "Waiting...");
    m_wait = 0.0f;
}

void IAPWaitWindow::OnOpen() {
    BaseWindowWrapper<IAPWaitWindow>::OnOpen();
    // An answer that came between OnPreOpen and here has already set m_wait to -1, and its text
    // must not be overwritten.
    if (m_wait >= 0.0f) Util::SetText(txtDesc, "Waiting...");
}

void IAPWaitWindow::Update() {
    if (m_wait < 0.0f) return;
    m_wait += Time::UnscaledDeltaTime();
    // Giving up only offers the button: the handlers stay registered, so a late success still
    // changes the text, the label and isSuccess.
    if (m_wait >= kGiveUpSeconds) ShowClose("Close");
}

void IAPWaitWindow::ShowClose(std::string_view label) {
    // The negative value stops Update, which would otherwise replace an "OK" with "Close" once
    // five seconds had passed.
    m_wait = -1.0f;
    Util::SetText(txtBtn, label);
    if (btnClose != nullptr) btnClose->GetGameObject()->SetActive(true);
}

void IAPWaitWindow::OnPurchaseSuccess() {
    isSuccess = true;
    Util::SetText(txtDesc, "Purchase Success");
    ShowClose("OK");
}

void IAPWaitWindow::OnPurchaseFail() {
    isSuccess = false;
    Util::SetText(txtDesc, "Purchase Fail");
    ShowClose("OK");
}

void IAPWaitWindow::OnPurchasePending() {
    // isSuccess is left alone, so a purchase that is only pending reaches the callback as false.
    Util::SetText(txtDesc, "Transaction submitted and waiting for processing, the reward will be get a few "
                           "minutes after payment");
    ShowClose("OK");
}

void IAPWaitWindow::OnCloseClick() {
    // The callback is taken out of the member before it runs, so it fires at most once and can't
    // linger into the next purchase.
    std::function<void(bool)> callback = std::move(successCallBack);
    successCallBack = nullptr;
    if (callback) callback(isSuccess);
    CloseWindow();
}
