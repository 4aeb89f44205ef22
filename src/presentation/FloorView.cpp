// FloorView: one floor of a world view: its object, its scenery view and its world-space upgrade button.
#include "presentation/FloorView.h"

#include "economy/FloorInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "presentation/BaseView.h"
#include "presentation/CameraMgr.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewHooks.h"

namespace {

// Ties one floor's model to its object, its scenery and its upgrade button. SetData links the
// FloorInfo both ways, builds scenery for an unlocked floor and subscribes to gold changes, which
// then refresh the button. FreshScene replaces the scenery according to the floor type, and taps
// go through ClickCheck to the button's panel. ClearData undoes the link, the scenery and the
// subscription, after which SetData can bind the view again.
void CollectNamedPrefix(Transform* t, std::string_view prefix, std::vector<ObjPtr<GameObject>>& out) {
    for (Transform* child : t->Children()) {
        if (child->GetGameObject()->Name().starts_with(prefix)) out.emplace_back(child->GetGameObject());
        CollectNamedPrefix(child, prefix, out);
    }
}

} // namespace

FloorView::FloorView(WorldView* view, GameObject* floorObject) : go(floorObject), worldView(view) {
    if (floorObject == nullptr) return;
    unlockPos = floorObject->GetTransform()->Find("UnlockPos");
    const std::vector<GameObject*> cols = BaseView::CollectColliders(floorObject);
    if (!cols.empty()) bgCol = cols.front();
}

FloorView::~FloorView() {
    // The flag is false after ClearData, so the handler is not unregistered twice.
    if (m_goldRegistered)
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&FloorView::GoldChange>(this));
    // The back link is cleared only if it still points here; another view may have taken the floor
    // over.
    if (floorInfo != nullptr && floorInfo->floorView == this) floorInfo->SetFloorView(nullptr);
    if (baseView) baseView->ClearData();
    if (upgradeUI) upgradeUI->ClearData();
}

Transform* FloorView::Trans() const {
    GameObject* g = go.Get();
    return g != nullptr ? g->GetTransform() : nullptr;
}

bool FloorView::IsUnlock() const {
    return floorInfo != nullptr && floorInfo->Level() > 0;
}

void FloorView::SetData(FloorInfo* floor) {
    floorInfo = floor;
    if (floor == nullptr) return;
    floor->SetFloorView(this);
    // Visibility follows the floor's state, while the scenery below depends on the level being
    // above 0.
    if (GameObject* g = go.Get()) g->SetActive(floor->state == FloorState::Unlock);
    if (IsUnlock()) FreshScene(true);
    FreshUpgradeUI();
    // Binding again without a ClearData must not register the handler a second time.
    if (!m_goldRegistered) {
        m_goldRegistered = true;
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&FloorView::GoldChange>(this));
    }
}

void FloorView::ClearData() {
    if (upgradeUI) upgradeUI->ClearData();
    if (baseView) {
        baseView->ClearData();
        baseView.reset();
    }
    if (GameObject* g = go.Get()) g->SetActive(false);
    if (m_goldRegistered) {
        m_goldRegistered = false;
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&FloorView::GoldChange>(this));
    }
    // A hidden world's floors must not rebuild their sets on a model change.
    if (floorInfo != nullptr && floorInfo->floorView == this) floorInfo->SetFloorView(nullptr);
}

// Background and MoveDown floors get no scenery view. For the others the factory goes first, and
// PlainStepView steps in when there is no factory or it returns null.
std::unique_ptr<BaseView> FloorView::MakeScenery(FloorType type) {
    if (type == FloorType::MoveDown || type == FloorType::Background) return nullptr;
    if (sceneryFactory) {
        if (std::unique_ptr<BaseView> v = sceneryFactory(type, go.Get())) return v;
    }
    return std::make_unique<PlainStepView>(go.Get());
}

