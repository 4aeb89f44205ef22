// NoAdsView: one removal-of-ads offer of the shop: what it does and its store price.
#pragma once

#include "features/IAPManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameObject;

class NoAdsView {
public:
    explicit NoAdsView(GameObject* go);
    NoAdsView(const NoAdsView&) = delete;
    NoAdsView& operator=(const NoAdsView&) = delete;

    void SetData(const IAPData* data) { iapData = data; }
    // The price; the pass's buy button only while no pass runs.
    void Refresh();
    void OnBuyClick();

    GameObject* gameObject = nullptr;
    Text* txtDesc = nullptr;
    Text* txtCost = nullptr;
    Button* btnBuy = nullptr;
    const IAPData* iapData = nullptr;
};
