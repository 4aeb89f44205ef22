// UpgradeUI: an unlocked floor's world-space upgrade button: closed badge, open panel, stars, level-up and
// prestige.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/ui/Button.h"

class FloorView;
class GameObject;
class Image;
class MsgArg;
class Text;
class Transform;

class UpgradeUI {
public:
    // Wraps a button object built from "UI/UpgradeUI"; it starts at step 0.
    explicit UpgradeUI(GameObject* root);
    ~UpgradeUI();
    UpgradeUI(const UpgradeUI&) = delete;
    UpgradeUI& operator=(const UpgradeUI&) = delete;

    void SetData(FloorView* floorView);
    void Fresh();
    void ClearData();
    void SetStar();
    void OnShowClick();
    void OnUpgradeClick();
    void OnResetClick();
    // The floor's set was tapped: opens the panel if closed.
    void OnLevelClick(GameObject* tapped);
    // Any other tap: closes an open panel (and releases the camera when the tap was not on a panel).
    void ClickCheck(GameObject* tapped);
    void OnSceneChange(std::span<const MsgArg> o);
    void GoldChange(std::span<const MsgArg> o);
    void FreshUpgradeInfo(std::span<const MsgArg> o);
    void OnChangeGuideState(std::span<const MsgArg> o);

    bool IsShown() const;
    bool IsOpen() const { return isOpen; }
    int CurStep() const { return curStep; }
    GameObject* Root() const { return m_root.Get(); }
    GameObject* LevelUpBG() const { return levelUpBG.Get(); }
    GameObject* BtnShow() const;
    Button* BtnUpgrade() const { return btnUpgrade.Get(); }
    Button* BtnReset() const { return btnReset.Get(); }
    Text* TxtCost() const { return txtCost.Get(); }
    Text* TxtLevel() const { return txtLevel.Get(); }
    int ShownStars() const;

    // The finger on the world-space buttons, as large on screen as the top bar's: on the closed button
    // at the home zoom, on the open panel's button at the upgrade view's closer one.
    Vector3 FingerSclae{1.2f, 1.2f, 1.2f};
    Vector3 showFingerSclae{1.5f, 1.5f, 1.5f};

private:
    void Open();
    void ShowClosedButton();
    bool PrestigeReady() const;
    bool FullyMaxed() const;
    void SetAnimBool(GameObject* anim, const char* name, bool value);
    void Register(bool on);

    ObjPtr<GameObject> m_root;
    ObjPtr<Button> btnShow;
    ObjPtr<GameObject> imgReset;
    ObjPtr<GameObject> animLevel;
    ObjPtr<GameObject> levelUpBG;
    std::vector<ObjPtr<GameObject>> starList;
    ObjPtr<Image> imgFill;
    ObjPtr<Text> txtIncome;
    ObjPtr<Image> imgIcon;
    ObjPtr<Button> btnUpgrade;
    ObjPtr<GameObject> imgNo;
    ObjPtr<Text> txtCost;
    ObjPtr<GameObject> getCoinFX;
    ObjPtr<Button> btnReset;
    ObjPtr<Text> txtLevel;
    ObjPtr<Image> imgModel;

    FloorView* floorView = nullptr;
    double cost = 0.0;
    bool isOpen = false;
    bool isShowReset = false;
    int curStep = 0;
    // The level the level text was last made for: the cash changing every frame redraws the panel, and
    // the text (a translated key with the number in it) is made anew only when the level moves.
    int m_shownLevel = -1;
    bool m_registered = false;
    Button::ListenerId m_upgradeId{};
    Button::ListenerId m_showId{};
    Button::ListenerId m_resetId{};
};
