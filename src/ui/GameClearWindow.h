// GameClearWindow: the end of the last world; its one button starts the game over from the first world.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class GameClearWindow : public BaseWindowWrapper<GameClearWindow> {
public:
    GameClearWindow() = default;
    GameClearWindow(const GameClearWindow& o) : BaseWindowWrapper<GameClearWindow>(o) {}

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Closes the window, then the game reset.
    void OnGoClick();

private:
    Button* btnGO = nullptr;
    Button::ListenerId m_go{};
};
