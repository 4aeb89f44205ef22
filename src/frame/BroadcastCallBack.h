// A message handler whose identity is (receiving object, member function), so a fresh value unsubscribes.
#pragma once

#include <cassert>
#include <span>
#include <type_traits>

class MsgArg;

namespace broadcast_detail {
template <typename M> struct MemberTraits;
template <typename C> struct MemberTraits<void (C::*)(std::span<const MsgArg>)> {
    using Class = C;
    static constexpr bool takesPayload = true;
};
template <typename C> struct MemberTraits<void (C::*)(std::span<const MsgArg>) const> {
    using Class = const C;
    static constexpr bool takesPayload = true;
};
template <typename C> struct MemberTraits<void (C::*)()> {
    using Class = C;
    static constexpr bool takesPayload = false;
};
template <typename C> struct MemberTraits<void (C::*)() const> {
    using Class = const C;
    static constexpr bool takesPayload = false;
};
} // namespace broadcast_detail

class BroadcastCallBack {
public:
    using FreeFunction = void (*)(std::span<const MsgArg>);

    BroadcastCallBack() = default;
    // A free or static function; two values of the same function are equal.
    BroadcastCallBack(FreeFunction function) : m_thunk(&CallFree), m_function(function) {
        assert(function != nullptr);
    }

    // `BroadcastCallBack::Bind<&TopDataWindow::OnGoldChange>(this)`: the method takes the payload
    // (`void M(std::span<const MsgArg>)`), or nothing at all for messages whose payload it ignores.
    template <auto Method>
    static BroadcastCallBack Bind(typename broadcast_detail::MemberTraits<decltype(Method)>::Class* object) {
        assert(object != nullptr);
        BroadcastCallBack callBack;
        callBack.m_object = const_cast<void*>(static_cast<const void*>(object));
        callBack.m_thunk = &CallMember<Method>;
        return callBack;
    }

    void operator()(std::span<const MsgArg> objs) const {
        assert(m_thunk != nullptr && "calling an empty handler");
        if (m_thunk != nullptr) m_thunk(*this, objs);
    }

    explicit operator bool() const { return m_thunk != nullptr; }
    const void* Target() const { return m_object; }

    friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
        return a.m_object == b.m_object && a.m_thunk == b.m_thunk && a.m_function == b.m_function;
    }

private:
    using Thunk = void (*)(const BroadcastCallBack&, std::span<const MsgArg>);

    // One thunk per member function: its address is the method's half of the identity.
    template <auto Method>
    static void CallMember(const BroadcastCallBack& self, std::span<const MsgArg> objs) {
        using Traits = broadcast_detail::MemberTraits<decltype(Method)>;
        auto* object = static_cast<typename Traits::Class*>(self.m_object);
        if constexpr (Traits::takesPayload) {
            (object->*Method)(objs);
        } else {
            (void)objs;
            (object->*Method)();
        }
    }
    static void CallFree(const BroadcastCallBack& self, std::span<const MsgArg> objs) {
        self.m_function(objs);
    }

    void* m_object = nullptr;
    Thunk m_thunk = nullptr;
    FreeFunction m_function = nullptr;
};
