// AdsHandler: the mediation adapter between the publisher's ad service and the house-ad network.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/HouseAdNetwork.h"

// Holds one loaded rewarded advert and one interstitial (and a banner), reloading after each is used
// and retrying a failed load after 2^min(6, failures) seconds. An interstitial may stand in for a
// rewarded advert ("as reward"): it then pays the reward when it closes, provided it was displayed.
class AdsHandler {
public:
    // Reason codes of an interstitial shown as a reward.
    static constexpr int kReasonNotReady = 2;
    static constexpr int kReasonHighEcpm = 3;
    // After an advert closes, the next of its kind is asked for this much later.
    static constexpr float kReloadAfterClose = 0.3f;
    static constexpr int kMaxRetryExponent = 6;

    AdsHandler() = default;
    AdsHandler(const AdsHandler&) = delete;
    AdsHandler& operator=(const AdsHandler&) = delete;

    // Starts the network with its settings and begins loading; `tiering` reports plays and clicks to
    // the ad-behaviour score.
    void Init(const HouseAdSettings& settings, bool tiering);
    bool IsInitSuccess() const { return m_initSuccess; }
    HouseAdNetwork& Network() { return m_network; }

    bool IsRewardADReady() const;
    bool IsInterstitialADReady() const;
    void ShowRewardAD(std::string_view placement);
    void ShowInterstitialAD(std::string_view placement);
    void ShowInterstitialAsReward(int reason, std::string_view placement);
    // The reason of the interstitial now shown as a reward, 0 for none.
    int InterAsRewardReason() const { return m_interAsRewardReason; }

    bool BannerInitialize() const { return m_initSuccess && m_network.IsReady(HouseAdFormat::Banner); }
    bool IsBannerLoad() const { return m_network.IsReady(HouseAdFormat::Banner); }
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    // Revenue of the last loaded advert of each kind, none before the first load.
    std::optional<double> LastRewardedRevenue() const { return m_lastRevenue[0]; }
    std::optional<double> LastInterstitialRevenue() const { return m_lastRevenue[1]; }

    // Failed loads in a row of a kind, and the seconds until its next load is asked for (-1: none waits).
    int Retries(HouseAdFormat format) const { return m_retries[Index(format)]; }
    float NextLoadIn(HouseAdFormat format) const { return m_loadIn[Index(format)]; }
    double PaidRevenue() const { return m_paidRevenue; }

    // Runs the waiting loads and the network's clock.
    void Update(float dt);

    std::function<void()> onInterClose;
    std::function<void()> onInterFailedToShow;
    std::function<void()> onRVClose;
    std::function<void()> onRVRewardUser;
    std::function<void()> onRVFailedToShow;
    std::function<void(const HouseAdImpression&)> onAdRevenuePaid;

private:
    static std::size_t Index(HouseAdFormat format) { return static_cast<std::size_t>(format); }
    void LoadLater(HouseAdFormat format, float seconds);
    void OnLoaded(HouseAdFormat format);
    void OnLoadFailed(HouseAdFormat format, std::string_view error);
    void OnDisplayed(HouseAdFormat format);
    void OnDisplayFailed(HouseAdFormat format, std::string_view error);
    void OnRewardEarned();
    void OnClicked(HouseAdFormat format);
    void OnClosed(HouseAdFormat format);

    HouseAdNetwork m_network;
    bool m_initSuccess = false;
    bool m_tiering = false;
    std::array<int, 3> m_retries = {0, 0, 0};
    std::array<float, 3> m_loadIn = {-1.0f, -1.0f, -1.0f};
    std::array<std::optional<double>, 3> m_lastRevenue;
    int m_interAsRewardReason = 0;
    bool m_interAsRewardDisplayed = false;
    std::string m_placement;
    std::string m_creative;
    double m_paidRevenue = 0.0;
};
