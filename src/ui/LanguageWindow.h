// LanguageWindow: the fifteen offered languages, one button each; a press switches the game's language.
#pragma once

#include <vector>

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class LangBtnView;

class LanguageWindow : public BaseWindowWrapper<LanguageWindow> {
public:
    LanguageWindow() = default;
    LanguageWindow(const LanguageWindow& o) : BaseWindowWrapper<LanguageWindow>(o) {}

    Button* btnClose = nullptr;
    // In the order of SettingsMgr::languageDic.
    std::vector<LangBtnView*> btnList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnLanguageClick(int code);

private:
    Button::ListenerId m_close = 0;
};
