// UpgradeUI: an unlocked floor's world-space upgrade button: closed badge, open panel, stars, level-up and
// prestige.
#include "presentation/UpgradeUI.h"

#include <fmt/format.h>

#include "data/RefLanguage.h"
#include "data/RefWorld.h"
#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/GuideHooks.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/SoundMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/BaseView.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/LangProxy.h"
#include "presentation/WorldViewHooks.h"

// Runs the upgrade button of one floor, which is either a small closed badge or an open panel with
// level, income, price and stars. SetData binds a floor view, draws it and subscribes to messages;
// gold and info messages then lead to Fresh, which redraws from the floor's model and stores the
// price in cost for the other methods. Clicks change isOpen first and then update the panel, badge
// and camera, while ClickCheck closes the panel on taps elsewhere. ClearData ends the binding,
// after which handlers that need a floor return early.
UpgradeUI::UpgradeUI(GameObject* root) : m_root(root) {
    if (root == nullptr) return;
    btnShow = Util::GetChildControl<Button>(root, "BG/btnShow");
    imgReset = Util::GetChildControl<GameObject>(root, "BG/btnShow/imgReset");
    animLevel = Util::GetChildControl<GameObject>(root, "BG/LevelUp");
    levelUpBG = Util::GetChildControl<GameObject>(root, "BG/LevelUp/LevelUpBg");
    if (Transform* stars = Util::GetChildControl<Transform>(root, "BG/LevelUp/LevelUpBg/stars"))
        for (Transform* s : stars->Children())
            starList.emplace_back(s->GetGameObject());
    imgFill = Util::GetChildControl<Image>(root, "BG/LevelUp/LevelUpBg/fillBg/fill");
    txtIncome = Util::GetChildControl<Text>(root, "BG/LevelUp/LevelUpBg/TextEfficiency");
    imgIcon = Util::GetChildControl<Image>(root, "BG/LevelUp/LevelUpBg/TextEfficiency/imgIcon");
    btnUpgrade = Util::GetChildControl<Button>(root, "BG/LevelUp/LevelUpBg/btnUpgrade");
    imgNo = Util::GetChildControl<GameObject>(root, "BG/LevelUp/LevelUpBg/btnUpgrade/Not");
    txtCost = Util::GetChildControl<Text>(root, "BG/LevelUp/LevelUpBg/btnUpgrade/Text");
    getCoinFX = Util::GetChildControl<GameObject>(root, "BG/LevelUp/LevelUpBg/btnUpgrade/FX_Non/getcash");
    btnReset = Util::GetChildControl<Button>(root, "BG/LevelUp/LevelUpBg/btnReset");
    txtLevel = Util::GetChildControl<Text>(root, "BG/LevelUp/LevelUpBg/txtLv");
    imgModel = Util::GetChildControl<Image>(root, "BG/LevelUp/LevelUpBg/txtLv/IconMedal");
}

// Listeners and subscriptions refer to this object, so they are removed before the root is handed
// to the pool for reuse.
UpgradeUI::~UpgradeUI() {
    ClearData();
    WorldViewHooks::RecoverToPool(m_root.Get());
}

GameObject* UpgradeUI::BtnShow() const {
    Button* b = btnShow.Get();
    return b != nullptr ? b->GetGameObject() : nullptr;
}

bool UpgradeUI::IsShown() const {
    GameObject* r = m_root.Get();
    return r != nullptr && r->ActiveSelf() && floorView != nullptr;
}

// Counts the star objects that are really active instead of returning curStep, so with three star
// objects a floor at step 5 gives 3.
int UpgradeUI::ShownStars() const {
    int n = 0;
    for (const auto& s : starList)
        if (s.Get() != nullptr && s.Get()->ActiveSelf()) ++n;
    return n;
}

// At the top level there are two cases: prestige still left, which is this one, and none left,
// which is FullyMaxed. Both are false below the top level or without a floor.
bool UpgradeUI::PrestigeReady() const {
    FloorInfo* f = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    return f != nullptr && f->IsLevelMax() && !f->IsPrestigeMax();
}

bool UpgradeUI::FullyMaxed() const {
    FloorInfo* f = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    return f != nullptr && f->IsLevelMax() && f->IsPrestigeMax();
}

