// The settings window.
#include "ui/SettingWindow.h"

#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"
#include "ui/SettingsMgr.h"
#include "ui/WindowMgr.h"

namespace {

// A switch shows "On" or "Off" on its child "Text" and sits on the green or the grey button.
void ShowSwitch(Button* button, bool on) {
    // The music and vibration buttons may be missing from the layout, and FreshSwitches passes
    // them on unchecked, so null has to be accepted here.
    if (button == nullptr) return;
    if (Transform* t = button->GetTransform()->Find("Text")) {
        // The word goes through a LangProxy, added when the child has none, and is not written
        // straight to the Text.
        if (auto* lang = Util::AddMissingComponent<LangProxy>(t->GetGameObject()))
            lang->SetData(on ? "On" : "Off");
    }
    if (auto* image = button->GetGameObject()->GetComponent<Image>())
        image->SetSprite(on ? "btn_green" : "btn_grey", "UI");
}

} // namespace

// Gives null both when the path is missing and when the object there has no Button, so callers
// need only one check for a switch the layout lacks.
Button* SettingWindow::OptionalButton(const char* path) const {
    Transform* t = GetTransform()->Find(path);
    return t != nullptr ? t->GetGameObject()->GetComponent<Button>() : nullptr;
}

void SettingWindow::InitCtrl() {
    btnClose = Control<Button>("Root/BG/btnClose");
    btnLanguage = Control<Button>("Root/BG/Layout/Language/Button");
    txtLanguage = Control<Text>("Root/BG/Layout/Language/Button/Text");
    btnMusic = OptionalButton("Root/BG/Layout/Music/Button");
    btnVibration = OptionalButton("Root/BG/Layout/Vibration/Button");
}

// Each listener id is kept because ClearMsg needs it to take the same listener off again; the two
// methods must stay in step.
void SettingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&SettingWindow::FreshLanguage>(this));
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { CloseWindow(); });
    if (btnLanguage != nullptr)
        m_language = btnLanguage->AddListener([] { WindowMgr::Instance().OpenWindow("LanguageWindow"); });
    if (btnMusic != nullptr)
        m_music = btnMusic->AddListener([this] {
            SettingsMgr& settings = SettingsMgr::Instance();
            // Flips the saved value, not what the button shows: with music on, OpenMusic() gives
            // true, false is stored, and FreshSwitches then reads false back and draws "Off" on
            // grey.
            settings.SetOpenMusic(!settings.OpenMusic());
            FreshSwitches();
        });
    if (btnVibration != nullptr)
        m_vibration = btnVibration->AddListener([this] {
            SettingsMgr& settings = SettingsMgr::Instance();
            // Beyond saving the switch, this turns the effects bus on or off at once.
            settings.SetOpenVirate(!settings.OpenVirate());
            FreshSwitches();
        });
}

void SettingWindow::ClearMsg() {
    // Binds the same method and object as InitMsg, so that the registration being removed is the
    // one made there.
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&SettingWindow::FreshLanguage>(this));
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnLanguage != nullptr) btnLanguage->RemoveListener(m_language);
    if (btnMusic != nullptr) btnMusic->RemoveListener(m_music);
    if (btnVibration != nullptr) btnVibration->RemoveListener(m_vibration);
}

// Both are read afresh before each opening, because the settings may have changed while the window
// was closed.
void SettingWindow::OnPreOpen() {
    FreshLanguage();
    FreshSwitches();
}

void SettingWindow::FreshLanguage() {
    SettingsMgr& settings = SettingsMgr::Instance();
    // Shows the language in its own words, for example "Deutsch" for code 15; a code outside the
    // offered list shows "English".
    if (txtLanguage != nullptr) txtLanguage->SetText(settings.GetLanguageDesc(settings.CurLang()));
}

void SettingWindow::FreshSwitches() {
    SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(btnMusic, settings.OpenMusic());
    ShowSwitch(btnVibration, settings.OpenVirate());
}
