// The generic table loader: one table text into one row cache, counting the loads under way.
#pragma once

#include <string>

#include "data/D2TableMgr.h"
#include "data/LocalAssetMgr.h"
#include "data/OrderedMap.h"
#include "frame/Singleton.h"
#include "platform/log/Log.h"

template <typename T> class BaseRefDataMgr : public Singleton<T> {
public:
    // Tables whose load has started and not yet finished; back to 0 after each (synchronous) load.
    static inline int pendings = 0;

    // Loads the table of row type V ("refdata/floor" for RefFloor) into the cache.
    template <typename K, RefRow V> void LoadGeneric(OrderedMap<K, V>& cache) {
        const std::string name = D2TableMgr::TableNameOf(V::typeName);
        ++pendings;
        Log::InfoF("LoadTable:<{0}> start ...", name);
        LocalAssetMgr::Load_RefData(name, [&cache](const TextResource* resource) {
            ParsedTable table = D2TableMgr::LoadTable(resource, 2, 3);
            if (D2TableMgr::LoadByTable(cache, table)) --pendings;
        });
    }

protected:
    BaseRefDataMgr() = default;
};
