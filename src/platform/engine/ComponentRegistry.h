// ComponentRegistry: component types by name, so templates can create them ("Button", "MainWindow").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

// Register each type once at start-up with an explicit call (static initialisers are dropped from
// static libraries). Registering a name again replaces it.
// Templates are checked by building them once and throwing the tree away, so a component's constructor
// and ReadFields must not reach outside the component: anything that joins a manager belongs in Awake.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;
    using Reader = std::function<void(Component&, FieldReader&)>;

    // T must be default constructible; a copyable T is copied by Instantiate through its copy
    // constructor. Fields are read by T::ReadFields unless a reader is given.
    template <typename T> static void Register(std::string_view typeName, Reader reader = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        Cloner cloner;
        if constexpr (std::is_copy_constructible_v<T>)
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        Add(
            typeName, std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, std::move(cloner),
            std::move(reader), std::is_base_of_v<Transform, T>);
    }
    static void Unregister(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);
    static bool IsTransformType(std::string_view typeName);

    // nullptr for unknown names.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    // Reads a template entry into a component of a registered type.
    static void ReadFields(Component& component, FieldReader& reader);
    // A copy through the registered copy constructor; nullptr when the type is not registered or not
    // copyable.
    static std::unique_ptr<Component> CloneOf(const Component& component);
    // The registered name of the component's dynamic type, or empty.
    static std::string_view NameOf(const Component& component);

private:
    static void Add(std::string_view typeName, std::type_index type, Factory factory, Cloner cloner,
                    Reader reader, bool isTransform);
};
