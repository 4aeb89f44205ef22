// TimeWarpView: shows a time warp at the current world's income and buys it for diamonds.
#include "ui/TimeWarpView.h"

#include "economy/WorldMgr.h"
#include "features/ShopItemInfo.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/MsgTipWindow.h"

// Fills a shop card from its row and the world's income, and on a tap buys the item or refuses.
// Both methods need info, set by the owner beforehand, and do nothing without it or its row. An
// income of 50 and a Value of 3600 give 180000 before formatting.
void TimeWarpView::Refresh() {
    if (info == nullptr || info->refShop == nullptr) return;
    const RefShop& row = *info->refShop;
    Util::SetText(txtMul, row.Desc);
    if (txtTitle != nullptr)
        txtTitle->SetText(
            ToolMgr::Instance().ACNum(WorldMgr::Instance().FactorysPerSecondIncome() * row.Value));
    if (txtCost != nullptr) txtCost->SetText(std::to_string(row.Param));
}

void TimeWarpView::OnClick() {
    if (info == nullptr || info->refShop == nullptr) return;
    if (!info->CanUnLock()) {
        // Other unlock types are refused without a notice.
        if (info->refShop->UnLockType == UnLockType::Diamond) MsgTipWindow::ShowTip("Not much diamonds");
        return;
    }
    const double paid = info->UnLock();
    // The notice shows what UnLock returned, not the card's figure, which may be older.
    KXMsgTipWindow::ShowTip("Get {0} Cash!", {ToolMgr::Instance().ACNum(paid)});
}
