// The generic registry of the message bus: per key, the handlers in subscription order, called at once.
#pragma once

#include <algorithm>
#include <span>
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

    // Walks the list by index and looks it up again before every call, so a handler subscribed during
    // delivery is reached in the same delivery, and one that unsubscribes itself makes the list shift
    // down under the index (its follower is skipped this time). Nested sends complete on the spot.
    void BaseSendMsg(K key, std::span<const MsgArg> objs) {
        for (std::size_t index = 0;; ++index) {
            auto found = broadcastTable.find(key);
            if (found == broadcastTable.end() || index >= found->second.size()) return;
            // A copy: the handler may grow the list and move its elements while it runs.
            const BroadcastCallBack callBack = found->second[index];
            callBack(objs);
        }
    }
};
