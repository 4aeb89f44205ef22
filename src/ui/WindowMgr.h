// WindowMgr: every window by name, the open ones in opening order, and the pool of dimming masks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "frame/SingletonBehaviour.h"
#include "ui/BaseWindow.h"
#include "ui/MaskItemView.h"

class Transform;

// The class name of a window type, which is also its window name ("ShopWindow").
template <typename T> const std::string& WindowNameOf() {
    static const std::string name = singleton_detail::TypeNameOf(typeid(T));
    return name;
}

class WindowMgr : public Singleton<WindowMgr> {
public:
    // Every window ever asked for; a window whose template is missing or broken is kept as nullptr,
    // so it is reported once and never looked for again.
    std::map<std::string, BaseWindow*, std::less<>> allList;
    std::vector<std::string> openList;
    std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

    // The window by name, made (closed) from "ui/Win_<name>" on first request; nullptr when it
    // cannot be made.
    BaseWindow* GetWindow(std::string_view name);
    template <typename T> T* GetWindow() { return dynamic_cast<T*>(GetWindow(WindowNameOf<T>())); }

    BaseWindow* OpenWindow(std::string_view name);
    template <typename T> T* OpenWindow() { return dynamic_cast<T*>(OpenWindow(WindowNameOf<T>())); }
    void CloseWindow(std::string_view name);
    template <typename T> void CloseWindow() { CloseWindow(WindowNameOf<T>()); }
    // Closes, through each window's own CloseWindow, the open windows of the group, in opening order.
    void CloseGroupWindow(int group);

    bool IsOpen(std::string_view name) const;
    // The back key: asks the most recently opened pop-up (a modal or tips window, or one with a
    // mask or a close area) to close through its own CloseWindow. False when no pop-up is open, so
    // the caller may go back instead. The main screen and the loading screen are never closed here.
    bool CloseTopWindow();
    // A pop-up: a modal or tips window, or one with a mask or a close area.
    static bool IsPopUp(const WindowInfo& info);

    // The mask behind a window: a free one from the pool or a new one from "WindowMask".
    void AddMask(BaseWindow* window);
    // Frees the window's mask (if it has one) and hides it.
    void ReleaseMask(BaseWindow* window);

    // "ui/Prefab/<name>" built under parent, or nullptr after the loader's error line.
    static GameObject* LoadUITemplate(std::string_view name, Transform* parent);

private:
    friend class Singleton<WindowMgr>;
    WindowMgr() = default;
    BaseWindow* CreateWindow(std::string_view name);
};
