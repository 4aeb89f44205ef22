// Component: a piece of behaviour or data attached to a GameObject, owned by it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Object.h"

class GameObject;
class Transform;
class FieldReader;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    // A copy starts unattached; Instantiate attaches it to the copied object.
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;
    // The owner's name (Unity's component.name).
    const std::string& Name() const;

    // Reads the fields of a template entry; every key it does not read is a load error. The default
    // reads nothing, so a type with fields overrides this (and calls its base's ReadFields first).
    virtual void ReadFields(FieldReader& reader);
    // A copy for Instantiate. Registered copyable types get one from their copy constructor without
    // writing this; override it for types that hold something a plain copy must not share.
    virtual std::unique_ptr<Component> Clone() const;
    // After a whole tree is copied: point references at objects of the copied tree to their copies.
    // A component that keeps pointers or ObjPtrs to other objects overrides this and calls
    // map.Remap(m_field) for each; references outside the copied tree stay as they are.
    virtual void RemapReferences(const CloneMap& map);
    // The registered type name, or the C++ type's mangled name for unregistered types (messages only).
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
};
