// The screens' element pool.
#include "ui/ScreenPool.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/WindowMgr.h"

// Lends out copies of UI elements by name and takes them back for reuse. Take looks through the
// idle list for that name before loading a template, and Give uses m_made to learn which idle list
// a returned copy belongs to. References are held as ObjPtr, so copies destroyed elsewhere read as
// null and are passed over. The holder is made on first use, and again if it has been destroyed.
Transform* ScreenPool::Holder() {
    if (GameObject* holder = m_holder.Get()) return holder->GetTransform();
    GameObject* holder = GameObject::Create("ScreenPool");
    holder->SetActive(false);
    DontDestroyOnLoad(holder);
    m_holder = holder;
    return holder->GetTransform();
}

GameObject* ScreenPool::Take(std::string_view name, Transform* parent) {
    auto it = m_idle.find(name);
    if (it != m_idle.end()) {
        auto& list = it->second;
        while (!list.empty()) {
            GameObject* go = list.front().Get();
            // The entry leaves the list before the null check, so dead references are cleared out
            // on the way to a live copy.
            list.erase(list.begin());
            if (go == nullptr) continue;
            go->SetActive(false);
            go->GetTransform()->SetParent(parent, false);
            return go;
        }
    }
    // Loading under the inactive holder keeps the new copy from being active in the scene before
    // it is switched off and moved to its parent.
    GameObject* go = WindowMgr::LoadUITemplate(name, Holder());
    if (go == nullptr) return nullptr;
    go->SetActive(false);
    go->GetTransform()->SetParent(parent, false);
    // Records of destroyed copies are pruned whenever a new one is made, so m_made does not grow
    // with every scene reset.
    std::erase_if(m_made, [](const Made& m) { return !m.go; });
    m_made.push_back({ObjPtr<GameObject>(go), std::string(name)});
    return go;
}

void ScreenPool::Give(GameObject* go) {
    if (go == nullptr) return;
    auto made = std::find_if(m_made.begin(), m_made.end(), [go](const Made& m) { return m.go.Get() == go; });
    if (made == m_made.end()) return;
    auto& list = m_idle[made->name];
    // A copy given back twice must be listed once, or two later Takes would hand out the same
    // object.
    if (std::any_of(list.begin(), list.end(), [go](const ObjPtr<GameObject>& p) { return p.Get() == go; }))
        return;
    go->SetActive(false);
    go->GetTransform()->SetParent(Holder(), false);
    list.push_back(ObjPtr<GameObject>(go));
}

std::size_t ScreenPool::IdleCount(std::string_view name) const {
    auto it = m_idle.find(name);
    if (it == m_idle.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(),
                      [](const ObjPtr<GameObject>& p) { return p.Get() != nullptr; }));
}
