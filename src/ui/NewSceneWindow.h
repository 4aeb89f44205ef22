// NewSceneWindow: sells the next world (film set) for cash; the main screen's right arrow opens it.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Image;
class Text;
class WorldInfo;

class NewSceneWindow : public BaseWindowWrapper<NewSceneWindow> {
public:
    NewSceneWindow() = default;
    NewSceneWindow(const NewSceneWindow& o) : BaseWindowWrapper<NewSceneWindow>(o) {}

    Button* btnUnlock = nullptr;
    Text* txtMoney = nullptr;
    Image* imgNot = nullptr;
    Button* btnBack = nullptr;
    Image* imgIcon = nullptr;
    WorldInfo* worldInfo = nullptr;
    double cost = 0.0;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The cover and the button follow the cash balance.
    void Fresh();
    void OnUnlockClick();
    void OnBackClick() { CloseWindow(); }

private:
    // The world's name and blurb under the picture, when the layout has them.
    void FreshWorldTexts();

    Button::ListenerId m_unlock = 0;
    Button::ListenerId m_back = 0;
};
