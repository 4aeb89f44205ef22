// ResetFloorWindow: a maxed floor's prestige offer: the next stage and its profit, paid for by a rewarded ad.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class FloorInfo;
class Image;
class Text;

class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow> {
public:
    ResetFloorWindow() = default;
    ResetFloorWindow(const ResetFloorWindow& o) : BaseWindowWrapper<ResetFloorWindow>(o) {}

    // Binds the floor (the upgrade button's reset button hands it over after opening) and refreshes.
    void SetData(FloorInfo* floor);
    FloorInfo* Floor() const { return m_floor; }

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

    // The reset button: ad "Prestige"; once watched the floor prestiges and the window closes.
    void OnResetClick();

private:
    void Fresh();

    FloorInfo* m_floor = nullptr;
    Image* imgIcon = nullptr;
    Text* txtCurStage = nullptr;
    Text* txtNextStage = nullptr;
    Text* txtProfit = nullptr;
    Button* btnReset = nullptr;
    Button* btnClose = nullptr;
    Button::ListenerId m_resetListener{};
    Button::ListenerId m_closeListener{};
};
