// BaseWindow: a screen window's life cycle: the hooks window classes override, opening and closing with
// animations.
#pragma once

#include <string>

#include "frame/Util.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"
#include "platform/tween/Tweens.h"
#include "ui/WindowInfo.h"

class CanvasGroup;
class GameObject;
struct MaskItemView;

// Windows are made by WindowMgr from "ui/Win_<name>" and never destroyed: closed (inactive) →
// opening (hasOpen, active, animation running) → open (OnOpen done) → closing (hasOpen false, still
// active, close animation running) → closed (OnClose). Animations run on unscaled time, so a
// paused game (time scale 0) still opens its windows.
class BaseWindow : public Behaviour {
public:
    BaseWindow() = default;
    // A copy shares nothing live: no close area, no mask, no running animation.
    BaseWindow(const BaseWindow& o) : Behaviour(o) {}
    ~BaseWindow() override = default;

    ObjPtr<GameObject> emptyClose;
    MaskItemView* mask = nullptr;
    bool hasOpen = false;
    TweenRef tweener;
    ObjPtr<CanvasGroup> canvasGroup;

    // The WindowInfo on the window's object, cached; a template without one gets the defaults.
    WindowInfo* windowInfo();
    // The class name ("ShopWindow"), set by the window manager when it makes the window.
    const std::string& WindowName() const { return m_windowName; }
    void SetWindowName(std::string_view name) { m_windowName = name; }

    // The hooks, in slot order. All do nothing here except OnClose and CloseWindow.
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    // Releases the mask and deactivates the window; overrides call it.
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // Closes through the window manager under this window's name; a window may refuse.
    virtual void CloseWindow();

    void DoOpen();
    void DoClose(bool withAnimation = true);

    // The creation step, once: the close area, InitCtrl, the transparency group. The window manager
    // runs it right after building the window; Awake runs it for windows made any other way.
    void EnsureCreated();
    bool Created() const { return m_created; }

    void Awake() override;

protected:
    // The component of type T on the descendant at a slash path ("Root/BG/btnClose"), through the
    // shared child lookup (which names a missing path in the log).
    template <typename T> T* Control(std::string_view path) const {
        return Util::GetChildControl<T>(GetGameObject(), path);
    }

private:
    void PlayOpenAnimation();
    void PlayCloseAnimation();
    void StopAnimation();
    void OpenAnimationDone();
    void CloseAnimationDone();
    void CreateCloseArea();

    std::string m_windowName;
    WindowInfo* m_windowInfo = nullptr;
    WindowInfo m_defaultInfo;
    // The fade that runs beside the tracked scale animation of ScaleAndAlpha.
    TweenRef m_sideTween;
    bool m_created = false;
};
