// HouseAdDisplay: draws the house-ad network's adverts in the game's own windows.
#pragma once

#include "platform/services/IHouseAdDisplay.h"

class HouseAdDisplay final : public IHouseAdDisplay {
public:
    int CreativeCount() const override;
    bool ShowFullScreen(const HouseAd& ad, HouseAdNetwork& network) override;
    bool ShowBanner(const HouseAd& ad, HouseAdNetwork& network) override;
    void HideBanner() override;
};
