// Buying the next world.
#include "ui/NewSceneWindow.h"

#include <string>

#include "data/RefWorld.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"

// Offers the world after the current one for sale. OnPreOpen looks up that world and its cost,
// fills in price, picture and texts, and lets Fresh compare the cost with the gold balance.
// GoldChange runs Fresh again while the window listens, and a click buys through WorldInfo and
// then enters the world.
void NewSceneWindow::InitCtrl() {
    btnUnlock = Control<Button>("Root/Bg/btnUnlock");
    txtMoney = Control<Text>("Root/Bg/btnUnlock/Text");
    imgNot = Control<Image>("Root/Bg/btnUnlock/Not");
    btnBack = Control<Button>("Root/Bg/btnBack");
    imgIcon = Control<Image>("Root/Bg/Mask/imgIcon");
}

void NewSceneWindow::InitMsg() {
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&NewSceneWindow::Fresh>(this));
    if (btnUnlock != nullptr) m_unlock = btnUnlock->AddListener([this] { OnUnlockClick(); });
    if (btnBack != nullptr) m_back = btnBack->AddListener([this] { OnBackClick(); });
}

void NewSceneWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&NewSceneWindow::Fresh>(this));
    if (btnUnlock != nullptr) btnUnlock->RemoveListener(m_unlock);
    if (btnBack != nullptr) btnBack->RemoveListener(m_back);
}

void NewSceneWindow::OnPreOpen() {
    Send::SendMsg(SendType::OnNewSceneOpen, {true});
    WorldMgr& world = WorldMgr::Instance();
    // The id also picks the picture below: 1004 gives (1004 - 999) % 5 = 0, hence World_0. The
    // added 5 and second % 5 keep ids under 999 from giving a negative number.
    const int current = world.currentWorldID();
    // Null when no world follows; FreshWorldTexts and OnUnlockClick both test for that.
    worldInfo = world.GetWorldInfoFromID(current + 1);
    cost = world.GetUnlockWorldCost();
    if (txtMoney != nullptr) txtMoney->SetText(ToolMgr::Instance().ACNum(cost, false, 3));
    // The next world's picture: its theme number, (next id - 1000) mod 5.
    Util::SetSprite(imgIcon, "World_" + std::to_string(((current - 999) % 5 + 5) % 5), "UI");
    FreshWorldTexts();
    // Needs cost, so it comes after the lookup above.
    Fresh();
}

void NewSceneWindow::FreshWorldTexts() {
    const RefWorld* row = worldInfo != nullptr ? worldInfo->refWorld : nullptr;
    if (row == nullptr) return;
    for (const auto& [path, key] :
         {std::pair<const char*, const std::string*>{"Root/Bg/txtName", &row->WorldName},
          std::pair<const char*, const std::string*>{"Root/Bg/txtDesc", &row->Desc}}) {
        Transform* t = GetTransform()->Find(path);
        if (t == nullptr) continue;
        // The label receives the text's key, not finished text. A LangProxy from an earlier
        // opening is used again.
        if (auto* lang = Util::AddMissingComponent<LangProxy>(t->GetGameObject())) lang->SetData(*key);
    }
}

void NewSceneWindow::OnPreClose() {
    Send::SendMsg(SendType::OnNewSceneOpen, {false});
}

void NewSceneWindow::Fresh() {
    // An exact match is enough: a cost of 500 with 500 gold enables the button.
    const bool enough = cost <= CurrencyMgr::Instance().Gold();
    if (imgNot != nullptr) imgNot->GetGameObject()->SetActive(!enough);
    if (btnUnlock != nullptr) btnUnlock->SetInteractable(enough);
}

void NewSceneWindow::OnUnlockClick() {
    if (worldInfo == nullptr) {
        // Opened with no world after this one: nothing to sell, and no cash taken.
        Log::Warning("NewSceneWindow: no next world to unlock");
        CloseWindow();
        return;
    }
    // Kept in a local so that the steps after CloseWindow do not depend on the window's fields.
    WorldInfo* sold = worldInfo;
    const BuyResult bought = sold->Buy();
    // Too little cash leaves the window open. The interstitial further down follows a completed
    // purchase only.
    if (bought == BuyResult::TooPoor) return;
    // A world that is somehow owned already is simply entered.
    CloseWindow();
    WorldMgr::Instance().ChangeWorld(sold->worldID);
    if (bought == BuyResult::Done) AdManager::ShowInterstitialAD();
}
