// NotAdsPanel: hands the two removal products to their views and keeps the pass's countdown.
#include "ui/NotAdsPanel.h"

#include <algorithm>

#include "features/NotAdsMgr.h"
#include "frame/AdManager.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/KXMsgTipWindow.h"

namespace {
// As the shop's layout draws them.
constexpr float kTitleHeight = 96.0f;
constexpr float kRowHeight = 168.0f;
constexpr float kRowGap = 14.0f;

bool PassRunning() {
    return NotAdsMgr::Instance().CanSkipAD();
}
} // namespace

NotAdsPanel::NotAdsPanel(GameObject* group) : gameObject(group) {
    // Without a group both views stay null; Refresh stops at its gameObject test before touching
    // them.
    if (group == nullptr) return;
    noAdsPlusView = std::make_unique<NoAdsView>(Util::GetChildControl<GameObject>(group, "plane/noadsplus"));
    limitNotAdsView = std::make_unique<NoAdsView>(Util::GetChildControl<GameObject>(group, "plane/noads"));
    txtLimitTime = Util::GetChildControl<Text>(group, "plane/noads/BG/txtTime");
    btnRestore = Util::GetChildControl<Button>(group, "title/btnRestore");
    if (btnRestore != nullptr) btnRestore->AddListener([this] { OnRestoreClick(); });
}

void NotAdsPanel::OnRestoreClick() {
    // The permanent removal comes back from the store's receipts; the group hides with it.
    if (IAPManager::Instance().RestorePurchase() > 0) {
        KXMsgTipWindow::ShowTip("Purchases restored");
    } else {
        KXMsgTipWindow::ShowTip("Nothing to restore");
    }
}

void NotAdsPanel::Refresh() {
    if (gameObject == nullptr) return;
    for (const IAPData& data : IAPManager::Instance().GetIAPList()) {
        if (data.rewardType == "NoAdsPlus") {
            // The view keeps the record's address, not a copy, so the product list must stay in
            // place while the view uses it.
            noAdsPlusView->SetData(&data);
            noAdsPlusView->Refresh();
        } else if (data.rewardType == "NoAdsLimit7") {
            limitNotAdsView->SetData(&data);
            limitNotAdsView->Refresh();
        }
    }
    gameObject->SetActive(!AdManager::IsRemoveAD());
    // The group is as tall as the offers it shows: a title, then a row per offer.
    if (auto* rt = dynamic_cast<RectTransform*>(gameObject->GetTransform())) {
        int rows = 0;
        // Counted after the views were refreshed, because Refresh is what activates an offer.
        // ActiveSelf reads the offer's own flag, so a hidden group does not change the count.
        for (const NoAdsView* view : {noAdsPlusView.get(), limitNotAdsView.get()})
            if (view->gameObject != nullptr && view->gameObject->ActiveSelf()) ++rows;
        // Gaps lie only between rows: two offers give 96 + 2 * 168 + 14 = 446, one gives 264. The
        // max keeps zero offers at 96 instead of subtracting a gap.
        rt->SetSizeDelta(
            {rt->SizeDelta().x, kTitleHeight + rows * kRowHeight + std::max(0, rows - 1) * kRowGap});
    }
    RefreshLimitTime();
}

// The shorter way after a change to the pass: it uses the record already set and leaves the
// product list and group height alone.
void NotAdsPanel::RefreshLimit() {
    if (limitNotAdsView) limitNotAdsView->Refresh();
    RefreshLimitTime();
}

void NotAdsPanel::RefreshLimitTime() {
    if (txtLimitTime == nullptr) return;
    txtLimitTime->GetGameObject()->SetActive(PassRunning());
    const std::int64_t left = NotAdsMgr::Instance().GetLimitTime();
    // A negative value means there is no time to print, so the old text stays.
    if (left >= 0) txtLimitTime->SetText(NotAdsMgr::LimitTimeText(left));
}

void NotAdsPanel::Update(float dt) {
    if (!PassRunning()) return;
    curTime += dt;
    if (curTime < refreshTime) return;
    // Starts again from zero and drops the surplus: frames of 0.4 seconds refresh on every third
    // one, at 1.2, not exactly once a second.
    curTime = 0.0f;
    RefreshLimitTime();
}
