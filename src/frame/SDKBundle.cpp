// The game's one door to analytics: production, level and custom events, queued until a service is ready.
#include "frame/SDKBundle.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

// Builds analytics events and hands them to whichever client is attached, keeping them in a queue
// per service when it is absent. Custom and attribution events also stay queued when their client
// refuses them, and go out again when a client is set or Redeliver runs. A new event is sent
// directly only if its queue is empty, which keeps the order of arrival. All state is static and
// used without locking.
void SDKBundle::GameProductionEvent(int worldID, int index) {
    SendCustom(fmt::format("production:{}:{}", worldID, index));
}

void SDKBundle::LevelTotalEvent() {
    SendAttribution({"level_Total_Count", std::nullopt});
}

// Absent arguments are skipped without leaving an empty field: "shop" with "gem", nothing and "3"
// becomes "shop:gem:3".
void SDKBundle::TrackCustomEvent(std::string_view eventName,
                                 const std::vector<std::optional<std::string>>& args) {
    if (args.size() > MAX_EVENT_ARGS) {
        Log::ErrorF("More than  {} events count, please use other methods!", MAX_EVENT_ARGS);
    }
    std::string name(eventName);
    for (const std::optional<std::string>& arg : args) {
        if (!arg) continue;
        name += ':';
        name += *arg;
    }
    SendCustom(std::move(name));
}

void SDKBundle::TrackAttributionCustomEvent(std::string_view eventName,
                                            const std::optional<EventProperties>& properties) {
    SendAttribution({std::string(eventName), properties});
}

void SDKBundle::SendCustom(std::string name) {
    // Keep arrival order: while anything waits, a new event queues behind it.
    if (s_gameStats != nullptr && s_customQueue.empty() && s_gameStats->SendCustomEvent(name)) return;
    // The name is moved only here, after a direct send was ruled out or refused, so the text is
    // still whole.
    s_customQueue.push_back(std::move(name));
}

void SDKBundle::SendAttribution(AttributionEvent event) {
    if (s_attribution != nullptr && s_attributionQueue.empty() &&
        s_attribution->SendEvent(event.name, event.properties)) {
        return;
    }
    s_attributionQueue.push_back(std::move(event));
}

// An event leaves the queue only after the client takes it. The first refusal ends the pass, so
// later events cannot overtake it.
void SDKBundle::FlushCustom() {
    while (s_gameStats != nullptr && !s_customQueue.empty()) {
        if (!s_gameStats->SendCustomEvent(s_customQueue.front())) return; // retried at the next delivery
        s_customQueue.pop_front();
    }
}

void SDKBundle::FlushAttribution() {
    while (s_attribution != nullptr && !s_attributionQueue.empty()) {
        // A reference into the queue, so the event must not be popped until SendEvent has
        // returned.
        const AttributionEvent& event = s_attributionQueue.front();
        if (!s_attribution->SendEvent(event.name, event.properties)) return;
        s_attributionQueue.pop_front();
    }
}

// Passing null detaches the client; the flush then does nothing and waiting events stay for the
// next one.
void SDKBundle::SetGameStatsClient(IGameStatsClient* client) {
    s_gameStats = client;
    FlushCustom();
}

void SDKBundle::SetAttributionClient(IAttributionClient* client) {
    s_attribution = client;
    FlushAttribution();
}

void SDKBundle::TrackPurchaseEvent(std::string_view productId, float defaultPrice, std::string_view itemType,
                                   std::string_view cartType, std::string_view transactionId) {
    // Counts the purchase when it is reported, even if it then has to wait in the queue.
    ++s_purchaseEvents;
    Log::InfoF("Purchase: {} {:.2f} {} {}", productId, defaultPrice, itemType, cartType);
    PurchaseReport report{
        std::string(productId), std::string(transactionId), "USD", defaultPrice, defaultPrice,
        std::string(itemType),  std::string(cartType)};
    if (s_purchases != nullptr && s_purchaseQueue.empty()) {
        s_purchases->TrackPurchase(report);
        return;
    }
    s_purchaseQueue.push_back(std::move(report));
}

// TrackPurchase gives no answer, so each report counts as delivered once handed over. It is taken
// off the queue before the call, unlike the event queues.
void SDKBundle::SetPurchaseClient(IPurchaseClient* client) {
    s_purchases = client;
    while (s_purchases != nullptr && !s_purchaseQueue.empty()) {
        PurchaseReport report = std::move(s_purchaseQueue.front());
        s_purchaseQueue.pop_front();
        s_purchases->TrackPurchase(report);
    }
}

// Purchases are left out because they wait only for a client, and SetPurchaseClient drains them.
void SDKBundle::Redeliver() {
    FlushCustom();
    FlushAttribution();
}

void SDKBundle::ResetForTests() {
    s_purchaseEvents = 0;
    s_gameStats = nullptr;
    s_attribution = nullptr;
    s_purchases = nullptr;
    s_customQueue.clear();
    s_attributionQueue.clear();
    s_purchaseQueue.clear();
}
