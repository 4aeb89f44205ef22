// TimeWarpGroup: one card per time warp, reused by position; the cash shown follows the current income.
#include "ui/TimeWarpGroup.h"

#include "features/ShopMgr.h"
#include "ui/TimeWarpView.h"

void TimeWarpGroup::RefreshList() {
    std::vector<ShopItemInfo>& list = ShopMgr::Instance().typeDic[ItemType::TimeWarp];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= viewList.size()) {
            GameObject* go = MakeEntry();
            if (go == nullptr) return;
            viewList.push_back(std::make_unique<TimeWarpView>(go));
        }
        viewList[i]->info = &list[i];
        viewList[i]->Refresh();
    }
}
