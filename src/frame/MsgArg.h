// One positional value of a message payload: a small tagged value that never allocates for scalars.
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;
class Transform;

namespace msgarg_detail {
// One address per type: tells enumeration values and object pointers of different types apart.
template <typename T> struct TypeTag { static constexpr char id = 0; };
template <typename T> constexpr const void* TypeKey() {
    return &TypeTag<std::remove_cv_t<T>>::id;
}
} // namespace msgarg_detail

class MsgArg {
public:
    enum class Kind : std::uint8_t {
        None,
        Bool,
        Int32,
        Int64,
        Float,
        Double,
        Enum,
        Vector2,
        Vector3,
        Text,
        Object
    };

    MsgArg() = default;
    MsgArg(bool v) : m_kind(Kind::Bool) { m_value.b = v; }
    // Every integer type: up to 32 bits signed it is an int, wider or unsigned 32-bit it is a 64-bit int.
    template <std::integral I>
    requires(!std::same_as<I, bool>) MsgArg(I v) {
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
            m_kind = Kind::Int32;
            m_value.i32 = static_cast<std::int32_t>(v);
        } else {
            m_kind = Kind::Int64;
            m_value.i64 = static_cast<std::int64_t>(v);
        }
    }
    MsgArg(float v) : m_kind(Kind::Float) { m_value.f = v; }
    MsgArg(double v) : m_kind(Kind::Double) { m_value.d = v; }
    template <typename E>
    requires std::is_enum_v<E> MsgArg(E v) : m_kind(Kind::Enum), m_type(msgarg_detail::TypeKey<E>()) {
        m_value.i64 = static_cast<std::int64_t>(v);
    }
    MsgArg(Vector2 v) : m_kind(Kind::Vector2) { m_value.v2 = v; }
    MsgArg(Vector3 v) : m_kind(Kind::Vector3) { m_value.v3 = v; }
    MsgArg(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    MsgArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    MsgArg(const char* text) : m_kind(Kind::Text), m_text(text != nullptr ? text : "") {}
    // Any object by pointer. Scene objects (game objects, transforms, components) are kept as engine
    // objects, so a receiver may read one as any of its bases or as what it really is (a RectTransform
    // sent as one reads as a Transform); other objects (a tip) read back only as the type they were sent as.
    template <typename T>
    requires std::is_class_v<T> MsgArg(T* object) : m_kind(Kind::Object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            m_type = msgarg_detail::TypeKey<Object>();
            m_value.object = static_cast<const Object*>(object);
        } else {
            m_type = msgarg_detail::TypeKey<T>();
            m_value.object = static_cast<const void*>(object);
        }
    }
    MsgArg(std::nullptr_t) : m_kind(Kind::Object) {}

    Kind GetKind() const { return m_kind; }
    bool IsNumber() const;

    // Numeric readers convert between the numeric kinds (bool, ints, floats, enumeration values),
    // as a receiver that reads an int as a double expects. Reading text or a pointer as a number is a
    // programmer's mistake: it asserts in debug builds and reads 0.
    bool AsBool() const { return AsInt64() != 0; }
    std::int32_t AsInt() const { return static_cast<std::int32_t>(AsInt64()); }
    std::int64_t AsInt64() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    double AsDouble() const;
    Vector2 AsVector2() const;
    Vector3 AsVector3() const;
    // Text of a text value; the empty text (and a debug assert) for anything else.
    const std::string& AsString() const;

    // An enumeration value (an int of the same number is accepted too), or an object pointer: a scene
    // object as any type it has, another object as exactly the type it was sent as (null for a null
    // pointer or, with a debug assert, a type it does not have).
    template <typename T> T As() const {
        if constexpr (std::is_enum_v<T>) {
            assert((m_kind == Kind::Enum && m_type == msgarg_detail::TypeKey<T>()) || m_kind == Kind::Int32 ||
                   m_kind == Kind::Int64);
            return static_cast<T>(AsInt64());
        } else if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_pointer_t<T>;
            if (m_kind != Kind::Object || m_value.object == nullptr) {
                assert(m_kind == Kind::Object && "payload value is not an object");
                return nullptr;
            }
            if constexpr (std::is_base_of_v<Object, Pointee>) {
                if (m_type == msgarg_detail::TypeKey<Object>()) {
                    auto* object = const_cast<Object*>(static_cast<const Object*>(m_value.object));
                    auto* cast = dynamic_cast<std::remove_cv_t<Pointee>*>(object);
                    assert(cast != nullptr && "payload object is of another type");
                    return cast;
                }
            }
            if (m_type != msgarg_detail::TypeKey<Pointee>()) {
                assert(false && "payload object is of another type");
                return nullptr;
            }
            return static_cast<T>(const_cast<void*>(m_value.object));
        } else {
            static_assert(std::is_enum_v<T> || std::is_pointer_v<T>, "As<T> reads enumerations and pointers");
            return T{};
        }
    }
    GameObject* AsGameObject() const;
    Transform* AsTransform() const;

private:
    union Value {
        bool b;
        std::int32_t i32;
        std::int64_t i64;
        float f;
        double d;
        Vector2 v2;
        Vector3 v3;
        const void* object;
    };

    Kind m_kind = Kind::None;
    const void* m_type = nullptr;
    Value m_value{.i64 = 0};
    std::string m_text;
};
