// ObjectPool: the second pool of scene objects, keyed by instance name, with a cache of loaded templates; no
// holder object.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class ObjectTemplate;
class Transform;

class ObjectPool : public Singleton<ObjectPool> {
public:
    // The first idle instance named name + "(Clone)" moved under `parent`, or a new one made there from
    // the cached template ("Prefab/" + path + "/" + name, or "Prefab/" + name without a path). Named
    // name + "(Clone)", shown; with isResetPos its local position and rotation become zero. nullptr
    // when the template does not load.
    GameObject* GetGO(std::string_view path, std::string_view name, Transform* parent, bool isResetPos);
    // Without a parent the instance sits at the top level of the scene.
    GameObject* Get(std::string_view name, bool isResetPos) { return GetGO({}, name, nullptr, isResetPos); }
    GameObject* Get(std::string_view path, std::string_view name, bool isResetPos) {
        return GetGO(path, name, nullptr, isResetPos);
    }
    GameObject* Get(std::string_view path, std::string_view name, Transform* parent, bool isResetPos) {
        return GetGO(path, name, parent, isResetPos);
    }
    // To the end of the idle list of the object's current name; to the top level with isResetParent; hidden.
    GameObject* Recycle(GameObject* obj, bool isResetParent);
    void Clear();

    std::map<std::string, std::vector<ObjPtr<GameObject>>, std::less<>> poolDic;
    std::map<std::string, const ObjectTemplate*, std::less<>> GODic;
    std::map<std::string, std::vector<ObjPtr<GameObject>>, std::less<>> allPoolDic;

private:
    friend class Singleton<ObjectPool>;
    ObjectPool() = default;

    // How many instances were made under each name: the idle list keeps room for them all.
    std::map<std::string, std::size_t, std::less<>> m_made;
};
