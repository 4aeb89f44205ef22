// IAPPanel: the diamond packs of the store catalogue, in catalogue order.
#pragma once

#include "ui/ShopGroupView.h"

class IAPPanel : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};
