// IAPView: shows a diamond pack and buys it through the store, with the waiting window over the shop.
#include "ui/IAPView.h"

#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "ui/IAPWaitWindow.h"
#include "ui/KXMsgTipWindow.h"

// Fills a shop card from a catalogue entry and starts its purchase; the card keeps only a pointer,
// so the entry must outlive it.
void IAPView::SetData(const IAPData* data) {
    iapData = data;
    if (data != nullptr) Util::SetSprite(imgIcon, data->iconStr, "UI");
    if (gameObject != nullptr) gameObject->SetActive(true);
}

void IAPView::Refresh() {
    if (iapData == nullptr) return;
    if (txtTitle != nullptr) txtTitle->SetText(ToolMgr::Instance().ACNum(iapData->rewardNum));
    if (txtCost != nullptr) txtCost->SetText(iapData->desc);
}

void IAPView::OnClick() {
    if (iapData == nullptr) return;
    const int diamonds = iapData->rewardNum;
    // The amount is captured by value, so the message doesn't depend on the card later. ShowWindow
    // comes before Purchase so that the callback is already stored when the store answers.
    IAPWaitWindow::ShowWindow([diamonds](bool success) {
        if (success) KXMsgTipWindow::ShowTip("Get {0} Diamond!", {ToolMgr::Instance().ACNum(diamonds)});
    });
    IAPManager::Instance().Purchase(iapData->id);
}
