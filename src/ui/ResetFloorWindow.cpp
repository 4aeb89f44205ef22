// ResetFloorWindow: a maxed floor's prestige offer: the next stage and its profit, paid for by a rewarded ad.
#include "ui/ResetFloorWindow.h"

#include <string>

#include "data/RefFloor.h"
#include "economy/FloorInfo.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"

namespace {
// Presents a floor's next prestige stage and performs the upgrade once the rewarded ad calls back.
// SetData supplies the floor and draws the texts; without a floor, both Fresh and the reset click
// do nothing. OnClose drops the floor, so each opening needs its own SetData call. Texts are
// passed as a key with arguments to a LangProxy, which is added to the text's object if it has
// none.
void SetLocalised(Text* text, std::string_view key, std::vector<std::string> args) {
    if (text == nullptr) return;
    GameObject* go = text->GetGameObject();
    LangProxy* proxy = go->GetComponent<LangProxy>();
    if (proxy == nullptr) proxy = go->AddComponent<LangProxy>();
    proxy->SetData(key, std::move(args));
}
} // namespace

void ResetFloorWindow::InitCtrl() {
    imgIcon = Control<Image>("Root/BG/imgIcon");
    txtCurStage = Control<Text>("Root/BG/txtCurStage");
    txtNextStage = Control<Text>("Root/BG/txtNextStage");
    txtProfit = Control<Text>("Root/BG/txtProfit");
    btnReset = Control<Button>("Root/BG/btnReset");
    btnClose = Control<Button>("Root/BG/btnClose");
}

void ResetFloorWindow::InitMsg() {
    if (btnReset != nullptr) m_resetListener = btnReset->AddListener([this] { OnResetClick(); });
    if (btnClose != nullptr) m_closeListener = btnClose->AddListener([this] { CloseWindow(); });
}

void ResetFloorWindow::ClearMsg() {
    if (btnReset != nullptr) btnReset->RemoveListener(m_resetListener);
    if (btnClose != nullptr) btnClose->RemoveListener(m_closeListener);
}

void ResetFloorWindow::OnClose() {
    m_floor = nullptr;
    BaseWindow::OnClose();
}

void ResetFloorWindow::SetData(FloorInfo* floor) {
    m_floor = floor;
    Fresh();
}

void ResetFloorWindow::Fresh() {
    if (m_floor == nullptr) return;
    // At prestige level 2 the icon is "ranking3", the current stage gets the arguments "2" and
    // "MAX", and the next stage gets "3".
    const int stage = m_floor->PrestigeLv();
    Util::SetSprite(imgIcon, "ranking" + std::to_string(stage + 1), "UI");
    SetLocalised(txtCurStage, "Stage {0} - {1}", {std::to_string(stage), "MAX"});
    SetLocalised(txtNextStage, "Stage {0}", {std::to_string(stage + 1)});
    SetLocalised(txtProfit, "Profit x {0}", {std::to_string(m_floor->presMul)});
}

void ResetFloorWindow::OnResetClick() {
    if (m_floor == nullptr) return;
    // The callback keeps its own pointer because OnClose sets m_floor to null, and the window may
    // be closed before the ad finishes.
    FloorInfo* floor = m_floor;
    AdManager::ShowRewardAD("Prestige", [this, floor] {
        // The upgrade comes before the message, so whoever handles FreshUpgradeInfo reads the
        // floor's new values.
        floor->PrestigeUpgrade();
        // The message carries a number one below the floor's index: index 3 sends 2.
        Send::SendMsg(SendType::FreshUpgradeInfo, {floor->GetIndex() - 1});
        CloseWindow();
    });
}
