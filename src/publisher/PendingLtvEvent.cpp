// PendingLtvEvent: the per-service flags of a lifetime-value record and its stored JSON form.
#include "publisher/PendingLtvEvent.h"

#include <nlohmann/json.hpp>

namespace KXGames::Bundles::Internal {

namespace {

using nlohmann::ordered_json;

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

bool PendingLtvEvent::Sent(int platform) const {
    switch (platform) {
    case PLATFORM_SOCIAL:
        return SocialSent;
    case PLATFORM_ATTRIBUTION:
        return AttributionSent;
    case PLATFORM_GAMESTATS:
        return GameStatsSent;
    default:
        return true;
    }
}

void PendingLtvEvent::SetSent(int platform) {
    switch (platform) {
    case PLATFORM_SOCIAL:
        SocialSent = true;
        break;
    case PLATFORM_ATTRIBUTION:
        AttributionSent = true;
        break;
    case PLATFORM_GAMESTATS:
        GameStatsSent = true;
        break;
    default:
        break;
    }
}

bool PendingLtvEvent::Complete() const {
    for (int p : {PLATFORM_SOCIAL, PLATFORM_ATTRIBUTION, PLATFORM_GAMESTATS}) {
        if (Requires(p) && !Sent(p)) return false;
    }
    return true;
}

bool PendingLtvEventCollection::Parse(std::string_view text, PendingLtvEventCollection& out,
                                      std::string& error) {
    const ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    PendingLtvEventCollection read;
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
            PendingLtvEvent r;
            if (!Read(e, "SchemaVersion", r.SchemaVersion, error) ||
                !Read(e, "RequiredPlatforms", r.RequiredPlatforms, error) ||
                !Read(e, "EventName", r.EventName, error) || !Read(e, "TotalLtv", r.TotalLtv, error) ||
                !Read(e, "SocialSent", r.SocialSent, error) ||
                !Read(e, "AttributionSent", r.AttributionSent, error) ||
                !Read(e, "GameStatsSent", r.GameStatsSent, error) || !Read(e, "EventId", r.EventId, error)) {
                return false;
            }
            if (r.EventId.empty()) r.EventId = "ltv-" + r.EventName;
            read.Events.push_back(std::move(r));
        }
    }
    out = std::move(read);
    return true;
}

std::string PendingLtvEventCollection::ToJson() const {
    ordered_json list = ordered_json::array();
    for (const PendingLtvEvent& r : Events) {
        ordered_json e;
        e["SchemaVersion"] = r.SchemaVersion;
        e["RequiredPlatforms"] = r.RequiredPlatforms;
        e["EventName"] = r.EventName;
        e["TotalLtv"] = r.TotalLtv;
        e["SocialSent"] = r.SocialSent;
        e["AttributionSent"] = r.AttributionSent;
        e["GameStatsSent"] = r.GameStatsSent;
        e["EventId"] = r.EventId;
        list.push_back(std::move(e));
    }
    ordered_json doc;
    doc["Events"] = std::move(list);
    return doc.dump();
}

} // namespace KXGames::Bundles::Internal
