// WorldView: one world's scene object, its floor views, its one unlock button and its bottom level.
#include "presentation/WorldView.h"

#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/BaseView.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldViewHooks.h"

// Ties one world's scene object to its model. SetData places the root, gives each floor of the
// model a view, puts the single unlock button on the first floor still locked, and then sets up
// the camera. Update and OnClickObj pass time and taps on to the floor views. ClearData hides the
// root and unbinds the views but keeps them, so a later SetData can reuse them. The start view is
// optional, and methods that use it either skip it or fall back without it.
WorldView::WorldView(GameObject* root) : itemGO(root) {
    if (root == nullptr) return;
    Floor = Util::GetChildControl<Transform>(root, "Floor");
    startTF = Util::GetChildControl<Transform>(root, "L0");
    center = Util::GetChildControl<Transform>(root, "Center");
    cam = Util::GetChildControl<GameObject>(root, "Cam");
    if (startViewFactory) startView = startViewFactory();
}

WorldView::~WorldView() {
    // The floors go first: their buttons and sets unbind from the model before the model may be gone.
    floorDic.clear();
    unlockUI.reset();
    startView.reset();
}

Transform* WorldView::Trans() const {
    GameObject* g = itemGO.Get();
    return g != nullptr ? g->GetTransform() : nullptr;
}

FloorView* WorldView::GetFloorView(int floorID) const {
    for (const auto& [id, view] : floorDic)
        if (id == floorID) return view.get();
    return nullptr;
}

void WorldView::SetData(WorldInfo* world) {
    worldInfo = world;
    GameObject* root = itemGO.Get();
    if (world == nullptr || root == nullptr) return;
    // The second step keeps negative ids inside startPos, since % in C++ keeps the sign: id 7
    // gives 2, and id -1 gives -1, then 4.
    const int theme = ((world->worldID % 5) + 5) % 5;
    root->GetTransform()->SetPosition(startPos[theme]);
    if (startView) startView->SetData(this, world->worldID);
    // Comes before FreshUnlockUI, which walks floorDic and reads the floor that each view was
    // bound to here.
    CreateFloorView();
    FreshUnlockUI();
    root->SetActive(true);
    CameraMgr::Instance().SetCenter(center.Get());
    FreshCam();
}

void WorldView::CreateFloorView() {
    if (worldInfo == nullptr) return;
    for (const auto& [floorID, floor] : worldInfo->floorDic) {
        // Views are found by floor id and kept, so a repeated call binds existing ones again and
        // creates only those still absent.
        FloorView* view = GetFloorView(floorID);
        if (view == nullptr) {
            // Floor indexes count from 1 and children from 0, so floor 1 takes child 0; the error
            // message adds the 1 back.
            const int index = floor->GetIndex() - 1;
            Transform* floors = Floor.Get();
            GameObject* floorObject = nullptr;
            if (floors != nullptr && index >= 0 && index < floors->ChildCount())
                floorObject = floors->GetChild(index)->GetGameObject();
            else
                Log::ErrorF("world {}: no floor object {} under \"Floor\"", worldInfo->worldID, index + 1);
            // A view is made even when its scene object is absent, so floorDic still has an entry
            // for that floor.
            auto made = std::make_unique<FloorView>(this, floorObject);
            view = made.get();
            floorDic.emplace_back(floorID, std::move(made));
        }
        view->SetData(floor.get());
    }
}

void WorldView::FreshUnlockUI() {
    // Clearing first means the button stays hidden when the loop finds no locked floor, for
    // example after the last unlock.
    if (unlockUI) unlockUI->ClearData();
    for (const auto& [id, view] : floorDic) {
        FloorInfo* floor = view->GetFloorInfo();
        if (floor == nullptr || floor->state == FloorState::Unlock) continue;
        if (!unlockUI) {
            GameObject* ui = WorldViewHooks::TakeFromPool("UI", "UnlockUI");
            // unlockUI is still empty here, so the next call tries the pool again.
            if (ui == nullptr) return;
            unlockUI = std::make_unique<UnlockUI>(ui);
        }
        unlockUI->SetData(view.get());
        // Stopping at the first match makes the order of floorDic decide which floor is offered.
        return;
    }
}

void WorldView::FreshCam() {
    GameObject* c = cam.Get();
    if (c == nullptr) return;
    const SceneType scene = WorldMgr::Instance().curSceneType;
    // Scene types other than these two leave the object as it is.
    if (scene == SceneType::Movie)
        c->SetActive(true);
    else if (scene == SceneType::World)
        c->SetActive(false);
}

void WorldView::ClearData() {
    if (GameObject* root = itemGO.Get()) root->SetActive(false);
    for (auto& [id, view] : floorDic)
        view->ClearData();
    if (startView) startView->ClearData();
    if (unlockUI) unlockUI->ClearData();
}

void WorldView::Update(float mul) {
    for (auto& [id, view] : floorDic) {
        GameObject* g = view->Go();
        // Floors with a hidden or missing object are skipped, but the start view below is updated
        // regardless.
        if (g != nullptr && g->ActiveSelf()) view->Update(mul);
    }
    if (startView) startView->Update(mul);
}

void WorldView::ShowBoat(std::function<void()> action) {
    // Without a start view the action runs at once, so a caller waiting for it isn't left hanging.
    if (startView)
        startView->ShowBoat(std::move(action));
    else if (action)
        action();
}

Vector3 WorldView::GetManPos() const {
    // Falls back step by step: the start view, the first child of "Man" under the bottom level,
    // the bottom level itself, and zero when that is gone too.
    if (startView) return startView->GetManPos();
    // Without its view the bottom level's first worker still marks the spot.
    if (Transform* man = startTF.Get() != nullptr ? startTF.Get()->Find("Man") : nullptr;
        man != nullptr && man->ChildCount() > 0)
        return man->GetChild(0)->Position();
    Transform* l0 = startTF.Get();
    return l0 != nullptr ? l0->Position() : Vector3::Zero();
}

void WorldView::ReachRects(std::vector<const RectTransform*>& out) const {
    const auto add = [&out](const GameObject* go) {
        // This test applies to the unlock button only; the upgrade badges below are added without
        // it, because they count even while hidden.
        if (go == nullptr || !go->ActiveInHierarchy()) return;
        if (const auto* rt = dynamic_cast<const RectTransform*>(go->GetTransform())) out.push_back(rt);
    };
    if (unlockUI && unlockUI->IsShown() && unlockUI->BtnUnlock() != nullptr)
        add(unlockUI->BtnUnlock()->GetGameObject());
    for (const auto& [id, view] : floorDic) {
        const UpgradeUI* ui = view->GetUpgradeUI();
        // A hidden badge (nothing affordable) still marks where the floor's button stands.
        if (ui != nullptr && ui->IsShown() && ui->BtnShow() != nullptr) {
            if (const auto* rt = dynamic_cast<const RectTransform*>(ui->BtnShow()->GetTransform()))
                out.push_back(rt);
        }
    }
}

void WorldView::OnClickObj(GameObject* tapped) {
    // The tap goes to each floor unfiltered, null included, so a panel left open on another floor
    // can close too.
    for (auto& [id, view] : floorDic)
        view->ClickCheck(tapped);
}
