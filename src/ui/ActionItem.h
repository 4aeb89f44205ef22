// ActionItem: one row of the actions window: icon, title, description, and the ad button or the tick.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

class ActionInfo;
class Image;
class RefAction;
class Text;

class ActionItem : public Behaviour {
public:
    ActionItem() = default;
    // A copy is a fresh row: bound to nothing.
    ActionItem(const ActionItem& o) : Behaviour(o) {}

    Button* btnAD = nullptr;
    Image* imgIcon = nullptr;
    Text* txtTitle = nullptr;
    Text* txtDesc = nullptr;
    Image* imgYes = nullptr;
    ActionInfo* actionInfo = nullptr;
    const RefAction* refAction = nullptr;

    // Shows the row for the action of the world and listens to its button.
    void SetData(ActionInfo* info, const RefAction* row);
    // The ad button while the action is locked, the tick once it is not.
    void Fresh();
    // Hides the row and stops listening.
    void ClearData();
    void OnADClick();

private:
    void FindControls();

    Button::ListenerId m_ad = 0;
    bool m_listening = false;
};
