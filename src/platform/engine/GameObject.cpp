// GameObject: creation, activation, components, lookup by name and tag, and the free object functions.
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

// Builds objects around a transform, keeps the active state of whole subtrees in step, and offers
// searches and deferred or immediate destruction. The active scene owns each object, and the
// object owns its components, with the transform in slot 0. SetActive changes an object's own
// flag, from which RefreshActive derives the state in the hierarchy and drives the engine's awake,
// enable and disable steps. Behaviours added to an inactive object are awoken by that same path
// later. Destroy only queues through the engine, while DestroyImmediate acts at once.
GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return CreateWithTransform(name, parent, std::make_unique<Transform>());
}

// The transform goes in as the first component, a place ReplaceTransform relies on. A null
// transform gets a plain one.
GameObject* GameObject::CreateWithTransform(std::string_view name, Transform* parent,
                                            std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->m_name = name;
    if (!transform) transform = std::make_unique<Transform>();
    transform->m_gameObject = owned.get();
    owned->m_transform = transform.get();
    owned->m_components.push_back(std::move(transform));
    owned->ForgetLookups();
    GameObject* go = Scene::Active().Adopt(std::move(owned));
    if (parent != nullptr) {
        parent->AttachChild(go->m_transform, -1);
        // The state is copied without callbacks, as a new object has no behaviours to tell yet.
        // Under an inactive parent it therefore starts inactive in the hierarchy.
        go->m_activeInHierarchy = parent->GetGameObject()->m_activeInHierarchy;
    } else {
        Scene::Active().AddRoot(go->m_transform);
    }
    return go;
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the transform last.
    while (!m_components.empty()) {
        // Repeated before each removal, because every pop changes the set of components that
        // lookups answer from.
        ForgetLookups();
        m_components.pop_back();
    }
    ForgetLookups();
}

GameObject* GameObject::ParentObject() const {
    Transform* p = m_transform->Parent();
    return p != nullptr ? p->GetGameObject() : nullptr;
}

// Only the root's flag counts, so a whole tree persists or goes together, and a flag on an object
// later moved under another root has no effect there.
bool GameObject::IsPersistent() const {
    const Transform* t = m_transform;
    while (t->Parent() != nullptr)
        t = t->Parent();
    return t->GetGameObject()->m_persistent;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActive();
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "GameObject::SetLayer: layers are 0..31");
    // Where asserts are compiled out, the value is clamped instead: -1 becomes 0 and 40 becomes
    // 31.
    m_layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::RefreshActive() {
    GameObject* parent = ParentObject();
    bool want = m_activeSelf && (parent == nullptr || parent->m_activeInHierarchy);
    // Switching on a child of an inactive parent ends here; its callbacks come when the parent is
    // switched on.
    if (want == m_activeInHierarchy) return;
    // Every flag of the subtree is set before the first callback, so OnEnable sees a settled hierarchy.
    // The lists are reused from call to call (one pair per nesting level, since a callback may switch
    // other objects), so showing and hiding pooled objects costs no allocation once warm.
    struct Scratch {
        std::vector<ObjPtr<GameObject>> changed;
        std::vector<GameObject*> stack;
    };
    // Held by pointer so that a nested call growing the pool cannot move the lists an outer call
    // is still walking.
    static std::vector<std::unique_ptr<Scratch>> scratchPool;
    static std::size_t depth = 0;
    if (scratchPool.size() <= depth) scratchPool.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *scratchPool[depth];
    // Gives the level back on every way out, including an exception from a callback.
    struct DepthGuard {
        std::size_t& d;
        explicit DepthGuard(std::size_t& level) : d(level) { ++d; }
        ~DepthGuard() { --d; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    } guard(depth);
    std::vector<ObjPtr<GameObject>>& changed = scratch.changed;
    std::vector<GameObject*>& stack = scratch.stack;
    changed.clear();
    stack.clear();
    stack.push_back(this);
    // Parents are handled before their children, so the parent's flag is already final when a
    // child's state is worked out. A child whose state stays the same is skipped with its whole
    // subtree: on showing a parent, a child switched off by itself stays off and nothing below it
    // is visited.
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        GameObject* p = go->ParentObject();
        bool state = go->m_activeSelf && (p == nullptr || p->m_activeInHierarchy);
        if (go != this && state == go->m_activeInHierarchy) continue;
        go->m_activeInHierarchy = state;
        changed.emplace_back(go);
        const auto& children = go->m_transform->Children();
        // Pushed in reverse so that the first child is popped first and callbacks follow sibling
        // order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back((*it)->GetGameObject());
    }
    // All transforms hear of the change before any behaviour does. The references are checked on
    // each pass because a callback may have destroyed an object in the list.
    for (const ObjPtr<GameObject>& ref : changed)
        if (GameObject* go = ref.Get()) go->m_transform->OnActiveInHierarchyChanged();
    Engine& engine = Engine::Instance();
    for (const ObjPtr<GameObject>& ref : changed) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        // Goes by index and asks for the size each time, since a callback may add components and
        // move the vector's storage.
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            if (b == nullptr) continue;
            // A callback may have changed the state again; follow what it is now.
            if (go->m_activeInHierarchy) {
                // A behaviour that has not awoken goes through Awake first, even if it is
                // disabled; an awoken one is enabled only if its own flag is on.
                if (!b->m_awoken)
                    engine.AwakeAndEnable(b);
                else if (b->m_enabled)
                    engine.Enable(b);
            } else {
                engine.Disable(b);
                // Sent to disabled behaviours too, but not to those that never awoke.
                if (b->m_awoken) b->OnObjectDeactivated();
            }
        }
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        // Ownership passes to the new pointer through t, so the old one must let go first or the
        // transform would be deleted twice.
        component.release();
        return ReplaceTransform(std::unique_ptr<Transform>(t));
    }
    Component* c = component.get();
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    ForgetLookups();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // The engine must know the behaviour before it is awoken. On an inactive object Awake
        // waits for RefreshActive.
        Engine::Instance().OnBehaviourAdded(b);
        if (m_activeInHierarchy) Engine::Instance().AwakeAndEnable(b);
    }
    return c;
}

