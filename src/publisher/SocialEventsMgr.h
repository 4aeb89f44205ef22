// SocialEventsMgr: the social network's app-events service: at most 200 early events and purchases of
// each kind kept until its client is initialised, and the ad-revenue purchase threshold by country.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "publisher/AnalyticsManager.h"

namespace KXGames::Bundles::Internal {

struct StoredPurchaseEvent {
    float Amount = 0.0f;
    std::string Currency;
    std::optional<AnalyticsParams> Parameters;
    std::string EventId;
};

class SocialEventsMgr : public Singleton<SocialEventsMgr> {
public:
    static constexpr std::size_t kMaxStored = 200;
    // Our own: the ad revenue summed towards the next purchase report.
    static constexpr const char* kPurchaseSumKey = "KX_SOCIAL_AD_PURCHASE_SUM";

    // Initialisation requested: the revenue subscription and an attempt to start the client.
    void Init();
    // The app is shown again: a requested start that has not finished is tried again.
    void OnApplicationResume();
    // The client reports that it is initialised (on the main thread).
    void OnClientInitialised();
    void OnClientFailed(std::string_view status);
    bool IsReady() const { return m_ready; }

    // False: not sent (refused, or its early list is full).
    bool LogEvent(std::string_view name);
    bool LogEvent(std::string_view name, std::string_view param, AnalyticsValue value);
    bool LogEvent(std::string_view name, const AnalyticsParams& parameters);
    bool LogPurchase(float amount, std::string_view currency, std::optional<AnalyticsParams> parameters = {},
                     std::string_view eventId = {});

    void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);
    // The purchase threshold for the mediation service's country code.
    static double PurchaseThreshold(std::string_view country);
    // The country code the ad mediation service reports (none here: the house network has no country).
    std::string country;

    std::size_t StoredEvents() const { return m_plain.size() + m_withParams.size(); }
    std::size_t StoredPurchases() const { return m_purchases.size(); }

private:
    friend class Singleton<SocialEventsMgr>;
    SocialEventsMgr() = default;

    struct ParamEvent {
        std::string name;
        AnalyticsParams parameters;
    };

    void TryInit();
    bool SendPurchase(const StoredPurchaseEvent& purchase);

    bool m_requested = false;
    bool m_attempting = false;
    bool m_ready = false;
    std::deque<std::string> m_plain;
    std::deque<ParamEvent> m_withParams;
    std::deque<StoredPurchaseEvent> m_purchases;
};

} // namespace KXGames::Bundles::Internal
