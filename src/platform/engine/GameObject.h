// GameObject: a named node of the scene with a transform, an active flag, a tag, a layer and components.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class Scene;

class GameObject final : public Object {
public:
    // A new object in the scene, under `parent` (at its local origin) or as a root.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);
    // The same with a transform of a derived type (RectTransform for interface objects).
    template <typename TransformT>
    static GameObject* CreateWith(std::string_view name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TransformT>);
        return CreateWithTransform(name, parent, std::make_unique<TransformT>());
    }
    static GameObject* CreateWithTransform(std::string_view name, Transform* parent,
                                           std::unique_ptr<Transform> transform);

    // The first active object with this name, or the object at a slash path from a root ("Canvas/Top").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string_view tag) { m_tag = tag; }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // 0..31.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    Transform* GetTransform() const { return m_transform; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
        } else {
            return static_cast<T*>(
                AddComponent(std::unique_ptr<Component>(std::make_unique<T>(std::forward<Args>(args)...))));
        }
    }
    // Takes ownership; a Transform-derived component replaces the transform instead (keeping the hierarchy).
    Component* AddComponent(std::unique_ptr<Component> component);
    // Swaps the transform for one of a derived type, carrying over parent, children and local values.
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    // The first component that is a T. Each type's answer is remembered until the components change, so
    // a behaviour that asks every frame pays a short scan of pointers, not a dynamic_cast per component.
    template <typename T> T* GetComponent() const {
        const void* key = &LookupKey<T>::id;
        for (const Lookup& l : m_lookups)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        m_lookups.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->Children())
            if (T* t = child->GetGameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* go = this; go != nullptr; go = go->ParentObject())
            if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    GameObject* ParentObject() const;
    // Kept across scene reloads (a property of the root).
    bool IsPersistent() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject() = default;
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : m_transform->Children())
            child->GetGameObject()->template CollectInChildren<T>(out, includeInactive);
    }
    // Recomputes active-in-hierarchy here and below after a change of the flag or of the parent.
    void RefreshActive();
    // Forgets the remembered answers of GetComponent; every change of m_components calls it.
    void ForgetLookups() { m_lookups.clear(); }

    // One address per component type asked for.
    template <typename T> struct LookupKey { static constexpr char id = 0; };
    struct Lookup {
        const void* key;
        void* found; // a T* of the key's type, or null
    };

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<Lookup> m_lookups;
    std::size_t m_sceneIndex = 0;
};

// Destroys at the end of the frame: OnDisable and OnDestroy of the object's behaviours and its children's.
void Destroy(GameObject* object);
void Destroy(Component* component);
// The same after a delay in scaled seconds (at the end of the frame in which it runs out).
void Destroy(GameObject* object, float delaySeconds);
// At once; for tear-down code that must not wait for the frame to end.
void DestroyImmediate(GameObject* object);
// Keeps the object's tree across scene reloads; only roots can be kept.
void DontDestroyOnLoad(GameObject* object);
// A deep copy of the tree and its components named name + "(Clone)"; references between the copied
// components are moved onto the copies. Awake/OnEnable run once the whole copy is built.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// The first T on an object active in the hierarchy, roots in order, depth first.
template <typename T> T* FindObjectOfType();
template <typename T> std::vector<T*> FindObjectsOfType();

#include "platform/engine/Scene.h"

template <typename T> T* FindObjectOfType() {
    for (Transform* root : Scene::Active().Roots())
        if (T* t = root->GetGameObject()->GetComponentInChildren<T>(false)) return t;
    return nullptr;
}
template <typename T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Transform* root : Scene::Active().Roots()) {
        auto part = root->GetGameObject()->GetComponentsInChildren<T>(false);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}
