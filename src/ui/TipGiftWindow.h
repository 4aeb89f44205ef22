// TipGiftWindow: a fan's cash gift from the tip column, taken as it is or ten times over after an advert.
#pragma once

#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/TipInfoWindow.h"

class Image;
class Text;
class TipGiftInfo;
class TipInfo;

// The free button shows two seconds after the window opens, so the advert's offer is seen first.
// Whichever way the window closes, its tip goes back to the column's group.
class TipGiftWindow : public TipInfoWindow<TipGiftWindow> {
public:
    static constexpr float kOkDelay = 2.0f;

    TipGiftWindow() = default;
    TipGiftWindow(const TipGiftWindow& o) : TipInfoWindow<TipGiftWindow>(o) {}

    // Opens with the gift's amount drawn now; anything but a gift tip is an error and opens nothing.
    static void OpenWindow(TipInfo* tip);

    Image* imgRewardIcon = nullptr;
    Image* imgCountIcon = nullptr;
    Text* txtDesc = nullptr;
    Text* txtRewardCount = nullptr;
    Button* btnAD = nullptr;
    Image* imgAD = nullptr;
    Text* txtAdMul = nullptr;
    Text* txtADReward = nullptr;
    TipGiftInfo* tipGiftInfo = nullptr;
    double reward = 0.0;
    double adMul = 10.0;

    void InitCtrl() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh() override;

    void OnCloseClick() override;
    // The free gift.
    void OnOKClick() override;
    void OnADClick();

private:
    // Pays the gift m times over, once, and closes.
    void Collect(double m);

    Button::ListenerId m_ad = 0;
    TweenRef m_okDelay;
};