void UpgradeUI::SetAnimBool(GameObject* anim, const char* name, bool value) {
    // The button's states are plain visibility: "Open" shows the panel; "isReset" and "canUpgrade"
    // are drawn by the badges the refresh already shows.
    if (anim == nullptr) return;
    // The string_view makes this a comparison of text; comparing the bare pointers would depend on
    // where the literals are stored. Other names fall through without effect.
    if (std::string_view(name) == "Open") {
        if (GameObject* bg = levelUpBG.Get()) bg->SetActive(value);
        // An open panel draws over the neighbouring floors' buttons.
        if (GameObject* root = m_root.Get())
            if (Canvas* canvas = root->GetComponentInChildren<Canvas>(true))
                canvas->SetSortingOrder(value ? 10 : 0);
    }
}

void UpgradeUI::Register(bool on) {
    // Keeps each handler registered at most once when SetData is repeated, and makes a second
    // ClearData do nothing here.
    if (on == m_registered) return;
    m_registered = on;
    auto gold = BroadcastCallBack::Bind<&UpgradeUI::GoldChange>(this);
    auto info = BroadcastCallBack::Bind<&UpgradeUI::FreshUpgradeInfo>(this);
    auto scene = BroadcastCallBack::Bind<&UpgradeUI::OnSceneChange>(this);
    auto guide = BroadcastCallBack::Bind<&UpgradeUI::OnChangeGuideState>(this);
    if (on) {
        Send::RegisterMsg(SendType::GoldChange, gold);
        Send::RegisterMsg(SendType::FreshUpgradeInfo, info);
        Send::RegisterMsg(SendType::ChangeScene, scene);
        Send::RegisterMsg(SendType::OnChangeGuideState, guide);
    } else {
        Send::UnregisterMsg(SendType::GoldChange, gold);
        Send::UnregisterMsg(SendType::FreshUpgradeInfo, info);
        Send::UnregisterMsg(SendType::ChangeScene, scene);
        Send::UnregisterMsg(SendType::OnChangeGuideState, guide);
    }
}

void UpgradeUI::SetData(FloorView* view) {
    GameObject* root = m_root.Get();
    if (root == nullptr || view == nullptr) return;
    floorView = view;
    isOpen = false;
    isShowReset = false;
    // Marks the level text as not drawn, so the Fresh below sets it even when the new floor has
    // the same level as the former one.
    m_shownLevel = -1;
    if (Transform* pos = view->UnlockPos()) root->GetTransform()->SetPosition(pos->Position());
    root->GetTransform()->SetEulerAngles(CameraMgr::Instance().GetUIRot());
    if (Button* b = btnUpgrade.Get()) {
        // Removing the former listener first keeps a repeated SetData from buying two levels with
        // one click; the other two buttons follow the same pattern.
        b->RemoveListener(m_upgradeId);
        m_upgradeId = b->AddListener([this] { OnUpgradeClick(); });
    }
    if (Button* b = btnShow.Get()) {
        b->RemoveListener(m_showId);
        m_showId = b->AddListener([this] { OnShowClick(); });
    }
    if (Button* b = btnReset.Get()) {
        b->RemoveListener(m_resetId);
        m_resetId = b->AddListener([this] { OnResetClick(); });
    }
    root->SetActive(true);
    Fresh();
    // ClearData resets isOpen but leaves the panel object as it was, so a button cleared while
    // open must have its panel hidden and its sorting order put back here.
    SetAnimBool(animLevel.Get(), "Open", false);
    isShowReset = PrestigeReady();
    SetAnimBool(BtnShow(), "isReset", isShowReset);
    Register(true);
}

// May be called repeatedly. It leaves cost and the drawn controls alone, since the next SetData
// redraws them before new messages are subscribed to.
void UpgradeUI::ClearData() {
    if (Button* b = btnUpgrade.Get()) b->RemoveListener(m_upgradeId);
    if (Button* b = btnShow.Get()) b->RemoveListener(m_showId);
    if (Button* b = btnReset.Get()) b->RemoveListener(m_resetId);
    m_upgradeId = m_showId = m_resetId = 0;
    if (GameObject* r = m_root.Get()) r->SetActive(false);
    Register(false);
    floorView = nullptr;
    isOpen = false;
    m_shownLevel = -1;
}

