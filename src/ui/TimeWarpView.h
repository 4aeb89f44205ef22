// TimeWarpView: a time warp's card: the hours it skips, the cash that is worth now, its diamond price.
#pragma once

#include "ui/GroupItemView.h"

class TimeWarpView : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void Refresh() override;
    // Paid when affordable, with the cash it brought in a notice; else "Not much diamonds".
    void OnClick() override;
};
