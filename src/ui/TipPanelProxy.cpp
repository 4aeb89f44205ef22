// TipPanelProxy: the main screen's tip column, one button per tip on screen, built on "Root/LeftPanel/Tip".
#include "ui/TipPanelProxy.h"

#include "features/TipInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

// Grows a column of tip buttons on demand: a ShowTip broadcast takes the first idle view or copies
// the hidden template, and FreshHeight then fits the column to the number shown. Hidden views stay
// in viewList, so the list grows only when all its views are in use. Without a template child,
// tips are ignored.
TipPanelProxy::TipPanelProxy(GameObject* root) : m_root(root) {
    if (root == nullptr) return;
    rectTr = dynamic_cast<RectTransform*>(root->GetTransform());
    gridLayout = root->GetComponent<GridLayoutGroup>();
    if (Transform* t = root->GetTransform()->Find("tip")) {
        tip = t->GetGameObject();
        tip->SetActive(false);
    }
}

TipPanelProxy::~TipPanelProxy() {
    Subscribe(false);
}

void TipPanelProxy::Subscribe(bool on) {
    if (on == m_subscribed) return;
    m_subscribed = on;
    if (on) {
        Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack::Bind<&TipPanelProxy::OnShowTip>(this));
    } else {
        Send::UnregisterMsg(SendType::ShowTip, BroadcastCallBack::Bind<&TipPanelProxy::OnShowTip>(this));
    }
}

void TipPanelProxy::OnOpen() {
    Subscribe(true);
    if (m_root != nullptr) m_root->SetActive(true);
    FreshHeight();
}

// Only the listening stops. The views keep their tips, so those still shown are counted again by
// the next OnOpen.
void TipPanelProxy::OnClose() {
    Subscribe(false);
}

void TipPanelProxy::OnShowTip(std::span<const MsgArg> objs) {
    if (!objs.empty()) ShowTip(objs[0].As<TipInfo*>());
}

void TipPanelProxy::ShowTip(TipInfo* info) {
    if (info == nullptr || tip == nullptr) return;
    TipBtnView* free = nullptr;
    // The index in viewList says nothing about the place on screen; TipBtnView::Show moves the
    // view to the end.
    for (const auto& view : viewList) {
        if (!view->isShow) {
            free = view.get();
            break;
        }
    }
    if (free == nullptr) {
        GameObject* copy = Instantiate(tip, tip->GetTransform()->Parent());
        if (copy == nullptr) return;
        // The view gets this panel so that a tap can call FreshHeight after hiding it.
        viewList.push_back(std::make_unique<TipBtnView>(copy, this));
        free = viewList.back().get();
    }
    free->Show(info);
    FreshHeight();
}

int TipPanelProxy::ShownCount() const {
    int n = 0;
    for (const auto& view : viewList)
        n += view->isShow ? 1 : 0;
    return n;
}

void TipPanelProxy::FreshHeight() {
    activeCount = ShownCount();
    if (rectTr == nullptr || gridLayout == nullptr) return;
    // Each button counts with one spacing, the last included: a cell of 80, a spacing of 10 and
    // three tips give 270. The width is left as it was.
    const float cell = gridLayout->CellSize().y + gridLayout->Spacing().y;
    const Vector2 size = rectTr->SizeDelta();
    rectTr->SetSizeDelta({size.x, static_cast<float>(activeCount) * cell});
}
