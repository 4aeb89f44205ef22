// The main screen's template types.
#include "ui/ScreenComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/ActionItem.h"
#include "ui/ActionWindow.h"
#include "ui/CoinCountProxy.h"
#include "ui/FxCoinProxy.h"
#include "ui/LangBtnView.h"
#include "ui/LanguageWindow.h"
#include "ui/MainWindow.h"
#include "ui/NewSceneWindow.h"
#include "ui/OnlineRewardWindow.h"
#include "ui/OnlineRewarditem.h"
#include "ui/SettingWindow.h"
#include "ui/TopDataWindow.h"

// Registers the main screen's windows and elements with ComponentRegistry, each under a string
// equal to its class name. The strings are written out by hand, so renaming a class does not
// change them; they have to stay in step with the names the templates use. A new component type
// for these templates needs its own line here.
void RegisterScreenComponents() {
    ComponentRegistry::Register<TopDataWindow>("TopDataWindow");
    ComponentRegistry::Register<MainWindow>("MainWindow");
    ComponentRegistry::Register<NewSceneWindow>("NewSceneWindow");
    ComponentRegistry::Register<ActionWindow>("ActionWindow");
    ComponentRegistry::Register<SettingWindow>("SettingWindow");
    ComponentRegistry::Register<LanguageWindow>("LanguageWindow");
    ComponentRegistry::Register<CoinCountProxy>("CoinCountProxy");
    ComponentRegistry::Register<FxCoinProxy>("FxCoinProxy");
    ComponentRegistry::Register<ActionItem>("ActionItem");
    ComponentRegistry::Register<OnlineRewardWindow>("OnlineRewardWindow");
    // OnlineRewardWindow::InitCtrl also adds this component to chest slots that lack it.
    ComponentRegistry::Register<OnlineRewarditem>("OnlineRewarditem");
    ComponentRegistry::Register<LangBtnView>("LangBtnView");
}
