// Scene: the store of live objects and the order of the roots.
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

Scene& Scene::Active() {
    // Never destroyed: at exit, objects must not call back into an engine, runner list or handle table
    // that static destruction may already have taken down. Engine::Reset is the orderly tear-down.
    static Scene* const scene = new Scene();
    return *scene;
}

void Scene::Reload() {
    m_reloadPending = true;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* go = object.get();
    go->m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    return go;
}

void Scene::Release(GameObject* object) {
    std::size_t index = object->m_sceneIndex;
    if (index >= m_objects.size() || m_objects[index].get() != object) return;
    std::unique_ptr<GameObject> doomed = std::move(m_objects[index]);
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_sceneIndex = index;
    }
    m_objects.pop_back();
    doomed.reset();
}

void Scene::AddRoot(Transform* t, int index) {
    if (index < 0 || index >= RootCount())
        m_roots.push_back(t);
    else
        m_roots.insert(m_roots.begin() + index, t);
}

void Scene::RemoveRoot(Transform* t) {
    auto it = std::find(m_roots.begin(), m_roots.end(), t);
    if (it != m_roots.end()) m_roots.erase(it);
}

int Scene::RootIndex(const Transform* t) const {
    auto it = std::find(m_roots.begin(), m_roots.end(), t);
    return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

void Scene::MoveRoot(Transform* t, int index) {
    RemoveRoot(t);
    index = std::clamp(index, 0, RootCount());
    m_roots.insert(m_roots.begin() + index, t);
}

void Scene::Clear() {
    m_roots.clear();
    // Destroying an object never touches another, so any order will do.
    while (!m_objects.empty())
        m_objects.pop_back();
    m_reloadPending = false;
}
