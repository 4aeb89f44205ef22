// TimeWarpGroup: the time warps of the shop table, in table order.
#pragma once

#include "ui/ShopGroupView.h"

class TimeWarpGroup : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};
