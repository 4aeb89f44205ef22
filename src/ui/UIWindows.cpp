// The window manager's template types.
#include "ui/UIWindows.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/ConsentWindow.h"
#include "ui/FlyRewardWindow.h"
#include "ui/GoldItemWindow.h"
#include "ui/HouseAdBannerWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/IAPWaitWindow.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/NotAdsWindow.h"
#include "ui/ShopWindow.h"
#include "ui/SpinWindow.h"
#include "ui/StoreConfirmWindow.h"
#include "ui/TipGiftWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"

// Ties component names to their C++ classes, so that a template can name a component and have it
// built. WindowMgr builds a window from its template and then looks for a BaseWindow on the
// result, so this has to run before the first of these windows is requested; otherwise the request
// may fail, and WindowMgr remembers a failure. Each string equals its class name and is the
// spelling templates must use, so renaming a class here means checking the templates too.
void RegisterWindowComponents() {
    ComponentRegistry::Register<WindowInfo>("WindowInfo");
    ComponentRegistry::Register<UIRootTwoD>("UIRootTwoD");
    ComponentRegistry::Register<LoadingWindow>("LoadingWindow");
    ComponentRegistry::Register<MsgTipWindow>("MsgTipWindow");
    ComponentRegistry::Register<KXMsgTipWindow>("KXMsgTipWindow");
    ComponentRegistry::Register<HouseAdWindow>("HouseAdWindow");
    ComponentRegistry::Register<HouseAdBannerWindow>("HouseAdBannerWindow");
    ComponentRegistry::Register<StoreConfirmWindow>("StoreConfirmWindow");
    ComponentRegistry::Register<ConsentWindow>("ConsentWindow");
    ComponentRegistry::Register<SpinWindow>("SpinWindow");
    ComponentRegistry::Register<FlyRewardWindow>("FlyRewardWindow");
    ComponentRegistry::Register<ShopWindow>("ShopWindow");
    ComponentRegistry::Register<IAPWaitWindow>("IAPWaitWindow");
    ComponentRegistry::Register<NotAdsWindow>("NotAdsWindow");
    ComponentRegistry::Register<TipGiftWindow>("TipGiftWindow");
    ComponentRegistry::Register<GoldItemWindow>("GoldItemWindow");
}
