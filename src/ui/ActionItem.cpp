// One action row.
#include "ui/ActionItem.h"

#include "data/RefAction.h"
#include "economy/ActionInfo.h"
#include "frame/AdManager.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"
#include "ui/ActionWindow.h"

// Binds a reusable row to one action and lets a rewarded advert unlock it. SetData stores the
// action and its table row, fills the texts and subscribes the button; Fresh then chooses between
// button and tick. A tap runs OnADClick, whose callback grants the unlock, redraws the row and
// closes the window. ClearData undoes the subscription, with m_listening keeping the two in step.
void ActionItem::FindControls() {
    if (btnAD != nullptr) return;
    GameObject* go = GetGameObject();
    btnAD = Util::GetChildControl<Button>(go, "Root/btnUpgrade");
    imgIcon = Util::GetChildControl<Image>(go, "Root/IconBG/imgIcon");
    txtTitle = Util::GetChildControl<Text>(go, "Root/txtTitle");
    txtDesc = Util::GetChildControl<Text>(go, "Root/txtDesc");
    imgYes = Util::GetChildControl<Image>(go, "Root/yes");
}

void ActionItem::SetData(ActionInfo* info, const RefAction* row) {
    FindControls();
    actionInfo = info;
    refAction = row;
    GetGameObject()->SetActive(true);
    if (row != nullptr) {
        Util::SetSprite(imgIcon, "Action/" + row->Action, "UI");
        if (txtTitle != nullptr) Util::AddMissingComponent<LangProxy>(txtTitle)->SetData(row->Title);
        if (txtDesc != nullptr) Util::AddMissingComponent<LangProxy>(txtDesc)->SetData(row->Desc);
    }
    Fresh();
    // SetData may run again on a row that is already listening; the flag keeps it to one listener,
    // so one tap asks for one advert.
    if (btnAD != nullptr && !m_listening) {
        m_ad = btnAD->AddListener([this] { OnADClick(); });
        m_listening = true;
    }
}

void ActionItem::Fresh() {
    // Without an action info the check is skipped and the row counts as locked.
    const bool unlocked = actionInfo != nullptr && actionInfo->UnlockCheck(refAction);
    if (btnAD != nullptr) btnAD->GetGameObject()->SetActive(!unlocked);
    if (imgYes != nullptr) imgYes->GetGameObject()->SetActive(unlocked);
}

void ActionItem::ClearData() {
    GetGameObject()->SetActive(false);
    if (btnAD != nullptr && m_listening) btnAD->RemoveListener(m_ad);
    m_listening = false;
}

void ActionItem::OnADClick() {
    // The advert may answer after the row was handed to another action: the reward goes to the
    // action that was tapped.
    ActionInfo* info = actionInfo;
    const RefAction* row = refAction;
    AdManager::ShowRewardAD("Action", [self = ObjPtr<ActionItem>(this), info, row] {
        if (info != nullptr) info->OnUnlock(row);
        if (ActionItem* item = self.Get()) {
            // Redraw only while the row still shows the tapped pair; a row bound to something else
            // was already drawn by its own SetData.
            if (item->actionInfo == info && item->refAction == row) item->Fresh();
        }
        if (ActionWindow* window = ActionWindow::Instance()) {
            if (window->hasOpen) window->CloseWindow();
        }
    });
}
