// Base of the managers that must be engine behaviours: found in the scene or created on first use.
#pragma once

#include <string>
#include <typeinfo>

#include "frame/ISingleton.h"
#include "frame/SingletonRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"
#include "platform/log/Log.h"

namespace singleton_detail {
// The plain class name of a type ("Launch"), which also names the object made for it.
std::string TypeNameOf(const std::type_info& type);
} // namespace singleton_detail

// `class SoundMgr : public SingletonBehaviour<SoundMgr>`. Awake is taken by the duplicate check:
// a class puts its own creation step in OnAwake, which runs only on the registered instance.
template <typename T> class SingletonBehaviour : public Behaviour, public ISingleton {
public:
    // The live behaviour of T: the registered one, else one found in the loaded scenes, else a new one
    // on a new object named after T.
    static T& Instance() {
        if (T* live = s_instance.Get()) return *live;
        T* found = FindObjectOfType<T>();
        if (found == nullptr) {
            GameObject* go = GameObject::Create(TypeName());
            found = go->template AddComponent<T>();
        }
        // The new behaviour's Awake may already have registered itself.
        if (!s_instance) Register(found);
        return *s_instance.Get();
    }

    static bool HasInstance() { return static_cast<bool>(s_instance); }
    static const std::string& TypeName() {
        static const std::string name = singleton_detail::TypeNameOf(typeid(T));
        return name;
    }

    // For tests only: forgets the registered instance (its object is left to the engine's reset).
    static void ResetInstance() { s_instance.Reset(); }

    void Awake() final {
        if (!s_instance) Register(static_cast<T*>(this));
        if (s_instance.Get() != static_cast<T*>(this)) {
            Log::Warning("has instance destory " + TypeName());
            // Disabled too, so that it gets no Start or Update while its destruction waits for the
            // end of the frame: a second Launch must never start the game a second time.
            SetEnabled(false);
            Destroy(GetGameObject());
            return;
        }
        OnAwake();
    }

protected:
    SingletonBehaviour() = default;
    // The class's own creation step, after the duplicate check.
    virtual void OnAwake() {}

private:
    static void Register(T* live) {
        s_instance = live;
        SingletonRegistry::Join(&SingletonBehaviour::ResetInstance);
    }
    static inline ObjPtr<T> s_instance;
};