void UpgradeUI::ShowClosedButton() {
    GameObject* show = BtnShow();
    if (show == nullptr) return;
    const bool affordable = CurrencyMgr::Instance().Gold() >= cost;
    // The badge is hidden while the panel is open, and otherwise appears only when there is
    // something to do. With cost 200 and gold 150 it stays hidden unless a prestige is waiting.
    // The cost is the one stored by the last Fresh.
    show->SetActive(!isOpen && (affordable || PrestigeReady()));
}

void UpgradeUI::Fresh() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    ToolMgr& tools = ToolMgr::Instance();
    const double gold = CurrencyMgr::Instance().Gold();
    // Stored before anything else is drawn, because ShowClosedButton below and the guide checks in
    // Open and OnChangeGuideState compare gold with this field.
    cost = floor->GetUpgradeCost();
    if (Text* t = txtIncome.Get()) t->SetText(tools.ACNum(floor->GetPerSecondIncome(), false, 3) + "/s");
    if (Text* t = txtLevel.Get()) {
        // "Lv{0}" is a key of the language table ("Stufe {0}", "Cấp {0}"), rewritten on a language change
        // by the text's LangProxy; without one it is made again every time.
        LangProxy* lang = t->GetGameObject()->GetComponent<LangProxy>();
        // With a LangProxy the text is skipped while the level stands still; m_shownLevel moves
        // only on that path, so the plain text is rebuilt on each call.
        if (lang == nullptr || floor->Level() != m_shownLevel) {
            std::vector<std::string> level{std::to_string(floor->Level())};
            if (lang != nullptr) {
                m_shownLevel = floor->Level();
                lang->SetData("Lv{0}", std::move(level));
            } else {
                t->SetText(RefLanguage::GetValueParam("Lv{0}", level));
            }
        }
    }
    if (Text* t = txtCost.Get()) {
        LangProxy* lang = t->GetGameObject()->GetComponent<LangProxy>();
        if (floor->IsLevelMax()) {
            if (lang != nullptr)
                lang->SetData("MAX");
            else
                Util::SetText(t, "MAX");
        } else {
            // A number must not be replaced by the last key on a language change.
            if (lang != nullptr) lang->baseKey.clear();
            t->SetText(tools.ACNum(cost, false, 3));
        }
    }
    if (Image* icon = imgIcon.Get();
        icon != nullptr && floor->worldInfo != nullptr && floor->worldInfo->refWorld != nullptr) {
        const std::string& prefab = floor->worldInfo->refWorld->Prefab;
        // Takes up to four characters starting at position 6, or the whole string if it has six or
        // fewer. A Prefab of "abcdefGHIJkl" gives "GHIJ", and floor index 3 then asks for the
        // sprite "GHIJ_3".
        const std::string theme = prefab.size() > 6 ? prefab.substr(6, 4) : prefab;
        Util::SetSprite(icon, fmt::format("{}_{}", theme, floor->GetIndex()), "UI");
    }
    const bool ready = PrestigeReady();
    if (GameObject* badge = imgReset.Get()) badge->SetActive(ready);
    SetStar();
    if (Image* fill = imgFill.Get()) fill->SetFillAmount(floor->GetStepProgress());
    // The reset and upgrade buttons exclude each other: when a prestige is ready, reset takes the
    // place of upgrade.
    if (Button* b = btnReset.Get()) b->GetGameObject()->SetActive(ready);
    if (Button* b = btnUpgrade.Get()) b->GetGameObject()->SetActive(!ready);
    // isShowReset holds the last state passed on, so frequent redraws act only when it flips.
    if (ready != isShowReset) {
        isShowReset = ready;
        SetAnimBool(BtnShow(), "isReset", ready);
    }
    // The badge and the button share this one value, so a button that shows the badge can't be
    // clicked, and at the top level it is blocked whatever the gold.
    const bool canLevel = floor->CanUpgrade() && !floor->IsLevelMax();
    if (GameObject* no = imgNo.Get()) no->SetActive(!canLevel);
    if (Button* b = btnUpgrade.Get()) b->SetInteractable(canLevel);
    ShowClosedButton();
    // Sent again on each redraw while the guide is at this step and the price can be paid, so the
    // finger moves to the upgrade button once the panel is open and back to the badge's parent
    // once it is closed.
    if (GuideHooks::IsState(GuideState::FloorUpgrade) && gold >= cost) {
        if (isOpen) {
            if (Button* b = btnUpgrade.Get())
                Send::SendMsg(SendType::FreshFingerPos, {b->GetTransform(), FingerSclae});
        } else if (GameObject* show = BtnShow()) {
            Send::SendMsg(SendType::FreshFingerPos, {show->GetTransform()->Parent(), showFingerSclae});
        }
    }
    if (Image* medal = imgModel.Get()) {
        // Prestige 0 has no medal and must not ask for a sprite; prestige 2 uses "ranking2".
        medal->GetGameObject()->SetActive(floor->PrestigeLv() > 0);
        if (floor->PrestigeLv() > 0)
            Util::SetSprite(medal, fmt::format("ranking{}", floor->PrestigeLv()), "UI");
    }
}

