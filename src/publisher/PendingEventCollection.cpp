// PendingEventCollection: reading and writing the pending lists, for the revenue and the tier records.
#include "publisher/PendingEventCollection.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/PendingLtvEvent.h"
#include "publisher/PendingRevenueEvent.h"

namespace KXGames::Bundles::Internal {

namespace {

using nlohmann::ordered_json;

// Picks the accepted JSON kind at compile time from the field's type. An absent or null key
// succeeds and leaves `out` as the caller set it.
template <typename T> bool Read(const ordered_json& obj, const char* key, T& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
        // A whole number written as 3.0 is refused for an int field, while a double field takes
        // both 3 and 3.0.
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

// The visitor returns true for each field, so EachField never stops early, and ordered_json keeps
// the keys in visiting order.
template <typename Record> std::string Dump(const std::vector<Record>& events) {
    ordered_json list = ordered_json::array();
    for (const Record& r : events) {
        ordered_json e;
        Record::EachField(r, [&e](const char* key, const auto& field) {
            e[key] = field;
            return true;
        });
        list.push_back(std::move(e));
    }
    ordered_json doc;
    doc["Events"] = std::move(list);
    return doc.dump();
}

} // namespace

// Records are gathered in a local collection and moved to `out` only at the end, so a failure at
// the third record leaves `out` untouched.
template <typename Record>
bool PendingEventCollection<Record>::Parse(std::string_view text, PendingEventCollection& out,
                                           std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    PendingEventCollection read;
    auto events = doc.find("Events");
    // A missing or null list is a valid empty collection, so {} parses to no records.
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
            Record r;
            // Set before the fields are read, because a new record starts at the current version.
            // A revenue record stored without one thus stays at 0 and gets upgraded by
            // LoadPendingRevenueEvents instead of passing as version 2.
            r.SchemaVersion = Record::kUnversioned;
            const bool whole = Record::EachField(
                r, [&](const char* key, auto& field) { return Read(e, key, field, error); });
            if (!whole) return false;
            read.Events.push_back(std::move(r));
        }
    }
    out = std::move(read);
    return true;
}

template <typename Record> std::string PendingEventCollection<Record>::ToJson() const {
    return Dump(Events);
}

template <typename Record> std::vector<Record> PendingEventCollection<Record>::Load(const char* key) {
    const std::string text = PrefStore::Current().GetString(key);
    // Empty text means no records and gives no warning.
    if (text.empty()) return {};
    PendingEventCollection read;
    std::string error;
    if (!Parse(text, read, error)) {
        Log::WarningF("Load pending {} events failed: {} holds no record list ({})", Record::kKind, key,
                      error);
        return {};
    }
    return std::move(read.Events);
}

template <typename Record>
void PendingEventCollection<Record>::Store(const char* key, const std::vector<Record>& events) {
    PrefStore& store = PrefStore::Current();
    if (events.empty()) {
        store.DeleteKey(key);
    } else {
        store.SetString(key, Dump(events));
    }
    store.Save();
}

// The member templates are defined in this file, so a new record type needs its own line here or
// its users will not link.
template struct PendingEventCollection<PendingLtvEvent>;
template struct PendingEventCollection<PendingRevenueEvent>;

} // namespace KXGames::Bundles::Internal
