// The game's one door to analytics: production, level and custom events, queued until a service is ready.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game-statistics service (custom events by name) and the second attribution service (events with
// optional properties), as the facade sees them. Each answers whether the service took the event.
class IGameStatsClient {
public:
    virtual ~IGameStatsClient() = default;
    virtual bool SendCustomEvent(std::string_view name) = 0;
};

using EventProperties = std::map<std::string, std::string>;

class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    virtual bool SendEvent(std::string_view name, const std::optional<EventProperties>& properties) = 0;
};

// A completed store purchase as the facade hands it to the service layer.
struct PurchaseReport {
    std::string productId;
    std::string transactionId;
    std::string isoCurrencyCode = "USD";
    double localizedPrice = 0.0;
    float defaultPrice = 0.0f;
    std::string itemType;
    std::string cartType;
};

class IPurchaseClient {
public:
    virtual ~IPurchaseClient() = default;
    virtual void TrackPurchase(const PurchaseReport& purchase) = 0;
};

class SDKBundle {
public:
    SDKBundle() = delete;

    static constexpr int MAX_EVENT_ARGS = 4;

    // Custom event "production:{worldID}:{index}".
    static void GameProductionEvent(int worldID, int index);
    // Second-attribution event "level_Total_Count" without properties.
    static void LevelTotalEvent();
    // Custom event: the name followed by ":" + text for each argument that is present.
    static void TrackCustomEvent(std::string_view eventName,
                                 const std::vector<std::optional<std::string>>& args = {});
    // Second-attribution event, with the properties when given.
    static void TrackAttributionCustomEvent(std::string_view eventName,
                                            const std::optional<EventProperties>& properties = std::nullopt);

    // A completed store purchase, reported once per purchase by the purchase layer (the sandbox store
    // sells in US dollars at the default price).
    static void TrackPurchaseEvent(std::string_view productId, float defaultPrice, std::string_view itemType,
                                   std::string_view cartType, std::string_view transactionId = {});
    static int PurchaseEvents() { return s_purchaseEvents; }

    // The services announce themselves when ready (nullptr: gone again); what waited is delivered in
    // arrival order at once. Observed, not owned.
    static void SetGameStatsClient(IGameStatsClient* client);
    static void SetAttributionClient(IAttributionClient* client);
    static void SetPurchaseClient(IPurchaseClient* client);
    // Tries again what a service refused; called every frame by the service layer while anything waits.
    static void Redeliver();

    static std::size_t PendingCustomEvents() { return s_customQueue.size(); }
    static std::size_t PendingAttributionEvents() { return s_attributionQueue.size(); }
    static std::size_t PendingPurchases() { return s_purchaseQueue.size(); }

    // For tests: no clients, empty queues.
    static void ResetForTests();

private:
    struct AttributionEvent {
        std::string name;
        std::optional<EventProperties> properties;
    };

    static void SendCustom(std::string name);
    static void SendAttribution(AttributionEvent event);
    static void FlushCustom();
    static void FlushAttribution();

    static inline int s_purchaseEvents = 0;
    static inline IGameStatsClient* s_gameStats = nullptr;
    static inline IAttributionClient* s_attribution = nullptr;
    static inline IPurchaseClient* s_purchases = nullptr;
    // Unbounded, as the service layer's own cache: the game sends a handful of events a minute.
    static inline std::deque<std::string> s_customQueue;
    static inline std::deque<AttributionEvent> s_attributionQueue;
    static inline std::deque<PurchaseReport> s_purchaseQueue;
};