// Swaps in another kind of transform while keeping the local values, parent, children and place
// among siblings. Pointers to the old transform are invalid afterwards.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* old = m_transform;
    Transform* t = transform.get();
    t->m_gameObject = this;
    t->m_localPosition = old->m_localPosition;
    t->m_localRotation = old->m_localRotation;
    t->m_localScale = old->m_localScale;
    ++Transform::s_hierarchyVersion;
    t->m_parent = old->m_parent;
    t->m_children = std::move(old->m_children);
    old->m_children.clear();
    for (Transform* child : t->m_children)
        child->m_parent = t;
    if (t->m_parent != nullptr) {
        // Replaced in its own slot rather than removed and added, so the order of siblings, and of
        // roots below, does not change.
        for (Transform*& sibling : t->m_parent->m_children)
            if (sibling == old) sibling = t;
    } else {
        Scene& scene = Scene::Active();
        for (Transform*& root : scene.m_roots)
            if (root == old) root = t;
    }
    m_transform = t;
    t->m_dirty = false;
    t->MarkDirty();
    // This assignment destroys the old transform, so everything must have been taken from it and
    // every link turned to the new one by now.
    m_components[0] = std::move(transform);
    ForgetLookups();
    if (t->m_parent != nullptr) t->m_parent->OnChildrenChanged();
    t->OnParentChanged();
    return t;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    std::size_t slash = nameOrPath.find('/');
    Scene& scene = Scene::Active();
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        // Roots may share a name, so a failed or inactive match moves on to the next root.
        // "UI/Panel" looks for "Panel" under each active root called "UI".
        for (Transform* root : scene.Roots()) {
            if (root->Name() != first || !root->GetGameObject()->ActiveInHierarchy()) continue;
            Transform* t = root->Find(nameOrPath.substr(slash + 1));
            if (t != nullptr && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        }
        return nullptr;
    }
    std::vector<Transform*> stack(scene.Roots().rbegin(), scene.Roots().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->GetGameObject();
        // An inactive object hides its whole subtree from the search, as nothing below it can be
        // active.
        if (!go->ActiveInHierarchy()) continue;
        if (go->Name() == nameOrPath) return go;
        auto children = t->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// Walks the active hierarchy depth first, so results come in hierarchy order, parents before
// children.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Scene& scene = Scene::Active();
    std::vector<Transform*> stack(scene.Roots().rbegin(), scene.Roots().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->GetGameObject();
        if (!go->ActiveInHierarchy()) continue;
        if (go->CompareTag(tag)) out.push_back(go);
        auto children = t->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

// Returns the first match in hierarchy order, but still walks the whole scene and builds the full
// list.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Destroy(GameObject* object) {
    // A second call for an object already waiting is ignored, so it is not queued twice.
    if (object == nullptr || object->IsDestroyPending()) return;
    Engine::Instance().QueueDestroy(object);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) return;
    // Written as a negation so that NaN, like zero and negative delays, destroys without a timer.
    if (!(delaySeconds > 0.0f)) {
        Destroy(object);
        return;
    }
    // The object may be gone before the delay ends; the reference then yields null, which Destroy
    // ignores.
    ObjPtr<GameObject> ref(object);
    Tweens::DelayedCall(
        delaySeconds, [ref] { Destroy(ref.Get()); }, object);
}

void Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyPending()) return;
    // Other code here uses m_transform without a null check, so an object must keep its transform
    // for life.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::ErrorF("Destroy: the transform of {} cannot be removed; destroy the object instead",
                    component->Name());
        return;
    }
    Engine::Instance().QueueDestroy(component);
}

// Does not look at the pending flag, so an object already queued can still be destroyed at once.
void DestroyImmediate(GameObject* object) {
    if (object != nullptr) Engine::Instance().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Children are refused because IsPersistent reads the flag of the root alone.
    if (object->ParentObject() != nullptr) {
        Log::WarningF("DontDestroyOnLoad only works for root objects: {}", object->Name());
        return;
    }
    object->m_persistent = true;
}
