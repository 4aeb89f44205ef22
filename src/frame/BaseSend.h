// The generic registry of the message bus: per key, the handlers in subscription order, called at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Singleton.h"

template <typename K, typename V> class BaseSend : public Singleton<V> {
public:
    // A key's list is made on its first subscription and stays (perhaps empty) for the whole run.
    std::unordered_map<K, std::vector<BroadcastCallBack>> broadcastTable;

    // Appends the handler unless an equal one is already subscribed to the key.
    void BaseRegisterMsg(K key, BroadcastCallBack callBack) {
        std::vector<BroadcastCallBack>& list = broadcastTable[key];
        Remember(key, list);
        if (std::find(list.begin(), list.end(), callBack) != list.end()) return;
        list.push_back(callBack);
    }

    // Removes the first equal handler, if any; the key's list itself stays.
    void BaseUnregisterMsg(K key, BroadcastCallBack callBack) {
        auto found = broadcastTable.find(key);
        if (found == broadcastTable.end()) return;
        std::vector<BroadcastCallBack>& list = found->second;
        auto it = std::find(list.begin(), list.end(), callBack);
        if (it != list.end()) list.erase(it);
    }

    // Walks the list by index and reads its length again before every call, so a handler subscribed
    // during delivery is reached in the same delivery, and one that unsubscribes itself makes the list
    // shift down under the index (its follower is skipped this time). Nested sends complete on the spot.
    void BaseSendMsg(K key, std::span<const MsgArg> objs) {
        const std::vector<BroadcastCallBack>* list = ListOf(key);
        if (list == nullptr) return;
        for (std::size_t index = 0; index < list->size(); ++index) {
            // A copy: the handler may grow the list and move its elements while it runs.
            const BroadcastCallBack callBack = (*list)[index];
            callBack(objs);
        }
    }

private:
    // Enumeration keys find their list by value, without hashing: a send costs little more than the
    // calls it makes. A key's list never leaves the table, and the table's nodes never move, so the
    // address stays good for the whole run.
    static constexpr std::size_t kIndexed = 1024;
    std::vector<std::vector<BroadcastCallBack>*> m_byIndex;

    void Remember(K key, std::vector<BroadcastCallBack>& list) {
        if constexpr (std::is_enum_v<K>) {
            const auto i = static_cast<std::size_t>(key);
            if (i >= kIndexed) return;
            if (i >= m_byIndex.size()) m_byIndex.resize(i + 1, nullptr);
            m_byIndex[i] = &list;
        } else {
            (void)key;
            (void)list;
        }
    }

    const std::vector<BroadcastCallBack>* ListOf(K key) const {
        if constexpr (std::is_enum_v<K>) {
            const auto i = static_cast<std::size_t>(key);
            if (i < m_byIndex.size() && m_byIndex[i] != nullptr) return m_byIndex[i];
        }
        auto found = broadcastTable.find(key);
        return found == broadcastTable.end() ? nullptr : &found->second;
    }
};
