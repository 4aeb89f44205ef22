// BaseWindowWrapper<T>: the base of a window class, with the window's one instance fetched on first use.
#pragma once

#include "frame/SingletonRegistry.h"
#include "platform/engine/ObjPtr.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

// `class ShopWindow : public BaseWindowWrapper<ShopWindow>`. Instance() asks the window manager
// (which makes the window, closed, if it was never asked for) and keeps the answer; nullptr when
// the window's template is missing.
template <typename T> class BaseWindowWrapper : public BaseWindow {
public:
    static T* Instance() {
        if (T* live = s_instance.Get()) return live;
        s_instance = WindowMgr::Instance().GetWindow<T>();
        if (s_instance) SingletonRegistry::Join(&BaseWindowWrapper::ResetInstance);
        return s_instance.Get();
    }
    // For tests: forget the cached window (the window manager keeps its own list).
    static void ResetInstance() { s_instance.Reset(); }

protected:
    BaseWindowWrapper() = default;
    BaseWindowWrapper(const BaseWindowWrapper& o) : BaseWindow(o) {}

private:
    static inline ObjPtr<T> s_instance;
};
