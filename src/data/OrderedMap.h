// A map that walks its entries in the order their keys were first added: the row caches use it so that
// every consumer sees the rows in file order.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ordered_map_detail {

template <typename K> struct KeyHash : std::hash<K> {};

// Text keys are looked up by string_view without building a std::string.
template <> struct KeyHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename K> struct KeyEqual : std::equal_to<K> {};
template <> struct KeyEqual<std::string> : std::equal_to<> {};

} // namespace ordered_map_detail

// Setting a key that is already held replaces its value in place: the entry keeps the position of the
// first row that used the key, as a keyed assignment into a dictionary does. Nothing is ever removed
// one by one (the caches are filled once), only all at once by Clear().
template <typename K, typename V> class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Adds the key at the end, or replaces the value stored for it. Returns the stored value.
    V& Set(const K& key, V value) {
        auto found = m_index.find(key);
        if (found != m_index.end()) {
            V& slot = m_entries[found->second].second;
            slot = std::move(value);
            return slot;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return m_entries.back().second;
    }

    // The value stored for the key, or nullptr.
    template <typename Q> const V* Find(const Q& key) const {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }

    template <typename Q> bool Contains(const Q& key) const { return m_index.find(key) != m_index.end(); }

    // The entry at a position in adding order.
    const value_type& At(std::size_t position) const {
        assert(position < m_entries.size());
        return m_entries[position];
    }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<K, std::size_t, ordered_map_detail::KeyHash<K>, ordered_map_detail::KeyEqual<K>>
        m_index;
};
