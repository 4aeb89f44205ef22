// InstantiateMgr: making instances from templates and keeping the idle ones.
#include "presentation/InstantiateMgr.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "data/LocalAssetMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"

// Builds scene objects from templates and lends them out again, keeping one idle list per name.
// GetFromObjectPool takes from the front of a list and calls FillObjectPool when it is empty;
// RecoveryObject puts the object at the back. The object's name is the only link to its list, so a
// borrowed object must keep it. Init forgets the idle instances without destroying them.
void InstantiateMgr::Init() {
    ObjectPoolDic.clear();
    GameObject* holder = GameObject::Create("ObjectPool");
    DontDestroyOnLoad(holder);
    m_poolTF = holder->GetTransform();
}

// The holder is also made anew if the old one was destroyed, since the pointer then tests as
// empty.
Transform* InstantiateMgr::Holder() {
    // Pools used before Init (tools, tests) still get a holder.
    if (!m_poolTF) {
        GameObject* holder = GameObject::Create("ObjectPool");
        DontDestroyOnLoad(holder);
        m_poolTF = holder->GetTransform();
    }
    return m_poolTF.Get();
}

GameObject* InstantiateMgr::GetObject(std::string_view path, std::string_view name,
                                      std::optional<Vector3> position) {
    const ObjectTemplate* tmpl = LocalAssetMgr::Load_Template(fmt::format("{}/{}", path, name));
    if (tmpl == nullptr) return nullptr;
    LoadResult<GameObject*> built = TemplateLibrary::Instance().Build(*tmpl);
    if (!built) {
        Log::ErrorF("GetObject {}/{}: {}", path, name, built.error);
        return nullptr;
    }
    GameObject* go = built.value;
    go->SetName(fmt::format("{}(Clone)", name));
    go->GetTransform()->SetPosition(position.value_or(Vector3::Zero()));
    go->GetTransform()->SetRotation(Quaternion::Identity());
    return go;
}

void InstantiateMgr::FillObjectPool(std::string_view path, std::string_view name) {
    auto it = ObjectPoolDic.find(name);
    // The list is made even if the template then fails to build, which leaves it empty and the
    // caller with nullptr.
    if (it == ObjectPoolDic.end())
        it = ObjectPoolDic.emplace(std::string(name), std::vector<ObjPtr<GameObject>>{}).first;
    for (int i = 0; i < Num; ++i) {
        GameObject* go = GetObject(path, name);
        if (go == nullptr) continue;
        it->second.emplace_back(go);
        go->GetTransform()->SetParent(Holder());
        go->SetActive(false);
    }
}

GameObject* InstantiateMgr::GetFromObjectPool(std::string_view path, std::string_view name) {
    auto it = ObjectPoolDic.find(name);
    // Instances destroyed behind the pool's back are dropped on the way.
    while (it != ObjectPoolDic.end() && !it->second.empty() && !it->second.front())
        it->second.erase(it->second.begin());
    if (it == ObjectPoolDic.end() || it->second.empty()) {
        FillObjectPool(path, name);
        // Looked up again because the refill may have just created the list.
        it = ObjectPoolDic.find(name);
    }
    if (it == ObjectPoolDic.end() || it->second.empty()) return nullptr;
    GameObject* go = it->second.front().Get();
    it->second.erase(it->second.begin());
    return go;
}

void InstantiateMgr::RecoveryObject(GameObject* obj) {
    if (obj == nullptr) return;
    const std::string& full = obj->Name();
    // The ending "(Clone)" is 7 characters: "Customer(Clone)" has 15, so the first 8, "Customer",
    // are the key. A shorter name would make the subtraction wrap around.
    if (full.size() < 7) return;
    auto it = ObjectPoolDic.find(std::string_view(full).substr(0, full.size() - 7));
    if (it == ObjectPoolDic.end()) return;
    // An object listed twice would be handed to two callers at once. The check runs only in builds
    // with asserts on.
    assert(std::none_of(it->second.begin(), it->second.end(),
                        [obj](const ObjPtr<GameObject>& p) { return p == obj; }) &&
           "RecoveryObject: the object is already idle in the pool");
    it->second.emplace_back(obj);
    obj->SetActive(false);
    obj->GetTransform()->SetParent(Holder());
}

std::size_t InstantiateMgr::IdleCount(std::string_view name) const {
    auto it = ObjectPoolDic.find(name);
    return it == ObjectPoolDic.end() ? 0 : it->second.size();
}
