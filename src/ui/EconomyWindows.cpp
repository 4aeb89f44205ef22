// The economy's windows: their template type names, and the economy's calls into the windows.
#include "ui/EconomyWindows.h"

#include "economy/EconomyHooks.h"
#include "frame/AdManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/GameClearWindow.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/OfflineWindow.h"
#include "ui/RateWindow.h"
#include "ui/ResetFloorWindow.h"
#include "ui/WindowMgr.h"

void RegisterEconomyWindows() {
    ComponentRegistry::Register<ResetFloorWindow>("ResetFloorWindow");
    ComponentRegistry::Register<RateWindow>("RateWindow");
    ComponentRegistry::Register<OfflineWindow>("OfflineWindow");
    ComponentRegistry::Register<GameClearWindow>("GameClearWindow");
}
