// ShopWindow: the shop page: the removal of ads, the diamond packs and the time warps in one scroll.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/IAPPanel.h"
#include "ui/NotAdsPanel.h"
#include "ui/TimeWarpGroup.h"

enum class ShopPageType { NoAds = 0, IAP = 1, TimeWarp = 2 };

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    ShopWindow() = default;
    ShopWindow(const ShopWindow& o) : BaseWindowWrapper<ShopWindow>(o) {}

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void Update() override;

    void RefreshAll();
    void RefreshNoAds();
    void RefreshLimit();
    // As the top bar's close: back to the film set.
    void OnCloseClick();

    ShopPageType pageType = ShopPageType::NoAds;
    NotAdsPanel* NoAds() { return m_noAds.get(); }
    IAPPanel* IAP() { return m_iap.get(); }
    TimeWarpGroup* TimeWarp() { return m_timeWarp.get(); }

private:
    float PagePosition();

    Button* btnClose = nullptr;
    RectTransform* groupParent = nullptr;
    ScrollRect* scroll = nullptr;
    std::unique_ptr<NotAdsPanel> m_noAds;
    std::unique_ptr<IAPPanel> m_iap;
    std::unique_ptr<TimeWarpGroup> m_timeWarp;
    Button::ListenerId m_close{};
    // The glide to the page asked for: 0.1 s of wait, then 0.5 s of scrolling.
    float m_glideTime = -1.0f;
    float m_glideFrom = 1.0f;
    float m_glideTo = 1.0f;
};
