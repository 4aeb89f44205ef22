// RateWindow: asks for a store rating once floor 1 reaches level 15; yes opens the store's review prompt.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    RateWindow() = default;
    RateWindow(const RateWindow& o) : BaseWindowWrapper<RateWindow>(o) {}

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnYesClick();
    void OnNoClick() { CloseWindow(); }

private:
    Button* btnYes = nullptr;
    Button* btnNo = nullptr;
    Button::ListenerId m_yes{};
    Button::ListenerId m_no{};
};
