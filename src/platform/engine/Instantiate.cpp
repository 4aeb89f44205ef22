// Instantiate: deep copies of object trees, with references between the copied components moved onto the
// copies.
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {

// Copies one object and then its children depth first, entering each original and its copy in the
// map and listing the copied components. References still point at the originals until Instantiate
// walks that list once the whole tree exists.
GameObject* CloneTree(const GameObject* src, Transform* parent, CloneMap& map,
                      std::vector<Component*>& copies) {
    std::unique_ptr<Component> t = src->GetTransform()->Clone();
    // The cast only looks at the pointer, so t must release it once transform owns it. Where the
    // cast yields null, a plain Transform is copied instead.
    std::unique_ptr<Transform> transform(dynamic_cast<Transform*>(t.get()));
    if (transform)
        t.release();
    else
        transform = std::make_unique<Transform>(*src->GetTransform());
    GameObject* go = GameObject::CreateWithTransform(src->Name(), parent, std::move(transform));
    // Flags first, while there is nothing to call back.
    if (!src->ActiveSelf()) go->SetActive(false);
    go->SetTag(src->Tag());
    go->SetLayer(src->Layer());
    map.Add(src, go);
    map.Add(src->GetTransform(), go->GetTransform());
    copies.push_back(go->GetTransform());
    const auto& components = src->Components();
    // Starts at 1 because the transform was already copied and mapped above.
    for (std::size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (c->IsDestroyPending()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::ErrorF("Instantiate: {} on {} cannot be copied and is left out", c->TypeName(), src->Name());
            continue;
        }
        // Mapped before the move below, which empties copy.
        map.Add(c, copy.get());
        copies.push_back(go->AddComponent(std::move(copy)));
    }
    for (Transform* child : src->GetTransform()->Children())
        if (!child->GetGameObject()->IsDestroyPending())
            CloneTree(child->GetGameObject(), go->GetTransform(), map, copies);
    return go;
}

} // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    Engine::BuildScope scope;
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* copy = CloneTree(original, parent, map, copies);
    copy->SetName(original->Name() + "(Clone)");
    // Needs the complete map: a component may refer to an object that was copied after it.
    for (Component* c : copies)
        c->RemapReferences(map);
    // The copy holds the original's local values, which mean another place under a new parent, so
    // world position and rotation are set again; scale is not.
    if (worldPositionStays && parent != nullptr) {
        copy->GetTransform()->SetPosition(original->GetTransform()->Position());
        copy->GetTransform()->SetRotation(original->GetTransform()->Rotation());
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    // Opened around the inner call so that placing the copy still falls within a build scope.
    Engine::BuildScope scope;
    GameObject* copy = Instantiate(original, parent, false);
    if (copy != nullptr) {
        copy->GetTransform()->SetPosition(position);
        copy->GetTransform()->SetRotation(rotation);
    }
    return copy;
}
