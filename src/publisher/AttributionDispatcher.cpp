// AttributionDispatcher: forwards to AttributionMgr.
#include "publisher/AttributionDispatcher.h"

#include "publisher/AttributionMgr.h"

namespace KXGames::Bundles::Internal {

// Passes its calls straight on to the AttributionMgr singleton and keeps no state of its own, so
// the rules on readiness and limits are all applied there.
void AttributionDispatcher::Init() {
    AttributionMgr::Instance().Init();
}

// Asks HasInstance first, so a check made before the manager exists answers false without going
// through Instance().
bool AttributionDispatcher::IsInitialized() {
    return AttributionMgr::HasInstance() && AttributionMgr::Instance().isInitialized;
}

bool AttributionDispatcher::LogEvent(std::string_view name,
                                     const std::map<std::string, std::string>& properties,
                                     std::string_view eventId) {
    return AttributionMgr::Instance().LogEvent(name, properties, eventId);
}

void AttributionDispatcher::TrackPurchase(std::string_view productId, double price, std::string_view currency,
                                          std::string_view transactionId) {
    AttributionMgr::Instance().TrackPurchase(productId, price, currency, transactionId);
}

} // namespace KXGames::Bundles::Internal
