// ObjectPool: handing out and taking back instances by name.
#include "presentation/ObjectPool.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "data/LocalAssetMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"

GameObject* ObjectPool::GetGO(std::string_view path, std::string_view name, Transform* parent,
                              bool isResetPos) {
    // The key is formed on the stack: a popup or a bill is taken many times a second, and a name with
    // "(Clone)" is too long for a string's own buffer.
    char keyBuffer[256];
    const auto formed = fmt::format_to_n(keyBuffer, sizeof keyBuffer, "{}(Clone)", name);
    const std::string longKey =
        formed.size > sizeof keyBuffer ? fmt::format("{}(Clone)", name) : std::string();
    const std::string_view key =
        longKey.empty() ? std::string_view(keyBuffer, formed.size) : std::string_view(longKey);
    GameObject* go = nullptr;
    auto it = poolDic.find(key);
    if (it != poolDic.end()) {
        // Instances destroyed behind the pool's back (a scene load takes top-level ones) are dropped.
        std::erase_if(it->second, [](const ObjPtr<GameObject>& p) { return !p; });
        if (!it->second.empty()) {
            go = it->second.front().Get();
            it->second.erase(it->second.begin());
            go->GetTransform()->SetParent(parent);
        }
    }
    if (go == nullptr) {
        auto cached = GODic.find(name);
        const ObjectTemplate* tmpl = cached != GODic.end() ? cached->second : nullptr;
        if (tmpl == nullptr) {
            tmpl = LocalAssetMgr::Load_Template(path.empty() ? std::string(name)
                                                             : fmt::format("{}/{}", path, name));
            if (tmpl == nullptr) return nullptr;
            GODic[std::string(name)] = tmpl;
        }
        LoadResult<GameObject*> built = TemplateLibrary::Instance().Build(*tmpl, parent);
        if (!built) {
            Log::ErrorF("ObjectPool GetGO {}: {}", name, built.error);
            return nullptr;
        }
        go = built.value;
        // The idle list gets room for every instance made under this name now, while this frame
        // allocates anyway, so that taking them all back later never grows it.
        auto idle = poolDic.find(key);
        if (idle == poolDic.end())
            idle = poolDic.emplace(std::string(key), std::vector<ObjPtr<GameObject>>{}).first;
        idle->second.reserve(++m_made[idle->first]);
    }
    go->SetName(key);
    if (isResetPos) {
        go->GetTransform()->SetLocalPosition(Vector3::Zero());
        go->GetTransform()->SetLocalRotation(Quaternion::Identity());
    }
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::Recycle(GameObject* obj, bool isResetParent) {
    if (obj == nullptr) return nullptr;
    auto& list = poolDic[obj->Name()];
    assert(std::none_of(list.begin(), list.end(), [obj](const ObjPtr<GameObject>& p) { return p == obj; }) &&
           "Recycle: the object is already idle in the pool");
    list.emplace_back(obj);
    if (isResetParent) obj->GetTransform()->SetParent(nullptr);
    obj->SetActive(false);
    return obj;
}

void ObjectPool::Clear() {
    poolDic.clear();
    GODic.clear();
    allPoolDic.clear();
    m_made.clear();
}
