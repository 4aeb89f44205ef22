// HouseAdBannerWindow: the house banner, a strip along the bottom of the screen while it is shown.
#pragma once

#include "platform/services/HouseAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/BaseWindowWrapper.h"

class HouseAdNetwork;

class HouseAdBannerWindow : public BaseWindowWrapper<HouseAdBannerWindow> {
public:
    HouseAdBannerWindow() = default;
    HouseAdBannerWindow(const HouseAdBannerWindow& o) : BaseWindowWrapper<HouseAdBannerWindow>(o) {}

    void Play(const HouseAd& ad, HouseAdNetwork& network);
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override { m_network = nullptr; }

private:
    HouseAdNetwork* m_network = nullptr;
    Button* btnBanner = nullptr;
    Image* imgArt = nullptr;
    Button::ListenerId m_click{};
};
