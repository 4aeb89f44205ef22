// What the house-ad network needs from whoever draws its adverts: a full-screen advert and a banner strip.
#pragma once

#include "platform/services/HouseAd.h"

class HouseAdNetwork;

// The display answers through the network's Displayed, CountdownDone, Clicked and Closed calls.
class IHouseAdDisplay {
public:
    virtual ~IHouseAdDisplay() = default;
    // The creatives it can draw, numbered from 0; the network takes them in turn.
    virtual int CreativeCount() const = 0;
    // False when it cannot show the advert now: the network reports a display failure.
    virtual bool ShowFullScreen(const HouseAd& ad, HouseAdNetwork& network) = 0;
    virtual bool ShowBanner(const HouseAd& ad, HouseAdNetwork& network) = 0;
    virtual void HideBanner() = 0;
};
