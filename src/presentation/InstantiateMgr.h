// InstantiateMgr: the main pool of scene objects made from templates: hidden idle instances under one holder,
// handed out first in, first out.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class Transform;

class InstantiateMgr : public Singleton<InstantiateMgr> {
public:
    // Instances made per refill.
    static constexpr int Num = 1;

    // Empties the pools and makes the holder object "ObjectPool" (kept across scene loads: pooled
    // instances live for the whole run).
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    // A new instance of "Prefab/" + path + "/" + name at the spawn position (or the origin) with no
    // rotation, named name + "(Clone)"; not pooled. nullptr when the template does not load (logged
    // by the loader).
    GameObject* GetObject(std::string_view path, std::string_view name,
                          std::optional<Vector3> position = std::nullopt);
    // Makes Num instances, hidden under the holder, at the end of the idle list of `name`.
    void FillObjectPool(std::string_view path, std::string_view name);
    // The first idle instance of `name` (made if none is idle), still hidden and under the holder: the
    // caller places and shows it. nullptr when the template does not load.
    GameObject* GetFromObjectPool(std::string_view path, std::string_view name);
    // Back to the end of the idle list of its name without the "(Clone)" ending, hidden, under the
    // holder; an object whose name has no list is left as it is.
    void RecoveryObject(GameObject* obj);

    Transform* poolTF() const { return m_poolTF.Get(); }
    // Idle instances of a name (tests and benches).
    std::size_t IdleCount(std::string_view name) const;

    // Idle instances, first in first out. A vector, not a deque: a deque used as a queue makes and frees a
    // block every few dozen takes, and bills are taken and returned at every payment.
    std::map<std::string, std::vector<ObjPtr<GameObject>>, std::less<>> ObjectPoolDic;

private:
    friend class Singleton<InstantiateMgr>;
    InstantiateMgr() = default;
    Transform* Holder();

    ObjPtr<Transform> m_poolTF;
};
