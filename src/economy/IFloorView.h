// What a floor asks of the view bound to it: the floor model calls its view directly on upgrade and refresh.
#pragma once

// The world view's floor (presentation) implements this and binds itself with FloorInfo::SetFloorView.
class IFloorView {
public:
    virtual ~IFloorView() = default;
    // Re-read the floor and redraw; `index` chooses what to refresh (0: everything).
    virtual void Fresh(int index) = 0;
    // Re-read the prices and states of the floor's world-space unlock and upgrade buttons.
    virtual void FreshUpgradeUI() = 0;
    // The floor went up a level (or prestiged): play the upgrade moment.
    virtual void Upgrade() = 0;
    // A level bought for this floor has arrived: redraw what its price's balance change was not
    // drawn for (the views skip that while the floor IsBuying).
    virtual void FreshAfterPurchase() = 0;
};
