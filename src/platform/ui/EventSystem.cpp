// EventSystem: the hit test over every canvas and the press / click / drag / hover gesture.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UINode.h"

namespace {

// The nearest enabled component of type T on the object or above it.
template <typename T> T* Nearest(GameObject* go) {
    // Starts at the object itself. A disabled component does not end the search, so an enabled one
    // further up can still answer.
    for (; go != nullptr; go = go->ParentObject()) {
        T* t = go->GetComponent<T>();
        if (t != nullptr && t->Enabled()) return t;
    }
    return nullptr;
}

} // namespace

EventSystem::~EventSystem() {
    // Takes the pointer out of the static list, so Current() cannot return a destroyed system.
    OnDisable();
}

void EventSystem::OnEnable() {
    s_enabled.push_back(this);
    s_current = this;
}

void EventSystem::OnDisable() {
    auto it = std::find(s_enabled.begin(), s_enabled.end(), this);
    // Makes a repeated call harmless, as when a system already disabled is then destroyed.
    if (it == s_enabled.end()) return;
    s_enabled.erase(it);
    // The latest enabled of those left takes over: with A, B and C enabled in turn, disabling C
    // makes B current.
    s_current = s_enabled.empty() ? nullptr : s_enabled.back();
    CancelPress();
}

// Recurses depth first and appends hits front to back. A true result passes straight up through
// every level, ending the whole walk; false lets the caller go on to the next sibling behind.
bool EventSystem::Walk(Transform* t, Canvas* drawing, Vector3 origin, Vector3 direction, bool all,
                       std::vector<RaycastResult>& out) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return false;
    // A copy: the children's look-ups below may grow the table and move this entry.
    const UINode n = UINode::Of(go);
    // Taps fall through a whole subtree whose group does not block them.
    if (n.group != nullptr && !n.group->BlocksRaycasts()) return false;
    // A nested canvas that sorts itself is tested on its own turn.
    if (n.canvas != nullptr && n.canvas != drawing && n.canvas->Enabled() && n.canvas->OverrideSorting())
        return false;
    // The mask is tested before the children, so a point outside it rules out this object's
    // graphic and everything below it. An enabled mask without a rectangle lets nothing through.
    if (n.mask != nullptr && n.mask->Enabled()) {
        Vector2 local;
        if (n.rt == nullptr || !UIGeometry::RayToLocal(n.rt, origin, direction, local) ||
            !n.rt->GetRect().Contains(local))
            return false;
    }
    // The reverse of drawing, where a parent is drawn first and later siblings cover earlier ones.
    auto children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Walk(*it, drawing, origin, direction, all, out)) return true;
    Graphic* graphic = n.graphic;
    if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) return false;
    Vector2 local;
    if (!UIGeometry::RayToLocal(t, origin, direction, local) || !graphic->RaycastLocal(local)) return false;
    out.push_back({graphic, go, drawing, local});
    // With `all` set the hit is recorded but the walk goes on, collecting the graphics behind it
    // too.
    return !all;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    Canvas::UpdateCanvasesIfNeeded();
    Canvas::DrawOrder(m_canvases);
    // DrawOrder lists the canvases back to front, so the reverse reaches the front one first.
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        Canvas* c = *it;
        Vector3 origin;
        Vector3 direction;
        if (!UIGeometry::ScreenRay(c->RootCanvas(), screen, origin, direction)) continue;
        // Groups above a nested canvas still count.
        GameObject* parent = c->GetGameObject()->ParentObject();
        if (parent != nullptr && !CanvasGroup::AllowsRaycasts(parent)) continue;
        Walk(c->GetTransform(), c, origin, direction, true, out);
    }
}

// The same canvas walk as RaycastAll, but it stops at the first hit, so m_results holds at most
// one entry. The result is returned by value because the next test clears that buffer.
RaycastResult EventSystem::Raycast(Vector2 screen) {
    m_results.clear();
    Canvas::UpdateCanvasesIfNeeded();
    Canvas::DrawOrder(m_canvases);
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        Canvas* c = *it;
        Vector3 origin;
        Vector3 direction;
        if (!UIGeometry::ScreenRay(c->RootCanvas(), screen, origin, direction)) continue;
        GameObject* parent = c->GetGameObject()->ParentObject();
        if (parent != nullptr && !CanvasGroup::AllowsRaycasts(parent)) continue;
        if (Walk(c->GetTransform(), c, origin, direction, false, m_results)) return m_results.front();
    }
    return {};
}

bool EventSystem::IsPointerOverUI(Vector2 screen) {
    EventSystem* es = Current();
    return es != nullptr && es->Raycast(screen).graphic != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(Input::PointerPosition());
}

// Ends a gesture without a click: the button is let up and a running drag is closed at the point
// where the press began. The pointers are used before they are reset, and m_dragging is read
// before it is cleared.
void EventSystem::CancelPress() {
    if (Button* b = m_pressButton.Get()) b->OnPointerUp();
    if (ScrollRect* s = m_dragTarget.Get(); s != nullptr && m_dragging) s->OnEndDrag(m_pressPosition);
    m_pressButton.Reset();
    m_dragTarget.Reset();
    m_pressObject.Reset();
    m_pressing = false;
    m_dragging = false;
}

