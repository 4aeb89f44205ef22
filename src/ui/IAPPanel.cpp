// IAPPanel: one card per diamond pack, made once and refreshed on every opening.
#include "ui/IAPPanel.h"

#include "features/IAPManager.h"
#include "ui/IAPView.h"

void IAPPanel::RefreshList() {
    std::size_t at = 0;
    for (const IAPData& data : IAPManager::Instance().GetIAPList()) {
        if (data.rewardType != "Diamond") continue;
        if (at >= viewList.size()) {
            GameObject* go = MakeEntry();
            if (go == nullptr) return;
            auto view = std::make_unique<IAPView>(go);
            view->SetData(&data);
            viewList.push_back(std::move(view));
        }
        viewList[at++]->Refresh();
    }
}
