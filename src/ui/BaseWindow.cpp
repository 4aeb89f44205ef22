// BaseWindow: reset, hooks, open and close animations, close area.
#include "ui/BaseWindow.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/MaskItemView.h"
#include "ui/WindowMgr.h"

// Runs a window through creation, opening and closing, with the look taken from its WindowInfo.
// EnsureCreated prepares the controls and the CanvasGroup that the fades need; DoOpen and DoClose
// then call the hooks and start an animation. Each animation ends in OnOpen or OnClose, either
// from the tween's completion or at once when there is nothing to play. The two tween handles are
// shared by both directions, so starting one animation first stops the other.
WindowInfo* BaseWindow::windowInfo() {
    if (m_windowInfo == nullptr) m_windowInfo = GetGameObject()->GetComponent<WindowInfo>();
    return m_windowInfo != nullptr ? m_windowInfo : &m_defaultInfo;
}

void BaseWindow::Awake() {
    EnsureCreated();
}

void BaseWindow::EnsureCreated() {
    if (m_created) return;
    // Set before the work, so a call that arrives while the steps below run returns instead of
    // building a second close area.
    m_created = true;
    if (windowInfo()->closeOnEmpty && !emptyClose) CreateCloseArea();
    InitCtrl();
    CanvasGroup* group = GetGameObject()->GetComponent<CanvasGroup>();
    if (group == nullptr) group = GetGameObject()->AddComponent<CanvasGroup>();
    canvasGroup = group;
}

void BaseWindow::CreateCloseArea() {
    GameObject* area = WindowMgr::LoadUITemplate("WindowClose", nullptr);
    if (area == nullptr) return; // the loader said why
    area->SetLayer(GetGameObject()->Layer());
    area->SetName("EmptyClose");
    area->GetTransform()->SetParent(GetTransform(), false);
    // Placed first among the children so that the stretched area lies behind the window's own
    // controls and does not cover them.
    area->GetTransform()->SetAsFirstSibling();
    if (auto* rt = dynamic_cast<RectTransform*>(area->GetTransform())) rt->Stretch();
    if (auto* button = area->GetComponent<Button>()) {
        button->RemoveAllListeners();
        // Through the virtual, so a window that refuses to close keeps that say.
        button->AddListener([this] { CloseWindow(); });
    }
    emptyClose = area;
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(m_windowName);
}

