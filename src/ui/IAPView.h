// IAPView: a diamond pack's card: the diamonds, the pack's picture and its store price.
#pragma once

#include "features/IAPManager.h"
#include "ui/GroupItemView.h"

class IAPView : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void SetData(const IAPData* data);
    void Refresh() override;
    // The waiting window, then the store; a pack paid says so.
    void OnClick() override;

    const IAPData* iapData = nullptr;
};
