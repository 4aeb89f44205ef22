// Registers the main screen's windows and elements for the templates.
#pragma once

// TopDataWindow, MainWindow, NewSceneWindow, ActionWindow, SettingWindow, LanguageWindow and the
// element components CoinCountProxy, FxCoinProxy, ActionItem, LangBtnView. Start-up calls it once,
// after the interface and window types.
void RegisterScreenComponents();
