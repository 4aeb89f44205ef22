// ObjPtr<T>: a non-owning pointer to a scene object that reads null once the object is destroyed.
#pragma once

#include <cassert>
#include <type_traits>

#include "platform/engine/Object.h"

template <typename T> class ObjPtr {
public:
    ObjPtr() = default;
    ObjPtr(std::nullptr_t) {}
    ObjPtr(T* p) : m_ptr(p) {
        if (p != nullptr) m_handle = static_cast<const Object*>(p)->Handle();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjPtr(const ObjPtr<U>& o) : ObjPtr(o.Get()) {}

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const { return (m_ptr != nullptr && Object::IsAlive(m_handle)) ? m_ptr : nullptr; }
    // The pointer as stored, without the liveness check (for remapping copies).
    T* Unchecked() const { return m_ptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(m_ptr != nullptr && "ObjPtr: null dereference");
        assert(Object::IsAlive(m_handle) && "ObjPtr: the object was destroyed");
        return m_ptr;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        m_ptr = nullptr;
        m_handle = {};
    }

    bool operator==(const ObjPtr& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* m_ptr = nullptr;
    ObjectHandle m_handle;
};
