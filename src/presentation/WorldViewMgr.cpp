// WorldViewMgr: owner of the world views: builds the current world's scene, follows world and scene changes,
// routes taps.
#include "presentation/WorldViewMgr.h"

#include <string>

#include "data/RefWorld.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/SoundMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "presentation/WorldView.h"

// Keeps one view per world ID in a map and points currentWorldView at the one in use. Init builds
// the first view before it listens for messages; later a WorldChange message hides the old view
// and goes through InitWorld and CreateView again, which reuse the next world's view or build it.
// The per-frame step, the man's position and the tap, unlock and scene messages are forwarded to
// the current view, with nothing done, or a zero position given, when there is none. The map owns
// the views, but their scene objects are destroyed separately, in DestroyViews.
WorldViewMgr::WorldViewMgr() = default;

WorldViewMgr::~WorldViewMgr() {
    // Must come before the map is cleared: ClearMsg still calls ClearData on the current view,
    // which the map owns.
    ClearMsg();
    worldViewDic.clear();
}

void WorldViewMgr::Init() {
    EconomyHooks::manPosition = [] { return WorldViewMgr::Instance().GetManPos(); };
    EconomyHooks::setSkyBox = [](std::string_view path) {
        // A material that does not load leaves the present skybox in place.
        if (const Material* sky = MaterialLibrary::Instance().Load(path)) RenderSettings::SetSkybox(sky);
    };
    WorldMgr::Instance().ChangeSkyBox();
    InitWorld();
    // Listening starts before ChangeScene is sent below, so this manager's own handler receives it
    // and freshens the camera of the view just built.
    InitMsg();
    Send::SendMsg(SendType::ChangeScene, {SceneType::World});
}

void WorldViewMgr::InitWorld() {
    WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(WorldMgr::Instance().currentWorldID());
    // After a world change this exit leaves no current view and isWorldChange still true.
    if (world == nullptr) return;
    CreateView(world, world->worldID, false, false, {});
    isWorldChange = false;
}

WorldView* WorldViewMgr::GetWorldView(int worldID) const {
    auto it = worldViewDic.find(worldID);
    return it != worldViewDic.end() ? it->second.get() : nullptr;
}

void WorldViewMgr::CreateView(WorldInfo* _worldInfo, int worldID, bool isShowAnim, bool isRight,
                              std::function<void()> action) {
    (void)worldID;
    (void)isShowAnim;
    (void)isRight;
    (void)action;
    if (_worldInfo == nullptr) return;
    worldInfo = _worldInfo;
    WorldView* view = GetWorldView(_worldInfo->worldID);
    if (view == nullptr) {
        std::string path = "Prefab/World/";
        // World 3 without reference data loads "Prefab/World/World_3"; with it, the Prefab name
        // follows the same prefix.
        path += _worldInfo->refWorld != nullptr ? _worldInfo->refWorld->Prefab
                                                : std::string("World_") + std::to_string(_worldInfo->worldID);
        GameObject* root = Instantiate(std::string_view(path));
        if (root == nullptr) {
            // Nothing is stored on failure, so a later call for this world tries again.
            // currentWorldView keeps its former value, which is null when coming from WorldChange.
            Log::ErrorF("world {}: no scene object at {}", _worldInfo->worldID, path);
            return;
        }
        // The view stays in the map across scene changes, so its root has to survive them too.
        DontDestroyOnLoad(root);
        auto made = std::make_unique<WorldView>(root);
        view = made.get();
        worldViewDic[_worldInfo->worldID] = std::move(made);
    }
    // Made current before SetData, so code reached from there that asks for the current view
    // already gets this one.
    currentWorldView = view;
    view->SetData(_worldInfo);
    SoundMgr::PlayWorldMusic(_worldInfo->worldID);
}

void WorldViewMgr::InitMsg() {
    // Init and InitMsg can both be called from outside; the flag keeps a second call from
    // registering the handlers twice.
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&WorldViewMgr::WorldChange>(this));
    Send::RegisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&WorldViewMgr::OnFloorUnlock>(this));
    Send::RegisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&WorldViewMgr::ChangeScene>(this));
    Send::RegisterMsg(SendType::FreshUnlockUI, BroadcastCallBack::Bind<&WorldViewMgr::FreshUnlockUI>(this));
    Send::RegisterMsg(SendType::OnClickObj, BroadcastCallBack::Bind<&WorldViewMgr::OnClickObj>(this));
}

void WorldViewMgr::ClearMsg() {
    // The flag guards only the unregistering, which must mirror the list in InitMsg pair by pair.
    // The current view's data is cleared on every call, registered or not.
    if (m_msgRegistered) {
        m_msgRegistered = false;
        Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&WorldViewMgr::WorldChange>(this));
        Send::UnregisterMsg(SendType::OnFloorUnlock,
                            BroadcastCallBack::Bind<&WorldViewMgr::OnFloorUnlock>(this));
        Send::UnregisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&WorldViewMgr::ChangeScene>(this));
        Send::UnregisterMsg(SendType::FreshUnlockUI,
                            BroadcastCallBack::Bind<&WorldViewMgr::FreshUnlockUI>(this));
        Send::UnregisterMsg(SendType::OnClickObj, BroadcastCallBack::Bind<&WorldViewMgr::OnClickObj>(this));
    }
    if (currentWorldView != nullptr) currentWorldView->ClearData();
}

void WorldViewMgr::DestroyViews() {
    for (auto& [id, view] : worldViewDic) {
        // The view lets go of its data while its scene object still exists; only then is the root
        // destroyed.
        view->ClearData();
        if (GameObject* root = view->ItemGO()) DestroyImmediate(root);
    }
    worldViewDic.clear();
    currentWorldView = nullptr;
    worldInfo = nullptr;
}

void WorldViewMgr::Update() {
    if (currentWorldView == nullptr) return;
    const WorldMgr& worlds = WorldMgr::Instance();
    const float mul =
        static_cast<float>((worlds.Boost ? worlds.BoostMul : 1) * (worlds.ClickBoost ? worlds.ClickMul : 1));
    currentWorldView->Update(mul);
}

Vector3 WorldViewMgr::GetManPos() const {
    return currentWorldView != nullptr ? currentWorldView->GetManPos() : Vector3::Zero();
}

void WorldViewMgr::WorldChange(std::span<const MsgArg> o) {
    isWorldChange = true;
    preWorldID = o.empty() ? 0 : o[0].AsInt();
    if (currentWorldView != nullptr) {
        // The old view is only emptied and hidden; it stays in the map for a return to its world.
        currentWorldView->ClearData();
        if (GameObject* root = currentWorldView->ItemGO()) root->SetActive(false);
    }
    // Cleared before InitWorld, so a world that cannot be built leaves no current view instead of
    // the hidden old one.
    currentWorldView = nullptr;
    InitWorld();
}

void WorldViewMgr::OnFloorUnlock(std::span<const MsgArg> o) {
    (void)o;
    if (currentWorldView != nullptr) currentWorldView->FreshUnlockUI();
}

void WorldViewMgr::ChangeScene(std::span<const MsgArg> o) {
    // Hard shadows only in both playable scenes: our renderer draws none, so there is nothing to set.
    (void)o;
    if (currentWorldView != nullptr) currentWorldView->FreshCam();
}

void WorldViewMgr::OnClickObj(std::span<const MsgArg> o) {
    if (currentWorldView == nullptr) return;
    currentWorldView->OnClickObj(o.empty() ? nullptr : o[0].AsGameObject());
}
