// GroupItemView: one card of a shop group: a title, an icon, a label and a buy button with its price.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GameObject;
class ShopItemInfo;

class GroupItemView {
public:
    explicit GroupItemView(GameObject* go);
    virtual ~GroupItemView() = default;
    GroupItemView(const GroupItemView&) = delete;
    GroupItemView& operator=(const GroupItemView&) = delete;

    virtual void Refresh() = 0;
    virtual void OnClick() = 0;

    GameObject* gameObject = nullptr;
    Text* txtTitle = nullptr;
    Image* imgIcon = nullptr;
    Text* txtMul = nullptr;
    Button* button = nullptr;
    Text* txtCost = nullptr;
    ShopItemInfo* info = nullptr;
};
