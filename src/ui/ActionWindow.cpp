// The actions window.
#include "ui/ActionWindow.h"

#include <string>

#include "economy/ActionMgr.h"
#include "economy/WorldMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ActionItem.h"
#include "ui/ScreenPool.h"

// Fills a scroll list with one ActionItem for each action row and keeps those items between
// openings. OnPreOpen takes the missing items from the pool and binds them all, and OnClose
// unbinds them before the base class hides the window.
void ActionWindow::InitCtrl() {
    btnClose = Control<Button>("Root/BG/btnClose");
    parent = Control<Transform>("Root/BG/Bg/Scroll View/Mask/Action");
    imgIcon = Control<Image>("Root/BG/belongBG/imgIcon");
}

void ActionWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { CloseWindow(); });
}

void ActionWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
}

void ActionWindow::OnPreOpen() {
    ActionMgr& actions = ActionMgr::Instance();
    const auto& rows = actions.GetActionInfoList();
    const int world = WorldMgr::Instance().currentWorldID();
    // Five icons repeat over the world ids: 1007 gives 7 % 5 = 2, so sprite 1002. Adding 5 before
    // the second remainder keeps ids below 1000 in range: 998 gives -2, then 3, so 1003.
    Util::SetSprite(imgIcon, std::to_string(((world - 1000) % 5 + 5) % 5 + 1000), "UI");
    ActionInfo* info = actions.GetAction();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= actionList.size()) {
            if (parent == nullptr) return;
            GameObject* go = ScreenPool::Instance().Take("Upgrade_Action", parent);
            if (go == nullptr) return;
            if (auto* rt = dynamic_cast<RectTransform*>(go->GetTransform()))
                rt->SetAnchoredPosition(Vector2::Zero());
            go->GetTransform()->SetLocalScale(Vector3::One());
            actionList.push_back(Util::AddMissingComponent<ActionItem>(go));
        }
        actionList[i]->SetData(info, rows[i]);
    }
}

void ActionWindow::OnClose() {
    // This covers items beyond the current row count too, so after a longer list they stay hidden
    // when a shorter one is shown.
    for (ActionItem* item : actionList)
        item->ClearData();
    BaseWindow::OnClose();
}
