// AttributionDispatcher: the static way in to the first attribution service for the rest of the layer.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace KXGames::Bundles::Internal {

class AttributionDispatcher {
public:
    AttributionDispatcher() = delete;
    static void Init();
    static bool IsInitialized();
    static bool LogEvent(std::string_view name, const std::map<std::string, std::string>& properties = {},
                         std::string_view eventId = {});
    static void TrackPurchase(std::string_view productId, double price, std::string_view currency,
                              std::string_view transactionId);
};

} // namespace KXGames::Bundles::Internal