void EventSystem::PointerPress(Vector2 screen) {
    // A press that arrives before the last one was released closes that one first, so no button
    // stays down.
    CancelPress();
    RaycastResult hit = Raycast(screen);
    // Set even when nothing is hit; the targets are then empty, and the later move and release
    // find nothing to notify.
    m_pressing = true;
    m_pressPosition = screen;
    m_pressObject = hit.gameObject;
    if (hit.gameObject == nullptr) return;
    if (Button* b = Nearest<Button>(hit.gameObject)) {
        m_pressButton = b;
        b->OnPointerDown();
    }
    // Kept alongside the button: a press on a button in a scroll list may still become either a
    // click or a drag, which PointerMove decides.
    m_dragTarget = Nearest<ScrollRect>(hit.gameObject);
    if (PointerEvents* pe = Nearest<PointerEvents>(hit.gameObject); pe != nullptr && pe->onPointerDown)
        pe->onPointerDown(screen);
}

void EventSystem::PointerMove(Vector2 screen) {
    // Hover follows the pointer whether or not a press is going on.
    UpdateHover(screen);
    if (!m_pressing) return;
    ScrollRect* scroll = m_dragTarget.Get();
    // Without a scroll target the press never becomes a drag, so the button can still be clicked
    // however far the pointer wandered, if the release lands on it.
    if (scroll == nullptr || !scroll->IsActiveAndEnabled()) return;
    // Measured from the press point, not the last move, so slow movement adds up. At the default
    // threshold of 10, a distance of 10 is still a press and 11 starts the drag.
    if (!m_dragging && Distance(screen, m_pressPosition) > m_dragThreshold) {
        m_dragging = true;
        // The drag begins at the press point, and the OnDrag below sends the current point in the
        // same call, so the distance covered before the threshold is reported too.
        scroll->OnBeginDrag(m_pressPosition);
        // A drag is never a click.
        if (Button* b = m_pressButton.Get()) b->OnPointerUp();
        m_pressButton.Reset();
    }
    if (m_dragging) scroll->OnDrag(screen);
}

void EventSystem::PointerRelease(Vector2 screen) {
    if (!m_pressing) return;
    if (m_dragging) {
        if (ScrollRect* s = m_dragTarget.Get()) s->OnEndDrag(screen);
    } else if (Button* pressed = m_pressButton.Get()) {
        RaycastResult hit = Raycast(screen);
        // The release may land on another child of the button, such as its label, since the search
        // climbs from the hit object.
        Button* under = hit.gameObject != nullptr ? Nearest<Button>(hit.gameObject) : nullptr;
        pressed->OnPointerUp();
        if (under == pressed) pressed->Click();
    }
    // Goes to the object that was pressed, wherever the pointer is now, and also after a drag. The
    // handler is looked up again at release, so one disabled meanwhile is passed over.
    if (GameObject* go = m_pressObject.Get())
        if (PointerEvents* pe = Nearest<PointerEvents>(go); pe != nullptr && pe->onPointerUp)
            pe->onPointerUp(screen);
    m_pressButton.Reset();
    m_dragTarget.Reset();
    m_pressObject.Reset();
    m_pressing = false;
    m_dragging = false;
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
    RaycastResult hit = Raycast(screen);
    if (hit.gameObject == nullptr) return;
    if (ScrollRect* s = Nearest<ScrollRect>(hit.gameObject); s != nullptr && s->IsActiveAndEnabled())
        s->OnScroll(delta);
}

// Compares the nearest PointerEvents rather than the objects hit, so moving between two children
// of the same one sends neither exit nor enter.
void EventSystem::UpdateHover(Vector2 screen) {
    RaycastResult hit = Raycast(screen);
    PointerEvents* now = hit.gameObject != nullptr ? Nearest<PointerEvents>(hit.gameObject) : nullptr;
    // Read before m_hoverObject is overwritten below, or the element being left would be lost.
    GameObject* before = m_hoverObject.Get();
    PointerEvents* was = before != nullptr ? Nearest<PointerEvents>(before) : nullptr;
    m_hoverObject = hit.gameObject;
    if (now == was) return;
    // Exit comes before enter, so the old element is told first.
    if (was != nullptr && was->onPointerExit) was->onPointerExit(screen);
    if (now != nullptr && now->onPointerEnter) now->onPointerEnter(screen);
}

void EventSystem::Update() {
    Vector2 p = Input::PointerPosition();
    // Press, move, release in this order lets a tap that starts and ends within one frame still
    // click.
    if (Input::PointerPressedThisFrame()) PointerPress(p);
    // An unheld pointer at rest is not hit-tested again, so hover changes only once it moves.
    if (p != m_lastPointer || Input::PointerHeld()) PointerMove(p);
    if (Input::PointerReleasedThisFrame()) PointerRelease(p);
    m_lastPointer = p;
    if (Vector2 wheel = Input::MouseScrollDelta(); wheel != Vector2::Zero())
        Scroll(Input::MousePosition(), wheel);
}