void BaseWindow::DoOpen() {
    hasOpen = true;
    WindowInfo* info = windowInfo();
    Transform* t = GetTransform();
    t->SetLocalPosition(info->openPos);
    // The object is reused, and a close animation may have left its scale or alpha at zero, so
    // both are restored whatever the opening animation is.
    t->SetLocalScale(Vector3::One());
    if (CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(1.0f);
    // For a closed window this runs while the object is still inactive, so the content is filled
    // in before it can be seen.
    OnPreOpen();
    InitMsg();
    GetGameObject()->SetActive(true);
    PlayOpenAnimation();
    if (info->mask) WindowMgr::Instance().AddMask(this);
}

void BaseWindow::DoClose(bool withAnimation) {
    hasOpen = false;
    // Listeners go before the animation starts; the window stays active while it plays, and its
    // buttons must not act any more.
    ClearMsg();
    OnPreClose();
    if (withAnimation) {
        PlayCloseAnimation();
    } else {
        // An opening animation may still be running; it is stopped so that its completion cannot
        // call OnOpen after the window has closed.
        StopAnimation();
        OnClose();
    }
}

void BaseWindow::StopAnimation() {
    tweener.Kill();
    // The handles are emptied as well, so the IsActive checks after the switches see only a tween
    // made by that very call.
    tweener = TweenRef{};
    m_sideTween.Kill();
    m_sideTween = TweenRef{};
}

void BaseWindow::OpenAnimationDone() {
    // The handles are dropped before the hook runs. If OnOpen starts a close, the tween stored by
    // that close is then not wiped out here.
    tweener = TweenRef{};
    m_sideTween = TweenRef{};
    OnOpen();
}

void BaseWindow::CloseAnimationDone() {
    tweener = TweenRef{};
    m_sideTween = TweenRef{};
    OnClose();
}

void BaseWindow::PlayOpenAnimation() {
    StopAnimation();
    WindowInfo* info = windowInfo();
    Transform* t = GetTransform();
    CanvasGroup* group = canvasGroup.Get();
    const float time = info->animTime;
    switch (info->openAnimType) {
    case OpenAnimType::None:
        OnOpen();
        return;
    case OpenAnimType::Position:
        // DoOpen has already put the window at openPos, so the slide has to be moved back to its
        // starting point first.
        t->SetLocalPosition(info->defaultPos);
        tweener = Tweens::LocalMove(t, info->openPos, time);
        tweener->SetEase(Ease::OutCubic);
        break;
    case OpenAnimType::Scale:
        t->SetLocalScale(Vector3::Zero());
        tweener = Tweens::Scale(t, Vector3::One(), time);
        tweener->SetEase(Ease::OutBack);
        break;
    case OpenAnimType::Alpha:
        if (group == nullptr) break;
        group->SetAlpha(0.0f);
        tweener = Tweens::Fade(group, 1.0f, time);
        break;
    case OpenAnimType::ScaleAndAlpha:
        t->SetLocalScale(Vector3::Zero());
        if (group != nullptr) {
            group->SetAlpha(0.0f);
            // The fade is a companion only: completion hangs on the scale tween, which exists even
            // without a group, so the window still finishes opening.
            m_sideTween = Tweens::Fade(group, 1.0f, time);
            m_sideTween->SetUpdate(TweenTime::Unscaled);
        }
        tweener = Tweens::Scale(t, Vector3::One(), time);
        tweener->SetEase(Ease::OutBack);
        break;
    case OpenAnimType::Custom:
        OnOpen();
        Log::Error("未实现");
        return;
    }
    if (!tweener.IsActive()) {
        // Nothing to animate (no transparency group): the window is open now.
        OnOpen();
        return;
    }
    tweener->SetUpdate(TweenTime::Unscaled);
    tweener->OnComplete([this] { OpenAnimationDone(); });
}

// Scale and fades start from the current values, so a window closed halfway through opening
// shrinks from the size it had reached. Position instead jumps to openPos before sliding out.
void BaseWindow::PlayCloseAnimation() {
    StopAnimation();
    WindowInfo* info = windowInfo();
    Transform* t = GetTransform();
    CanvasGroup* group = canvasGroup.Get();
    const float time = info->animTime;
    switch (info->closeAnimType) {
    case OpenAnimType::None:
        OnClose();
        return;
    case OpenAnimType::Position:
        t->SetLocalPosition(info->openPos);
        tweener = Tweens::LocalMove(t, info->defaultPos, time);
        tweener->SetEase(Ease::InCubic);
        break;
    case OpenAnimType::Scale:
        tweener = Tweens::Scale(t, Vector3::Zero(), time);
        tweener->SetEase(Ease::InBack);
        break;
    case OpenAnimType::Alpha:
        if (group == nullptr) break;
        tweener = Tweens::Fade(group, 0.0f, time);
        break;
    case OpenAnimType::ScaleAndAlpha:
        if (group != nullptr) {
            m_sideTween = Tweens::Fade(group, 0.0f, time);
            m_sideTween->SetUpdate(TweenTime::Unscaled);
        }
        tweener = Tweens::Scale(t, Vector3::Zero(), time);
        tweener->SetEase(Ease::InBack);
        break;
    case OpenAnimType::Custom:
        OnClose();
        Log::Error("未实现");
        return;
    }
    // Alpha without a group made no tween and no completion will come. OnClose must run here, or
    // the window would stay active with its mask while hasOpen is already false.
    if (!tweener.IsActive()) {
        OnClose();
        return;
    }
    tweener->SetUpdate(TweenTime::Unscaled);
    tweener->OnComplete([this] { CloseAnimationDone(); });
}

void BaseWindow::OnClose() {
    WindowMgr::Instance().ReleaseMask(this);
    GetGameObject()->SetActive(false);
}
