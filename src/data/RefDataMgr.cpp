// The start-up table load, in the order the managers expect.
#include "data/RefDataMgr.h"

#include "data/RefAction.h"
#include "data/RefFloor.h"
#include "data/RefLanguage.h"
#include "data/RefProduct.h"
#include "data/RefRewardBox.h"
#include "data/RefRewardTime.h"
#include "data/RefSeat.h"
#include "data/RefShop.h"
#include "data/RefSpin.h"
#include "data/RefTipGift.h"
#include "data/RefUnits.h"
#include "data/RefWorld.h"

// Loads the tables one after another into the static row caches that the row types' lookups read.
// The problem list is emptied first, so it does not carry entries over from an earlier call.
void RefDataMgr::InitBasic() {
    problems.clear();
    LoadGeneric(RefShop::cacheMap);
    LoadGeneric(RefFloor::cacheMap);
    LoadGeneric(RefProduct::cacheMap);
    LoadGeneric(RefWorld::cacheMap);
    LoadGeneric(RefSpin::cacheMap);
    LoadGeneric(RefUnits::cacheMap);
    LoadGeneric(RefSeat::cacheMap);
    LoadGeneric(RefAction::cacheMap);
    LoadGeneric(RefTipGift::cacheMap);
    LoadGeneric(RefLanguage::cacheMap);
    LoadGeneric(RefRewardBox::cacheMap);
    LoadGeneric(RefRewardTime::cacheMap);
}

// Names the same twelve caches as InitBasic, so a table added there needs a line here too.
// Pointers obtained earlier from a GetRef must not be used after this call.
void RefDataMgr::ClearAll() {
    RefShop::cacheMap.Clear();
    RefFloor::cacheMap.Clear();
    RefProduct::cacheMap.Clear();
    RefWorld::cacheMap.Clear();
    RefSpin::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefSeat::cacheMap.Clear();
    RefAction::cacheMap.Clear();
    RefTipGift::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    RefRewardBox::cacheMap.Clear();
    RefRewardTime::cacheMap.Clear();
}
