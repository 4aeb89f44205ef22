// Loads the twelve game tables at start-up, before any manager starts.
#pragma once

#include "data/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    RefDataMgr() = default;

    // Loads every table, in a fixed order, into its row type's cacheMap.
    void InitBasic();

    // Empties every row cache. For tests, which load their own tables and must leave none behind.
    static void ClearAll();
};
