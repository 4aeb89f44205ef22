// The base of everything that lives in a scene: a slot in the handle table that checked observers test.
#pragma once

#include <cstdint>

// Where an object sits in the handle table; the generation changes when the slot is reused.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    // A copy is a new object with a slot of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectHandle Handle() const { return m_handle; }
    // True from the moment Destroy is asked for until the object is gone at the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    // Whether an object with this handle is still alive (its memory not yet released).
    static bool IsAlive(ObjectHandle handle);
    // The live object behind a handle, or nullptr.
    static Object* Resolve(ObjectHandle handle);
    // Slots in use, for leak checks in tests.
    static std::size_t LiveCount();

protected:
    friend class Scene;
    friend class Engine;
    bool m_destroyPending = false;

private:
    ObjectHandle m_handle;
};
