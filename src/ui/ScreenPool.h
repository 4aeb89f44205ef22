// ScreenPool: idle copies of the screens' element templates (gain numbers, flying coins, action rows).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class Transform;

// Elements come from "ui/Prefab/<name>" and go back here when they are done, hidden under the
// holder "ScreenPool", so a long session makes each element only as often as it was shown at once.
// Copies destroyed from outside (a scene reset) are simply forgotten.
class ScreenPool : public Singleton<ScreenPool> {
public:
    // An idle copy of the element, or a new one; placed under parent, still inactive. nullptr (after
    // the loader's error line) when the template is missing.
    GameObject* Take(std::string_view name, Transform* parent);
    // Hides the copy and keeps it for the next Take of the same element; a copy this pool never
    // made is left alone.
    void Give(GameObject* go);

    // Idle copies of an element (tests).
    std::size_t IdleCount(std::string_view name) const;

private:
    friend class Singleton<ScreenPool>;
    ScreenPool() = default;
    Transform* Holder();

    struct Made {
        ObjPtr<GameObject> go;
        std::string name;
    };
    std::map<std::string, std::vector<ObjPtr<GameObject>>, std::less<>> m_idle;
    std::vector<Made> m_made;
    ObjPtr<GameObject> m_holder;
};
