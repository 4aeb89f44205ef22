// Component: the defaults every component shares.
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

// Answers from the owning GameObject, with null or an empty name while unattached, and leaves
// cloning and type names to ComponentRegistry, which looks up the dynamic type.
Transform* Component::GetTransform() const {
    return m_gameObject != nullptr ? m_gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return m_gameObject != nullptr ? m_gameObject->Name() : none;
}

void Component::ReadFields(FieldReader& /*reader*/) {}

std::unique_ptr<Component> Component::Clone() const {
    return ComponentRegistry::CloneOf(*this);
}

void Component::RemapReferences(const CloneMap& /*map*/) {}

std::string Component::TypeName() const {
    std::string_view name = ComponentRegistry::NameOf(*this);
    if (!name.empty()) return std::string(name);
    return typeid(*this).name();
}
