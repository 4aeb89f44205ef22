// The JSON wrappers for lists and maps saved as text: {"target":[...]} and {"keys":[...],"values":[...]}.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

template <typename... Ts> struct Serialization;

// A list saved as the object {"target":[...]}.
template <typename T> struct Serialization<T> {
    std::vector<T> target;

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        j = nlohmann::json{{"target", s.target}};
    }
    // A missing or null "target" reads as an empty list, as a record with that field left out does.
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        s.target.clear();
        if (const auto it = j.find("target"); it != j.end() && !it->is_null()) it->get_to(s.target);
    }
};

// A map saved as two parallel lists, {"keys":[...],"values":[...]}, filled from the map in its
// order before writing. A map cannot be written as a JSON field of its own, so `target` is not in
// the text; reading rebuilds it from the pairs at equal positions, as many as the shorter list
// holds. A key that comes twice keeps its last value.
template <typename K, typename V> struct Serialization<K, V> {
    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> target;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        target.clear();
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i)
            target.insert_or_assign(keys[i], values[i]);
    }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        Serialization copy;
        copy.target = s.target;
        copy.OnBeforeSerialize();
        j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
    }
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        s.keys.clear();
        s.values.clear();
        if (const auto it = j.find("keys"); it != j.end() && !it->is_null()) it->get_to(s.keys);
        if (const auto it = j.find("values"); it != j.end() && !it->is_null()) it->get_to(s.values);
        s.OnAfterDeserialize();
    }
};
