// OfflineWindow: the cash earned while away, taken once, doubled by an ad, or tripled for 50 diamonds.
#pragma once

#include <cstdint>
#include <optional>

#include "economy/OfflineMgr.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Text;

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
public:
    OfflineWindow() = default;
    OfflineWindow(const OfflineWindow& o) : BaseWindowWrapper<OfflineWindow>(o) {}

    // Offers `seconds` of the current world's income; with nothing to offer no window opens.
    static void OpenWindow(std::int64_t seconds);

    double reward = 0.0;
    int diamondCost = OfflineOffer::diamondCost;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    void OnADClick();
    void OnCollectClick();
    void OnDiamondClick();

private:
    Vector3 From() const;

    Text* txtCash = nullptr;
    Button* btnClose = nullptr;
    Button* btnAD = nullptr;
    Button* btnCollect = nullptr;
    Button* btnDiamond = nullptr;
    Button::ListenerId m_close{};
    Button::ListenerId m_ad{};
    Button::ListenerId m_collect{};
    Button::ListenerId m_diamond{};
};
