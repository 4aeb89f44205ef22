// SettingWindow: the player's settings: the language (opens the language window), music and vibration.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Text;

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    SettingWindow() = default;
    SettingWindow(const SettingWindow& o) : BaseWindowWrapper<SettingWindow>(o) {}

    Button* btnClose = nullptr;
    Button* btnLanguage = nullptr;
    Text* txtLanguage = nullptr;
    // The two switches, when the layout has them ("Root/BG/Layout/Music/Button" and ".../Vibration/Button").
    Button* btnMusic = nullptr;
    Button* btnVibration = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The language button shows the current language's own name; the switches their state.
    void FreshLanguage();
    void FreshSwitches();

private:
    Button* OptionalButton(const char* path) const;

    Button::ListenerId m_close = 0;
    Button::ListenerId m_language = 0;
    Button::ListenerId m_music = 0;
    Button::ListenerId m_vibration = 0;
};
