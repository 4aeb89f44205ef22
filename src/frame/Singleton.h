// Base of the plain managers: one instance per type, created on first use and kept for the whole run.
#pragma once

#include "frame/ISingleton.h"
#include "frame/SingletonRegistry.h"

// `class WorldMgr : public Singleton<WorldMgr>`. A manager with a private constructor declares
// `friend class Singleton<WorldMgr>;`. Everything runs on the main thread, so there is no lock.
template <typename T> class Singleton : public ISingleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (s_instance == nullptr) {
            s_instance = new T();
            SingletonRegistry::Join(&Singleton::ResetInstance);
        }
        return *s_instance;
    }

    // True once Instance() has created the manager; lets shutdown code avoid creating one to no end.
    static bool HasInstance() { return s_instance != nullptr; }

    // For tests only: destroys the instance so the next Instance() starts from a fresh object.
    // The game itself never calls this; managers observe each other by reference for the whole run.
    static void ResetInstance() {
        T* old = s_instance;
        s_instance = nullptr;
        delete old;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Deliberately not a unique_ptr: the instance outlives main() so that no manager can be torn down
    // by static destruction while another one, in a file destroyed later, still calls it.
    static inline T* s_instance = nullptr;
};
