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
        LocalAssetMgr::Load_RefData(name, [&cache, &name](const TextResource* resource) {
            if (LoadShipped(name, resource, cache)) --pendings;
        });
    }

    // Parses and loads one of the game's own tables, and checks it is fit to play on: a table that
    // is missing or has no rows, a column a row reads that the field line lacks, a row with fewer
    // cells than columns, or a number cell that is no finite number is each one problem in
    // `problems` (and one error in the log) naming the file, the line and the column.
    template <typename K, RefRow V>
    static bool LoadShipped(std::string_view name, const TextResource* resource, OrderedMap<K, V>& cache) {
        RefBase::ShippedCheck check;
        check.file = "refdata/" + std::string(name) + ".txt";
        RefBase::shipped = &check;
        ParsedTable table = D2TableMgr::LoadTable(resource, 2, 3);
        const bool loaded = D2TableMgr::LoadByTable(cache, table);
        RefBase::shipped = nullptr;
        if (resource == nullptr) {
            check.problems.push_back(check.file + ": the table is missing");
        } else if (cache.empty()) {
            check.problems.push_back(check.file + ": the table has no rows");
        }
        const auto fields = table.Fields();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::size_t cells = table.CellCount(i);
            if (cells >= fields.size()) continue;
            check.problems.push_back(
                fmt::format("{} line {}: {} cells for {} columns; column {} and after are empty", check.file,
                            table.LineNumber(i), cells, fields.size(), fields[cells]));
        }
        for (std::string& problem : check.problems) {
            Log::Error(problem);
            problems.push_back(std::move(problem));
        }
        return loaded;
    }

    // What the last loads found wrong with the game's own tables; the game does not start on them.
    static inline std::vector<std::string> problems;

protected:
    BaseRefDataMgr() = default;
};
