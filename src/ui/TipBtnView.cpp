// TipBtnView: one button of the main screen's tip column, showing one tip until it is tapped.
#include "ui/TipBtnView.h"

#include "economy/WorldMgr.h"
#include "features/TipGiftInfo.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GoldItemWindow.h"
#include "ui/TipGiftWindow.h"
#include "ui/TipPanelProxy.h"

// Binds one button to one tip at a time: Show stores the tip and the current world, a tap opens
// the window that suits the gift type, and Hide drops the tip and frees the view for another. The
// panel picks views by isShow, so that flag and tipInfo change together.
TipBtnView::TipBtnView(GameObject* view, TipPanelProxy* panel) : go(view), tipPanel(panel) {
    btnTip = Util::GetChildControl<Button>(view, "BtnInformation");
    imgIcon = Util::GetChildControl<Image>(view, "BtnInformation/Image");
    if (btnTip != nullptr) m_click = btnTip->AddListener([this] { OnClick(); });
}

TipBtnView::~TipBtnView() {
    // btnTip is a raw pointer into the view's object, so go is asked first whether that object
    // still exists.
    if (btnTip != nullptr && go) btnTip->RemoveListener(m_click);
}

void TipBtnView::Show(TipInfo* tip) {
    tipInfo = tip;
    factoryID = WorldMgr::Instance().currentWorldID();
    isShow = true;
    if (const auto* gift = dynamic_cast<const TipGiftInfo*>(tip); gift != nullptr && imgIcon != nullptr) {
        // The same picture again would only reload it.
        if (imgIcon->SpriteName() != gift->GetIcon()) Util::SetSprite(imgIcon, gift->GetIcon(), "UI");
        if (auto* rt = dynamic_cast<RectTransform*>(imgIcon->GetTransform()))
            rt->SetSizeDelta({kIconSize, kIconSize});
    }
    if (GameObject* g = go.Get()) {
        // A reused view keeps its old place among its siblings, so it is moved to the end each
        // time.
        g->GetTransform()->SetAsLastSibling();
        g->SetActive(true);
    }
}

void TipBtnView::Hide() {
    tipInfo = nullptr;
    isShow = false;
    if (GameObject* g = go.Get()) g->SetActive(false);
}

void TipBtnView::OnClick() {
    TipInfo* tip = tipInfo;
    if (tip == nullptr) return;
    const auto* gift = dynamic_cast<const TipGiftInfo*>(tip);
    if (gift != nullptr && gift->GiftType() == TipGiftType::GoldProduct) {
        GoldItemWindow::OpenWindow(tip, factoryID);
    } else if (gift != nullptr && gift->GiftType() == TipGiftType::Cash) {
        TipGiftWindow::OpenWindow(tip);
    }
    // A tip that matched neither branch is dropped as well. Hide must precede FreshHeight, which
    // counts isShow; the other way round the column would keep room for this button.
    Hide();
    if (tipPanel != nullptr) tipPanel->FreshHeight();
}