void UpgradeUI::SetStar() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    const int step = floor->GetShowStep();
    // One diamond per new step reached, however many steps a jump crosses. The floor keeps which
    // steps were paid: a button made anew (each launch) sees the floor's step without paying it again.
    if (floor->TakeNewStar()) {
        // The diamond is added before the flight is worked out, so the reward doesn't depend on a
        // star object or a camera being there.
        CurrencyMgr::Instance().AddDiamond(1.0);
        SoundMgr::PlayEffect(Sfx::Step);
        Vector3 from = Vector3::Zero();
        // Steps count from 1 and the list from 0, so step 3 flies from starList[2]. With step 0, a
        // step beyond the list or no camera, the flight starts from zero instead.
        const int star = step - 1;
        Camera* cam = CameraMgr::Instance().Cam();
        if (star >= 0 && star < static_cast<int>(starList.size()) && starList[star].Get() != nullptr &&
            cam != nullptr) {
            // The coins fly on the screen canvas, whose units are screen pixels: the star as the camera
            // shows it.
            const Vector3 screen = cam->WorldToScreenPoint(starList[star].Get()->GetTransform()->Position());
            from = Vector3(screen.x, screen.y, 0.0f);
        }
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, from, 1});
    }
    curStep = step;
    // Step 2 lights entries 0 and 1 and turns the rest off; a step beyond the list lights all of
    // them. Stars are also turned off here, which matters when the object is bound to a floor with
    // a lower step.
    for (int i = 0; i < static_cast<int>(starList.size()); ++i)
        if (GameObject* s = starList[i].Get()) s->SetActive(i < step);
}

// Callers set isOpen beforehand, because both the panel and the badge are drawn from it.
void UpgradeUI::Open() {
    SetAnimBool(animLevel.Get(), "Open", isOpen);
    ShowClosedButton();
    if (GameObject* root = m_root.Get()) {
        GameObject* panel = levelUpBG.Get();
        // The panel's rectangle is passed when there is one; a missing panel or a plain Transform
        // gives null, and the aim then has only the root's position.
        CameraMgr::Instance().UpgradeAim(
            root->GetTransform()->Position(),
            panel != nullptr ? dynamic_cast<const RectTransform*>(panel->GetTransform()) : nullptr);
    }
    // Names this panel as the clicked object. ClickCheck ignores a tap on its own panel, so this
    // one stays open while another open panel that receives the same tap closes.
    Send::SendMsg(SendType::OnClickObj, {levelUpBG.Get()});
    if (GuideHooks::IsState(GuideState::FloorUpgrade) && CurrencyMgr::Instance().Gold() >= cost) {
        if (Button* b = btnUpgrade.Get())
            Send::SendMsg(SendType::FreshFingerPos, {b->GetTransform(), FingerSclae});
    }
}

void UpgradeUI::OnShowClick() {
    if (floorView == nullptr) return;
    isOpen = !isOpen;
    Open();
}

void UpgradeUI::OnLevelClick(GameObject* tapped) {
    (void)tapped;
    // A tap on a floor whose panel is already open must not aim the camera or send the click
    // message again.
    if (floorView == nullptr || isOpen) return;
    isOpen = true;
    Open();
}