void FloorView::FreshScene(bool isStart) {
    if (floorInfo == nullptr || go.Get() == nullptr) return;
    const FloorType type = floorInfo->floorType;
    // The old scenery is cleared before it is destroyed, and before the new one takes over the
    // same object.
    if (baseView) {
        baseView->ClearData();
        baseView.reset();
    }
    bool loop = true;
    switch (type) {
    case FloorType::MoveDown:
        // No set view: the floor shows as it is authored, from its unlock on.
        go.Get()->SetActive(true);
        return;
    case FloorType::Background: {
        // The callback may run after the camera blend, when this view could be gone. The weak copy
        // of m_life tells it so before it touches any member.
        std::weak_ptr<int> alive = m_life;
        CameraMgr::Instance().AimTarget(go.Get()->GetTransform()->Position(), [this, alive] {
            if (!alive.expired() && floorInfo != nullptr) ShowBoat();
        });
        return;
    }
    case FloorType::Appear: {
        std::weak_ptr<int> alive = m_life;
        auto show = [this, alive] {
            if (!alive.expired()) ShowBoat();
        };
        // With a world view, that view decides when the floor appears; without one it appears at
        // once. The scenery below is built without waiting for it.
        if (worldView != nullptr)
            worldView->ShowBoat(show);
        else
            show();
        break;
    }
    case FloorType::MoveUp:
        // Of the types that get scenery, only MoveUp passes loop as false.
        loop = false;
        go.Get()->SetActive(true);
        break;
    default:
        go.Get()->SetActive(true);
        break;
    }
    baseView = MakeScenery(type);
    if (!baseView) return;
    baseView->SetData(this, loop);
    // Comes after SetData, which hands the scenery its floor. isStart separates a floor restored
    // on binding from one unlocked just now.
    baseView->OnUnlock(isStart, floorInfo->GetShowStep());
}

void FloorView::Upgrade() {
    if (floorInfo == nullptr) return;
    if (baseView) baseView->OnUpgrade(floorInfo->GetShowStep());
    // Background floors have no scenery view to react to an upgrade, so their effects are played
    // here.
    if (floorInfo->floorType == FloorType::Background) PlayLevelUpFX();
}

void FloorView::FreshAfterPurchase() {
    // What GoldChange would have done, once: a shown panel redraws even when the level bought has
    // made the floor fully maxed (it still shows the level and MAX until the next closing tap).
    if (upgradeUI && upgradeUI->IsShown())
        upgradeUI->Fresh();
    else
        FreshUpgradeUI();
}

void FloorView::PlayLevelUpFX() {
    GameObject* g = go.Get();
    if (g == nullptr) return;
    // The search through the whole subtree happens once, even if it finds nothing; effects added
    // later are not picked up.
    if (!m_levelUpFXFound) {
        m_levelUpFXFound = true;
        CollectNamedPrefix(g->GetTransform(), "LevelUpFX", levelUpFX);
    }
    for (const ObjPtr<GameObject>& fx : levelUpFX) {
        GameObject* f = fx.Get();
        if (f == nullptr) continue;
        BaseView::PlayEffect(f);
    }
}

void FloorView::FreshUpgradeUI() {
    if (floorInfo == nullptr || floorInfo->Level() == 0) return;
    // Both limits must be reached to stop here: a floor at its top level with prestige left still
    // gets its button refreshed.
    if (floorInfo->IsLevelMax() && floorInfo->IsPrestigeMax()) return;
    if (!upgradeUI) {
        GameObject* ui = WorldViewHooks::TakeFromPool("UI", "UpgradeUI");
        // With nothing from the pool the floor stays without a button, and the next refresh tries
        // again.
        if (ui == nullptr) return;
        upgradeUI = std::make_unique<UpgradeUI>(ui);
        upgradeUI->SetData(this);
    } else if (upgradeUI->IsShown()) {
        // An open panel is only redrawn; a closed one is bound afresh below.
        upgradeUI->Fresh();
    } else {
        upgradeUI->SetData(this);
    }
}

// The model's level must already be above 0, otherwise FreshUpgradeUI returns without making a
// button.
void FloorView::OnFloorUnlock() {
    FreshScene(false);
    FreshUpgradeUI();
}

void FloorView::Update(float mul) {
    if (baseView) baseView->Update(mul);
}

void FloorView::ShowBoat() {
    if (GameObject* g = go.Get()) g->SetActive(true);
}

void FloorView::ClickCheck(GameObject* tapped) {
    if (!upgradeUI || floorInfo == nullptr) return;
    bool onFloor = false;
    // While the camera is locked no tap counts as hitting the floor, so it goes to the panel's
    // ClickCheck, as does a tap on nothing.
    if (tapped != nullptr && !CameraMgr::Instance().IsLock()) {
        if (baseView && baseView->LevelClickCheck(tapped)) onFloor = true;
        // Having no scenery to test the hit, a Background floor uses the first collider found at
        // construction.
        if (floorInfo->floorType == FloorType::Background && tapped == bgCol.Get()) onFloor = true;
    }
    if (onFloor)
        upgradeUI->OnLevelClick(tapped);
    else
        upgradeUI->ClickCheck(tapped);
}

void FloorView::GoldChange(std::span<const MsgArg> o) {
    (void)o;
    // A price of this floor being paid: the purchase redraws the floor once the level has moved.
    if (floorInfo != nullptr && floorInfo->IsBuying()) return;
    FreshUpgradeUI();
}
