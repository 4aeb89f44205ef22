// The adverts of our own house-ad network: what one loaded advert is and what its display reports.
#pragma once

#include <cstdint>
#include <string>

enum class HouseAdFormat : std::int32_t { Rewarded = 0, Interstitial = 1, Banner = 2 };

const char* HouseAdFormatName(HouseAdFormat format);

// One loaded advert. The creative is a number the display maps to its own art; the network knows no more.
struct HouseAd {
    HouseAdFormat format = HouseAdFormat::Rewarded;
    std::string unitId;
    std::string placement;
    int creative = 0;
    double revenue = 0.0;
    // Seconds of the countdown: a rewarded advert pays at its end, an interstitial may be closed after it.
    float countdownSeconds = 5.0f;
};

// A paid impression as an ad network reports it.
struct HouseAdImpression {
    std::string adUnit;
    std::string format;
    std::string network;
    std::string placement;
    double revenue = 0.0;
    std::string precision;
};
