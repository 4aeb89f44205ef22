// Readers of payload values.
#include "frame/MsgArg.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Reads a payload value back according to the kind tag set when it was built; the tag decides
// which union member may be read. Numeric kinds convert into one another, and so do the two vector
// kinds, while a mismatch asserts in debug builds and otherwise gives a zero or empty value.
GameObject* MsgArg::AsGameObject() const {
    return As<GameObject*>();
}
Transform* MsgArg::AsTransform() const {
    return As<Transform*>();
}

bool MsgArg::IsNumber() const {
    switch (m_kind) {
    case Kind::Bool:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Float:
    case Kind::Double:
    case Kind::Enum:
        return true;
    default:
        return false;
    }
}

std::int64_t MsgArg::AsInt64() const {
    switch (m_kind) {
    case Kind::Bool:
        return m_value.b ? 1 : 0;
    case Kind::Int32:
        return m_value.i32;
    case Kind::Int64:
    case Kind::Enum:
        return m_value.i64;
    case Kind::Float:
        return static_cast<std::int64_t>(m_value.f);
    case Kind::Double:
        return static_cast<std::int64_t>(m_value.d);
    default:
        assert(false && "payload value is not a number");
        return 0;
    }
}

// Floating kinds are read directly to keep their fraction; the rest go through AsInt64.
double MsgArg::AsDouble() const {
    switch (m_kind) {
    case Kind::Float:
        return static_cast<double>(m_value.f);
    case Kind::Double:
        return m_value.d;
    default:
        return static_cast<double>(AsInt64());
    }
}

Vector2 MsgArg::AsVector2() const {
    if (m_kind == Kind::Vector2) return m_value.v2;
    if (m_kind == Kind::Vector3) return Vector2{m_value.v3.x, m_value.v3.y};
    assert(false && "payload value is not a vector");
    return Vector2{};
}

Vector3 MsgArg::AsVector3() const {
    if (m_kind == Kind::Vector3) return m_value.v3;
    if (m_kind == Kind::Vector2) return Vector3{m_value.v2.x, m_value.v2.y, 0.0f};
    assert(false && "payload value is not a vector");
    return Vector3{};
}

const std::string& MsgArg::AsString() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    if (m_kind == Kind::Text) return m_text;
    assert(false && "payload value is not text");
    return empty;
}
