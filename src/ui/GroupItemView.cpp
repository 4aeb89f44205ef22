// GroupItemView: finds the card's parts and sends its buy button's taps to the kind of card it is.
#include "ui/GroupItemView.h"

#include "frame/Util.h"
#include "platform/engine/GameObject.h"

GroupItemView::GroupItemView(GameObject* go) : gameObject(go) {
    txtTitle = Util::GetChildControl<Text>(go, "BG/txtCount");
    imgIcon = Util::GetChildControl<Image>(go, "BG/bg/icon (1)");
    txtMul = Util::GetChildControl<Text>(go, "BG/bg/txtMul");
    button = Util::GetChildControl<Button>(go, "BG/btnBuy");
    txtCost = Util::GetChildControl<Text>(go, "BG/btnBuy/txtCount");
    // The card lives as long as the window that owns both it and the button.
    if (button != nullptr) button->AddListener([this] { OnClick(); });
}
