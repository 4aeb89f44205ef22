// NotAdsWindow: the offer of the seven-day pass and the permanent removal of ads, pushed now and then
// behind an advert; closing it pays a few seconds of income.
#pragma once

#include "features/IAPManager.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class GameObject;
class MsgArg;
class Text;

class NotAdsWindow : public BaseWindowWrapper<NotAdsWindow> {
public:
    NotAdsWindow() = default;
    NotAdsWindow(const NotAdsWindow& o) : BaseWindowWrapper<NotAdsWindow>(o) {}

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    // The pass's time left, shown while it runs.
    void RefreshLimitTime();
    // The buy button and the description of the pass while none runs, the time left while one does.
    void RefreshLimit();
    void OnLimitClick();
    void OnPlusClick();
    void OnCloseClick();

    GameObject* limitPanel = nullptr;
    GameObject* plusPanel = nullptr;
    Button* btnLimit = nullptr;
    Text* txtLimitCost = nullptr;
    Text* txtLimitTime = nullptr;
    Text* txtLimitDesc = nullptr;
    Button* btnNoadsPlus = nullptr;
    Text* txtPlusCost = nullptr;
    Button* btnClose = nullptr;
    const IAPData* limitIAP = nullptr;
    const IAPData* plusIAP = nullptr;
    // Seconds of the current world's income paid when the window is dismissed.
    float reward = 6.0f;
    float curTime = 0.0f;
    float refreshTime = 1.0f;

private:
    void OnLimitNotAdMsg(std::span<const MsgArg>) { RefreshLimit(); }
    void OnRemoveAd(std::span<const MsgArg>);
    void Buy(const IAPData* data);
    // Closes the window and pays the dismissal reward, once per opening.
    void Dismiss();

    Button::ListenerId m_limit{};
    Button::ListenerId m_plus{};
    Button::ListenerId m_close{};
};
