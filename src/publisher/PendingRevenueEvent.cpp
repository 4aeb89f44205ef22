// PendingRevenueEvent: the per-service flags of a revenue record and its stored JSON form.
#include "publisher/PendingRevenueEvent.h"

#include <nlohmann/json.hpp>

namespace KXGames::Bundles::Internal {

namespace {

using nlohmann::ordered_json;

// A field that is present must be of its kind; an absent one keeps its default, as the store's older
// records lack the fields added since.
template <typename T> bool Read(const ordered_json& obj, const char* key, T& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
        fits = it->is_number_integer();
    } else if constexpr (std::is_same_v<T, double>) {
        fits = it->is_number();
    } else {
        fits = it->is_string();
    }
    if (!fits) {
        error = std::string("'") + key + "' is not of its kind";
        return false;
    }
    out = it->get<T>();
    return true;
}

} // namespace

bool PendingRevenueEvent::Sent(int platform) const {
    switch (platform) {
    case REVENUE_PLATFORM_PRIMARY:
        return PrimarySent;
    case REVENUE_PLATFORM_ATTRIBUTION:
        return AttributionSent;
    case REVENUE_PLATFORM_SOCIAL:
        return SocialSent;
    case REVENUE_PLATFORM_GAMESTATS:
        return GameStatsSent;
    default:
        return true;
    }
}

void PendingRevenueEvent::SetSent(int platform) {
    switch (platform) {
    case REVENUE_PLATFORM_PRIMARY:
        PrimarySent = true;
        break;
    case REVENUE_PLATFORM_ATTRIBUTION:
        AttributionSent = true;
        break;
    case REVENUE_PLATFORM_SOCIAL:
        SocialSent = true;
        break;
    case REVENUE_PLATFORM_GAMESTATS:
        GameStatsSent = true;
        break;
    default:
        break;
    }
}

bool PendingRevenueEvent::Complete() const {
    for (int p : {REVENUE_PLATFORM_PRIMARY, REVENUE_PLATFORM_ATTRIBUTION, REVENUE_PLATFORM_SOCIAL,
                  REVENUE_PLATFORM_GAMESTATS}) {
        if (Requires(p) && !Sent(p)) return false;
    }
    return true;
}

bool PendingRevenueEventCollection::Parse(std::string_view text, PendingRevenueEventCollection& out,
                                          std::string& error) {
    const ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    PendingRevenueEventCollection read;
    auto events = doc.find("Events");
    if (events != doc.end() && !events->is_null()) {
        if (!events->is_array()) {
            error = "'Events' is not a list";
            return false;
        }
        for (const ordered_json& e : *events) {
            if (!e.is_object()) {
                error = "a record is not an object";
                return false;
            }
            PendingRevenueEvent r;
            r.SchemaVersion = 0; // a record without one was made before versions were kept
            if (!Read(e, "SchemaVersion", r.SchemaVersion, error) ||
                !Read(e, "RequiredPlatforms", r.RequiredPlatforms, error) ||
                !Read(e, "EventName", r.EventName, error) ||
                !Read(e, "TotalRevenue", r.TotalRevenue, error) ||
                !Read(e, "PrimarySent", r.PrimarySent, error) ||
                !Read(e, "AttributionSent", r.AttributionSent, error) ||
                !Read(e, "SocialSent", r.SocialSent, error) ||
                !Read(e, "GameStatsSent", r.GameStatsSent, error) || !Read(e, "EventId", r.EventId, error)) {
                return false;
            }
            read.Events.push_back(std::move(r));
        }
    }
    out = std::move(read);
    return true;
}

std::string PendingRevenueEventCollection::ToJson() const {
    ordered_json list = ordered_json::array();
    for (const PendingRevenueEvent& r : Events) {
        ordered_json e;
        e["SchemaVersion"] = r.SchemaVersion;
        e["RequiredPlatforms"] = r.RequiredPlatforms;
        e["EventName"] = r.EventName;
        e["TotalRevenue"] = r.TotalRevenue;
        e["PrimarySent"] = r.PrimarySent;
        e["AttributionSent"] = r.AttributionSent;
        e["SocialSent"] = r.SocialSent;
        e["GameStatsSent"] = r.GameStatsSent;
        e["EventId"] = r.EventId;
        list.push_back(std::move(e));
    }
    ordered_json doc;
    doc["Events"] = std::move(list);
    return doc.dump();
}

} // namespace KXGames::Bundles::Internal
