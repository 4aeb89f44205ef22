// UnlockUI: the world's one world-space unlock button, on the first floor that is not unlocked yet.
#pragma once

#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/ui/Button.h"

class FloorView;
class GameObject;
class MsgArg;
class Text;

class UnlockUI {
public:
    // Wraps a button object built from "UI/UnlockUI".
    explicit UnlockUI(GameObject* root);
    ~UnlockUI();
    UnlockUI(const UnlockUI&) = delete;
    UnlockUI& operator=(const UnlockUI&) = delete;

    void SetData(FloorView* floorView);
    void Fresh();
    void ClearData();
    void OnUnlockClick();
    void OnUpgradeClick() { OnUnlockClick(); }
    void GoldChange(std::span<const MsgArg> o);
    void OnChangeGuideState(std::span<const MsgArg> o);
    void ClickCheck(GameObject* tapped) { (void)tapped; }

    FloorView* GetFloorView() const { return floorView; }
    GameObject* Root() const { return m_root.Get(); }
    Button* BtnUnlock() const { return btnUnlock.Get(); }
    Text* TxtUnlockCost() const { return txtUnlockCost.Get(); }
    bool IsShown() const;
    double Cost() const { return cost; }

    // The finger on a world-space button, as large on screen at the home zoom as the top bar's.
    Vector3 unlockFingerScale{1.5f, 1.5f, 1.5f};
    Vector3 upgradeFingerScale{0.05f, 0.05f, 0.05f};

private:
    void Register(bool on);

    ObjPtr<GameObject> m_root;
    ObjPtr<Button> btnUnlock;
    ObjPtr<GameObject> imgUnlockNo;
    ObjPtr<Text> txtUnlockCost;
    ObjPtr<GameObject> animLevel;
    ObjPtr<GameObject> levelUpBG;
    ObjPtr<Button> btnUpgrade;
    ObjPtr<GameObject> imgNot;
    ObjPtr<Text> txtCost;
    FloorView* floorView = nullptr;
    double cost = 0.0;
    bool isOpen = false;
    bool canUpgrade = false;
    bool m_registered = false;
    Button::ListenerId m_unlockId{};
    Button::ListenerId m_upgradeId{};
};
