// ActionWindow: the current world's actions, each unlocked by watching a rewarded advert.
#pragma once

#include <vector>

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class ActionItem;
class Image;
class Transform;

class ActionWindow : public BaseWindowWrapper<ActionWindow> {
public:
    ActionWindow() = default;
    ActionWindow(const ActionWindow& o) : BaseWindowWrapper<ActionWindow>(o) {}

    Button* btnClose = nullptr;
    Transform* parent = nullptr;
    Image* imgIcon = nullptr;
    // Row views, made on demand and kept for the next opening.
    std::vector<ActionItem*> actionList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    Button::ListenerId m_close = 0;
};
