// GameClearWindow: the end of the last world; its one button starts the game over from the first world.
#include "ui/GameClearWindow.h"

#include "economy/ResetWorldMger.h"

void GameClearWindow::InitCtrl() {
    btnGO = Control<Button>("Root/BG/btnGO");
}

void GameClearWindow::InitMsg() {
    if (btnGO != nullptr) m_go = btnGO->AddListener([this] { OnGoClick(); });
}

void GameClearWindow::ClearMsg() {
    if (btnGO != nullptr) btnGO->RemoveListener(m_go);
}

void GameClearWindow::OnGoClick() {
    CloseWindow();
    ResetWorldMger::Instance().Reset();
}
