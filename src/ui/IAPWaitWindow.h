// IAPWaitWindow: covers the screen while a store purchase is under way, then says how it ended.
#pragma once

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

// It only reports: a purchase is granted by the store's events whether the window is open or not.
class IAPWaitWindow : public BaseWindowWrapper<IAPWaitWindow> {
public:
    static constexpr float kGiveUpSeconds = 5.0f;

    IAPWaitWindow() = default;
    IAPWaitWindow(const IAPWaitWindow& o) : BaseWindowWrapper<IAPWaitWindow>(o) {}

    static void ShowWindow(std::function<void(bool)> callback);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void Update() override;

    void OnPurchaseSuccess();
    void OnPurchaseFail();
    void OnPurchasePending();
    void OnCloseClick();

    bool isSuccess = false;
    std::function<void(bool)> successCallBack;

private:
    void ShowClose(std::string_view label);

    Text* txtDesc = nullptr;
    Button* btnClose = nullptr;
    Text* txtBtn = nullptr;
    Button::ListenerId m_close{};
    // The wait before the player may give up; below 0 when it no longer runs.
    float m_wait = -1.0f;
};
