// CloneMap: during Instantiate, the copy of each object of the copied tree, for remapping references.
#pragma once

#include <unordered_map>

#include "platform/engine/ObjPtr.h"
#include "platform/engine/Object.h"

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_map[original] = copy; }
    // The copy of an object inside the copied tree, or nullptr for objects outside it.
    Object* Find(const Object* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }
    // Points the reference at the copy when it refers into the copied tree; leaves it alone otherwise.
    template <typename T> void Remap(T*& ref) const {
        if (ref == nullptr) return;
        if (Object* copy = Find(static_cast<const Object*>(ref))) ref = dynamic_cast<T*>(copy);
    }
    template <typename T> void Remap(ObjPtr<T>& ref) const {
        T* p = ref.Get();
        Remap(p);
        ref = ObjPtr<T>(p);
    }
    std::size_t Size() const { return m_map.size(); }

private:
    std::unordered_map<const Object*, Object*> m_map;
};
