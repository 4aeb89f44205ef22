// The game reset after the last world: back to world 1000 with no cash, diamonds and seats kept, counted.
#include "economy/ResetWorldMger.h"

#include <limits>

#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/LocalSave.h"

void ResetWorldMger::Init() {
    m_resetWorldLevel =
        LocalSave::GetIntInRange(RESET_WORLD_LEVEL, 0, 0, std::numeric_limits<int>::max() - 1);
}

void ResetWorldMger::SetResetWorldLevel(int value) {
    m_resetWorldLevel = value;
    LocalSave::SetInt(RESET_WORLD_LEVEL, value);
}

void ResetWorldMger::Reset() {
    // The switch to the loading state below closes this window again with the main state's groups.
    if (EconomyHooks::openWindow) EconomyHooks::openWindow("GameClearWindow");
    SetResetWorldLevel(m_resetWorldLevel + 1);
    CurrencyMgr::Instance().SetGold(0.0);
    WorldMgr::Instance().ResetWorld();
    if (EconomyHooks::theatreReset) EconomyHooks::theatreReset();
    ActionMgr::Instance().Reset();
}
