// ShopGroupView: a group of the shop page: its title and the hidden card it copies for each entry.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GroupItemView.h"

class GameObject;

class ShopGroupView {
public:
    explicit ShopGroupView(GameObject* group);
    virtual ~ShopGroupView() = default;
    ShopGroupView(const ShopGroupView&) = delete;
    ShopGroupView& operator=(const ShopGroupView&) = delete;

    virtual void RefreshList() = 0;

    GameObject* gameObject = nullptr;
    RectTransform* rectTr = nullptr;
    Text* txtTitle = nullptr;
    std::vector<std::unique_ptr<GroupItemView>> viewList;

protected:
    // A shown copy of the card, next to it.
    GameObject* MakeEntry();

private:
    GameObject* m_template = nullptr;
};
