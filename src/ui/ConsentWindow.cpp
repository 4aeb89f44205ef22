// ConsentWindow: asks once and hands the player's answer to the consent-form service.
#include "ui/ConsentWindow.h"

#include "platform/services/ConsentFormService.h"

// Holds the question open until a button is clicked. Ask stores the service, a click leads to
// Answer, and CloseWindow passes a request on only while Answer has m_answering set.
void ConsentWindow::InitCtrl() {
    btnAllow = Control<Button>("Root/bg/btnAllow");
    btnDeny = Control<Button>("Root/bg/btnDeny");
}

void ConsentWindow::InitMsg() {
    if (btnAllow != nullptr) m_allow = btnAllow->AddListener([this] { OnAllowClick(); });
    if (btnDeny != nullptr) m_deny = btnDeny->AddListener([this] { OnDenyClick(); });
}

void ConsentWindow::ClearMsg() {
    if (btnAllow != nullptr) btnAllow->RemoveListener(m_allow);
    if (btnDeny != nullptr) btnDeny->RemoveListener(m_deny);
}

void ConsentWindow::Ask(ConsentFormService& service) {
    m_service = &service;
}

void ConsentWindow::CloseWindow() {
    if (!m_answering) return;
    BaseWindow::CloseWindow();
}

void ConsentWindow::Answer(bool allowed) {
    ConsentFormService* service = m_service;
    // Cleared before closing, so Asking() is already false during the close and a repeated Answer
    // reports nothing. The local copy gets the answer last.
    m_service = nullptr;
    m_answering = true;
    CloseWindow();
    m_answering = false;
    if (service != nullptr) service->Answer(allowed);
}
