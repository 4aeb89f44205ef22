// Scene: owns every object of the running game, keeps the ordered roots, and reloads.
#pragma once

#include <memory>
#include <span>
#include <vector>

class GameObject;
class Transform;

class Scene {
public:
    // The one scene the engine runs.
    static Scene& Active();

    // Roots in order (objects kept across reloads included).
    std::span<Transform* const> Roots() const { return m_roots; }
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    // Every live object, in no particular order.
    std::size_t ObjectCount() const { return m_objects.size(); }

    // At the end of this frame, destroys every root not kept with DontDestroyOnLoad.
    void Reload();
    bool ReloadPending() const { return m_reloadPending; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    // Frees the object (not its children: the caller walks the tree).
    void Release(GameObject* object);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    int RootIndex(const Transform* t) const;
    void MoveRoot(Transform* t, int index);
    void Clear();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    bool m_reloadPending = false;
};
