// WindowMgr: making windows from templates, opening and closing them, groups and masks.
#include "ui/WindowMgr.h"

#include <algorithm>

#include "data/LocalAssetMgr.h"
#include "frame/SoundMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "ui/UIRootTwoD.h"

// Makes windows and masks from templates and keeps track of what is open. A request by name goes
// through GetWindow, which builds the window once and caches it in allList; OpenWindow and
// CloseWindow then keep openList in step and hand the visible work to the window's DoOpen and
// DoClose. Closing a group or the top pop-up goes through the window's own CloseWindow instead.
// Masks are pooled: a released one is hidden and used again by a later window.
GameObject* WindowMgr::LoadUITemplate(std::string_view name, Transform* parent) {
    const ObjectTemplate* tmpl = LocalAssetMgr::Load_UITemplate(name);
    if (tmpl == nullptr) return nullptr; // the loader said why
    auto built = TemplateLibrary::Instance().Build(*tmpl, parent);
    if (!built) {
        Log::Error(built.error);
        return nullptr;
    }
    return built.value;
}

// A Normal window with a mask counts too, so it gets the pop-up sounds and answers the back key.
bool WindowMgr::IsPopUp(const WindowInfo& info) {
    return info.windowType == WindowType::Modal || info.windowType == WindowType::Tips || info.mask ||
           info.closeOnEmpty;
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    // A cached nullptr is also a hit, so a failed window is not built again.
    if (auto it = allList.find(name); it != allList.end()) return it->second;
    return CreateWindow(name);
}

BaseWindow* WindowMgr::CreateWindow(std::string_view name) {
    std::string key(name);
    GameObject* go = nullptr;
    if (const ObjectTemplate* tmpl = LocalAssetMgr::Load_UI(name)) {
        auto built = TemplateLibrary::Instance().Build(*tmpl);
        if (built)
            go = built.value;
        else
            Log::Error(built.error);
    }
    if (go == nullptr) {
        Log::Error("无法获得窗口" + key + "资源！");
        allList[key] = nullptr;
        return nullptr;
    }
    go->SetName("Win_" + key);
    auto* window = go->GetComponent<BaseWindow>();
    if (window == nullptr) {
        Log::Error("预制上没有挂对应的脚本:" + key);
        allList[key] = nullptr;
        // The object is of no use to anyone.
        Destroy(go);
        return nullptr;
    }
    window->SetWindowName(key);
    window->EnsureCreated();
    go->SetActive(false);
    Transform* layer = UIRootTwoD::Instance().GetLayer(window->windowInfo()->windowType);
    go->GetTransform()->SetParent(layer, false);
    // The window enters the cache only now, so code run by EnsureCreated must not request it by
    // name: the lookup would miss and build a second one.
    allList[key] = window;
    return window;
}

BaseWindow* WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (window == nullptr) {
        Log::Error("open window fail window is null " + std::string(name));
        return nullptr;
    }
    if (window->hasOpen) return window;
    // The group is closed before this window's name joins openList, otherwise the window would be
    // among those asked to close.
    if (int group = window->windowInfo()->group; group != 0) CloseGroupWindow(group);
    // Listed before DoOpen, so IsOpen already answers true for code that runs while the window
    // opens.
    openList.emplace_back(name);
    window->GetTransform()->SetAsLastSibling();
    if (IsPopUp(*window->windowInfo())) SoundMgr::PlayEffect(Sfx::PopupOpen);
    window->DoOpen();
    return window;
}

void WindowMgr::CloseWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (window == nullptr) {
        Log::Error("open window fail window is null " + std::string(name));
        return;
    }
    if (!window->hasOpen) return;
    // Taken off the list before DoClose, so IsOpen is already false while the window closes.
    if (auto it = std::find(openList.begin(), openList.end(), name); it != openList.end()) openList.erase(it);
    if (IsPopUp(*window->windowInfo())) SoundMgr::PlayEffect(Sfx::PopupClose);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy: closing changes openList, and a window may open or close others while it closes.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        BaseWindow* window = GetWindow(name);
        // The copy may still name a window that an earlier turn closed, so CloseWindow can be
        // called on one that is no longer open.
        if (window != nullptr && window->windowInfo()->group == group) window->CloseWindow();
    }
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}

bool WindowMgr::CloseTopWindow() {
    // Walks from the newest window back and skips those that are not pop-ups. The return right
    // after CloseWindow matters, because closing may erase from openList and invalidate the
    // iterator.
    for (auto it = openList.rbegin(); it != openList.rend(); ++it) {
        BaseWindow* window = GetWindow(*it);
        if (window == nullptr) continue;
        if (!IsPopUp(*window->windowInfo())) continue;
        window->CloseWindow();
        return true;
    }
    return false;
}

void WindowMgr::AddMask(BaseWindow* window) {
    // Gives back a mask the window already holds, so it never has two; the search below may pick
    // that same one again.
    ReleaseMask(window);
    MaskItemView* item = nullptr;
    for (auto& m : maskItemViewList)
        if (m->State == UIMaskState::None && m->ItemGO) {
            item = m.get();
            break;
        }
    Transform* layer = window->GetTransform()->Parent();
    if (item == nullptr) {
        GameObject* go = LoadUITemplate("WindowMask", layer);
        // Without a mask object the window simply stays unmasked, and nothing joins the pool.
        if (go == nullptr) return;
        maskItemViewList.push_back(std::make_unique<MaskItemView>());
        item = maskItemViewList.back().get();
        item->ItemGO = go;
    }
    GameObject* go = item->ItemGO.Get();
    go->SetLayer(window->GetGameObject()->Layer());
    go->SetName("Mask");
    go->GetTransform()->SetParent(layer, false);
    // The mask takes the window's place among its siblings and the window moves one further. It goes
    // to the end first, so that taking it out of an earlier place does not shift the window.
    go->GetTransform()->SetAsLastSibling();
    // For example, mask, A, window becomes A, window, mask; the window's index is then 1, and
    // placing the mask there gives A, mask, window.
    go->GetTransform()->SetSiblingIndex(window->GetTransform()->GetSiblingIndex());
    item->State = UIMaskState::Use;
    go->SetActive(true);
    window->mask = item;
}

void WindowMgr::ReleaseMask(BaseWindow* window) {
    MaskItemView* item = window->mask;
    if (item == nullptr) return;
    // The entry stays in the pool, marked free, and the window forgets it, so a second release
    // does nothing.
    item->State = UIMaskState::None;
    if (GameObject* go = item->ItemGO.Get()) go->SetActive(false);
    window->mask = nullptr;
}
