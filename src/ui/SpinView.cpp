// SpinView: one slice of the wheel in the spin window: its icon and amount, turned to its place.
#include "ui/SpinView.h"

#include <string>

#include "features/SpinInfo.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Draws one wheel slice from its reward, and keeps the slice's data and angle, which SpinWindow
// reads to find where the wheel must stop. The item must not be null, since SetData and ClearData
// use it unchecked.
SpinView::SpinView(GameObject* item) : ItemGO(item) {
    imgIcon = Util::GetChildControl<Image>(item, "Image");
    txtCount = Util::GetChildControl<Text>(item, "Text");
}

void SpinView::SetData(const SpinInfo* info, float sliceAngle) {
    spinInfo = info;
    // SpinWindow turns the wheel to the negated angle: the view at position 2 of 8 gets -90, so
    // the wheel's target is 90.
    angle = sliceAngle;
    ItemGO->SetActive(true);
    ItemGO->GetTransform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
    if (info == nullptr || info->refSpin == nullptr) return;
    const double value = info->GetRewardValue();
    switch (info->refSpin->RewardType) {
    case RewardType::Coin:
        if (imgIcon != nullptr) Util::SetSprite(imgIcon, "money5", "UI");
        if (txtCount != nullptr) txtCount->SetText(ToolMgr::Instance().ACNum(value, false, 3));
        break;
    case RewardType::Diamond:
        if (imgIcon != nullptr) Util::SetSprite(imgIcon, "diamond_11", "UI");
        // The cast drops any fraction, so 5.0 reads "5".
        if (txtCount != nullptr) txtCount->SetText(std::to_string(static_cast<long long>(value)));
        break;
    case RewardType::Item:
        break;
    }
}

void SpinView::ClearData() {
    // Without data, StartSpin passes over this view when it looks for the drawn slice.
    spinInfo = nullptr;
    ItemGO->SetActive(false);
}
