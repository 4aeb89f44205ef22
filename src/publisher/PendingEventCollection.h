// PendingEventCollection: the stored list of one kind of pending record, its JSON form and its key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KXGames::Bundles::Internal {

// {"Events":[{...}]}, each record's keys in its field order. A record type names its fields through
//   template <typename Self, typename Visit> static bool EachField(Self& record, Visit&& visit)
// (visit(key, field) in stored order, stopping at the first false), gives `kUnversioned`, the version
// of a stored record without one, and `kKind`, the word its load failure names.
template <typename Record> struct PendingEventCollection {
    std::vector<Record> Events;

    // False, with why, for text that is not such a collection (nothing of it is taken then). A field
    // that is present must be of its kind; an absent one keeps its default, as older records lack the
    // fields added since.
    static bool Parse(std::string_view text, PendingEventCollection& out, std::string& error);
    std::string ToJson() const;

    // The records stored under the key: none when it is absent, and none when its text is damaged
    // (logged; the text stays where it is until the next store replaces it, and the game goes on).
    static std::vector<Record> Load(const char* key);
    // The records stored under the key, or the key deleted when there are none; the store flushed.
    static void Store(const char* key, const std::vector<Record>& events);
};

} // namespace KXGames::Bundles::Internal
