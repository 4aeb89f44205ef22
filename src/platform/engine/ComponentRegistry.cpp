// ComponentRegistry: the table of component types by name and by C++ type.
#include "platform/engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace {

// Keeps two tables: type name to factory, cloner and reader, and C++ type to name. Creation starts
// from a name; cloning, reading and naming start from a live component, whose dynamic type leads
// to the name and from there to the entry.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    ComponentRegistry::Factory factory;
    ComponentRegistry::Cloner cloner;
    ComponentRegistry::Reader reader;
    bool isTransform = false;
};

struct Tables {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};

// Built on first use, so registration does not depend on the order of static initialisation.
Tables& State() {
    static Tables tables;
    return tables;
}

const TypeInfo* ByName(std::string_view name) {
    auto& t = State();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const TypeInfo* ByType(const Component& c) {
    auto& t = State();
    auto it = t.nameOf.find(std::type_index(typeid(c)));
    return it == t.nameOf.end() ? nullptr : ByName(it->second);
}

} // namespace

void ComponentRegistry::Add(std::string_view typeName, std::type_index type, Factory factory, Cloner cloner,
                            Reader reader, bool isTransform) {
    auto& t = State();
    TypeInfo info{std::string(typeName), type,       std::move(factory), std::move(cloner),
                  std::move(reader),     isTransform};
    t.byName.insert_or_assign(std::string(typeName), std::move(info));
    // One type may have two names: after "A" and then "B" for the same T, both create a T, but
    // NameOf answers "B".
    t.nameOf.insert_or_assign(type, std::string(typeName));
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& t = State();
    auto it = t.byName.find(typeName);
    if (it == t.byName.end()) return;
    // The type's entry goes only if it still holds this name: removing "A" in that case must leave
    // T known as "B".
    auto named = t.nameOf.find(it->second.type);
    if (named != t.nameOf.end() && named->second == typeName) t.nameOf.erase(named);
    t.byName.erase(it);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return ByName(typeName) != nullptr;
}

bool ComponentRegistry::IsTransformType(std::string_view typeName) {
    if (typeName == "Transform") return true;
    const TypeInfo* info = ByName(typeName);
    return info != nullptr && info->isTransform;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    // A registered "Transform" takes precedence; the built-in one is the fallback.
    if (typeName == "Transform" && ByName(typeName) == nullptr) return std::make_unique<Transform>();
    const TypeInfo* info = ByName(typeName);
    return info != nullptr ? info->factory() : nullptr;
}

void ComponentRegistry::ReadFields(Component& component, FieldReader& reader) {
    const TypeInfo* info = ByType(component);
    // A reader given at registration replaces the virtual ReadFields; it is not called in
    // addition.
    if (info != nullptr && info->reader)
        info->reader(component, reader);
    else
        component.ReadFields(reader);
}

std::unique_ptr<Component> ComponentRegistry::CloneOf(const Component& component) {
    const TypeInfo* info = ByType(component);
    return info != nullptr && info->cloner ? info->cloner(component) : nullptr;
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    if (const TypeInfo* info = ByType(component)) return info->name;
    if (typeid(component) == typeid(Transform)) return "Transform";
    return {};
}
