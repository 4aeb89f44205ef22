// RateWindow: asks for a store rating once floor 1 reaches level 15; yes opens the store's review prompt.
#include "ui/RateWindow.h"

#include "economy/RateMgr.h"

void RateWindow::InitCtrl() {
    btnYes = Control<Button>("Root/bg/btnYes");
    btnNo = Control<Button>("Root/bg/btnNo");
}

void RateWindow::InitMsg() {
    if (btnYes != nullptr) m_yes = btnYes->AddListener([this] { OnYesClick(); });
    if (btnNo != nullptr) m_no = btnNo->AddListener([this] { OnNoClick(); });
}

void RateWindow::ClearMsg() {
    if (btnYes != nullptr) btnYes->RemoveListener(m_yes);
    if (btnNo != nullptr) btnNo->RemoveListener(m_no);
}

void RateWindow::OnYesClick() {
    RateMgr::Instance().ReviewService().RequestReview();
    CloseWindow();
}
