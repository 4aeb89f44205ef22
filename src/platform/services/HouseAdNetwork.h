// HouseAdNetwork: our own ad network: loads adverts after a delay with a fill rate, and has them shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/services/HouseAd.h"

class IHouseAdDisplay;

struct HouseAdSettings {
    // Seconds from a load request to its answer.
    float loadDelaySeconds = 1.0f;
    // Share of load requests that get an advert, 0 to 1, per format (rewarded, interstitial, banner).
    std::array<float, 3> fillRate = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> countdownSeconds = {5.0f, 5.0f, 0.0f};
    // US dollars paid per impression.
    std::array<double, 3> revenue = {0.0, 0.0, 0.0};
    std::array<std::string, 3> unitId = {"house-rewarded", "house-interstitial", "house-banner"};
    std::uint32_t seed = 1;
};

// One advert of each format can be loaded at a time. A full-screen advert goes through the display:
// Displayed (a paid impression), CountdownDone (a rewarded advert's reward), Clicked, Closed. Every event
// is raised on the caller's stack, on the main thread; loads are answered in Tick.
class HouseAdNetwork {
public:
    static constexpr const char* kNetworkName = "HouseAds";

    HouseAdNetwork() = default;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(const HouseAdSettings& settings);
    bool IsInitialized() const { return m_initialized; }
    const HouseAdSettings& Settings() const { return m_settings; }
    // The drawer of the adverts (observed, not owned); without one nothing can be displayed.
    void SetDisplay(IHouseAdDisplay* display) { m_display = display; }

    // Asks for an advert of the format; answered by onLoaded or onLoadFailed once the delay is over.
    // A load already running or an advert already held is left as it is.
    void Load(HouseAdFormat format);
    bool IsLoading(HouseAdFormat format) const { return Slot(format).loading; }
    // An advert of the format is held (a banner also while it is shown or hidden).
    bool IsReady(HouseAdFormat format) const;
    // The revenue of the advert held, or none.
    std::optional<double> LoadedRevenue(HouseAdFormat format) const;
    // Shows the held advert of a full-screen format; it is used up. Nothing held, another advert on
    // screen or no display: onDisplayFailed.
    void Show(HouseAdFormat format, std::string_view placement);
    bool IsShowing() const { return m_showing.has_value(); }
    void ShowBanner(std::string_view placement);
    void HideBanner();
    // Hides the banner and lets its advert go; the next banner needs a new load.
    void DestroyBanner();
    bool IsBannerShown() const { return m_bannerShown; }

    // Answers the loads whose delay is over.
    void Tick(float dt);

    // The display's reports about the advert on screen.
    void Displayed();
    void CountdownDone();
    void Clicked();
    void Closed();

    std::function<void(HouseAdFormat)> onLoaded;
    std::function<void(HouseAdFormat, std::string_view error)> onLoadFailed;
    std::function<void(HouseAdFormat)> onDisplayed;
    std::function<void(HouseAdFormat, std::string_view error)> onDisplayFailed;
    std::function<void(HouseAdFormat)> onRewardEarned;
    std::function<void(HouseAdFormat)> onClicked;
    std::function<void(HouseAdFormat)> onClosed;
    std::function<void(const HouseAdImpression&)> onRevenuePaid;

private:
    struct FormatSlot {
        bool loading = false;
        float loadLeft = 0.0f;
        std::optional<HouseAd> ad;
    };
    FormatSlot& Slot(HouseAdFormat format) { return m_slots[static_cast<std::size_t>(format)]; }
    const FormatSlot& Slot(HouseAdFormat format) const { return m_slots[static_cast<std::size_t>(format)]; }
    void Answer(HouseAdFormat format);
    void PayImpression(const HouseAd& ad);

    HouseAdSettings m_settings;
    bool m_initialized = false;
    IHouseAdDisplay* m_display = nullptr;
    std::array<FormatSlot, 3> m_slots;
    std::optional<HouseAd> m_showing;
    bool m_showingDisplayed = false;
    bool m_showingPaid = false;
    std::optional<HouseAd> m_banner;
    bool m_bannerShown = false;
    int m_nextCreative = 0;
    std::mt19937 m_random{1};
};