void UpgradeUI::OnUpgradeClick() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    // The floor view redraws this panel with the new level as part of the purchase.
    if (floor->BuyUpgrade() != BuyResult::Done || floorView == nullptr) return;
    // Reached only when the purchase is done and the floor is still bound. The binding is tested
    // again after BuyUpgrade because the redraw during the purchase can clear it.
    BaseView::PlayEffect(getCoinFX.Get());
    SoundMgr::PlayEffect(Sfx::Upgrade);
    if (Button* b = btnUpgrade.Get())
        ToolMgr::Instance().LocalActiveAnim(b->GetTransform(), Vector3::One(), 0.1f, {}, 1.2f);
    if (GuideHooks::IsState(GuideState::FloorUpgrade)) {
        // The guide moves on before the click is sent, so a redraw caused by closing the panel no
        // longer asks for the finger. The camera object is not a panel, so a ClickCheck that
        // receives it closes the panel; without a camera null is sent, which also releases the
        // view.
        GuideHooks::ChangeGuideState(GuideState::Scale);
        Camera* cam = CameraMgr::Instance().Cam();
        Send::SendMsg(SendType::OnClickObj, {cam != nullptr ? cam->GetGameObject() : nullptr});
    }
}

void UpgradeUI::OnResetClick() {
    FloorInfo* floor = floorView != nullptr ? floorView->GetFloorInfo() : nullptr;
    if (floor == nullptr) return;
    // Nothing is reset by the click itself: the floor is handed to the window hook, and with no
    // hook set the click has no effect.
    if (WorldViewHooks::openResetFloorWindow) WorldViewHooks::openResetFloorWindow(floor);
}

void UpgradeUI::ClickCheck(GameObject* tapped) {
    if (floorView == nullptr) return;
    // The null test comes first because a missing panel is null as well, and a null tap would then
    // match it and leave the panel open.
    if (tapped != nullptr && tapped == levelUpBG.Get()) return;
    if (!isOpen) return;
    // With no level and no prestige left to buy, the whole button goes instead of falling back to
    // its badge. ClearData drops floorView, so the method has to return here.
    if (FullyMaxed()) {
        isOpen = false;
        ClearData();
        CameraMgr::Instance().UpgradeClose();
        return;
    }
    // A null tap releases the camera in any case. Otherwise it is released only while locked and
    // when the tapped name lacks "LevelUpBg", so opening another floor's panel keeps the camera
    // where that panel aimed it.
    if (tapped == nullptr ||
        (CameraMgr::Instance().IsLock() && tapped->Name().find("LevelUpBg") == std::string::npos))
        CameraMgr::Instance().UpgradeClose();
    // Must be false before ShowClosedButton, which hides the badge as long as isOpen is set.
    isOpen = false;
    SetAnimBool(animLevel.Get(), "Open", false);
    ShowClosedButton();
    // The badge may have stayed hidden for lack of gold, and then there is nothing to animate.
    if (GameObject* show = BtnShow(); show != nullptr && show->ActiveSelf())
        ToolMgr::Instance().ActiveAnim(show->GetTransform(), 0.2f);
    SetAnimBool(BtnShow(), "isReset", PrestigeReady());
}

void UpgradeUI::OnSceneChange(std::span<const MsgArg> o) {
    (void)o;
    // Closes the panel as ClickCheck does, but leaves the camera and the binding alone, even for a
    // floor that is fully maxed.
    if (!isOpen) return;
    isOpen = false;
    SetAnimBool(animLevel.Get(), "Open", false);
    ShowClosedButton();
}

void UpgradeUI::GoldChange(std::span<const MsgArg> o) {
    (void)o;
    if (!IsShown()) return;
    // A price of this floor being paid: the purchase redraws the panel once the level has risen.
    if (floorView != nullptr && floorView->GetFloorInfo() != nullptr && floorView->GetFloorInfo()->IsBuying())
        return;
    Fresh();
}

void UpgradeUI::FreshUpgradeInfo(std::span<const MsgArg> o) {
    (void)o;
    // Unlike GoldChange, this redraws even while a purchase is running.
    if (IsShown()) Fresh();
}

void UpgradeUI::OnChangeGuideState(std::span<const MsgArg> o) {
    (void)o;
    if (!IsShown()) return;
    // Judges by the cost of the last Fresh, so a guide change points the finger without a full
    // redraw.
    if (GuideHooks::IsState(GuideState::FloorUpgrade) && CurrencyMgr::Instance().Gold() >= cost) {
        if (GameObject* show = BtnShow())
            Send::SendMsg(SendType::FreshFingerPos, {show->GetTransform()->Parent(), showFingerSclae});
    }
}
