// Canvas: screen scaling, the per-frame layout pass and the order canvases are drawn and hit in.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UINode.h"

namespace {

Canvas* EnabledCanvasOn(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return (c != nullptr && c->Enabled()) ? c : nullptr;
}

// Keeps anchored positions against changed parents and lays out groups, parents before children.
// Each node's rectangle is worked out once, from its parent's, on the way down.
void LayoutPass(Transform* t, const Rect& parentRect) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    Rect own = parentRect;
    // A copy: the children's look-ups below may grow the table and move this entry.
    const UINode n = UINode::Of(go);
    if (RectTransform* rt = n.rt) {
        rt->SyncTo(parentRect);
        if (n.fitter != nullptr && n.fitter->Enabled()) n.fitter->SetLayout();
        if (n.layout != nullptr && n.layout->Enabled()) n.layout->SetLayout();
        own = rt->RectIn(parentRect);
    }
    for (Transform* child : t->Children())
        LayoutPass(child, own);
}

} // namespace

Canvas::Canvas(const Canvas& o)
    : Behaviour(o), m_renderMode(o.m_renderMode), m_referenceResolution(o.m_referenceResolution),
      m_match(o.m_match), m_sortingOrder(o.m_sortingOrder), m_overrideSorting(o.m_overrideSorting),
      m_scaleFactor(o.m_scaleFactor) {}

Canvas::~Canvas() {
    Unregister();
}

void Canvas::Register() {
    if (m_registered) return;
    s_canvases.push_back(this);
    m_registered = true;
    RectTransform::MarkLayoutChanged();
}

void Canvas::Unregister() {
    if (!m_registered) return;
    s_canvases.erase(std::remove(s_canvases.begin(), s_canvases.end(), this), s_canvases.end());
    m_registered = false;
    RectTransform::MarkLayoutChanged();
}

void Canvas::OnEnable() {
    Register();
}
void Canvas::OnDisable() {
    Unregister();
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* go = GetGameObject()->ParentObject(); go != nullptr; go = go->ParentObject())
        if (EnabledCanvasOn(go) != nullptr) return false;
    return true;
}

Canvas* Canvas::DrawingCanvas() {
    Canvas* c = this;
    while (!c->m_overrideSorting) {
        Canvas* above = nullptr;
        for (const GameObject* go = c->GetGameObject()->ParentObject(); go != nullptr && above == nullptr;
             go = go->ParentObject())
            above = EnabledCanvasOn(go);
        if (above == nullptr) break;
        c = above;
    }
    return c;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* go = GetGameObject()->ParentObject(); go != nullptr; go = go->ParentObject())
        if (Canvas* c = EnabledCanvasOn(go)) root = c;
    return root;
}

void Canvas::UpdateCanvas() {
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return;
    if (m_renderMode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        float w = static_cast<float>(Screen::Width());
        float h = static_cast<float>(Screen::Height());
        if (m_matchMode == ScreenMatchMode::Expand) {
            m_scaleFactor = Screen::ExpandScale(m_referenceResolution.x, m_referenceResolution.y);
        } else {
            // Blend in log space, so matching half width and half height treats growth and shrink alike.
            float logW = std::log2(w / m_referenceResolution.x);
            float logH = std::log2(h / m_referenceResolution.y);
            m_scaleFactor = std::exp2(logW + (logH - logW) * Mathf::Clamp01(m_match));
        }
        rt->m_placedByCanvas = true;
        rt->SetSizeDelta({w / m_scaleFactor, h / m_scaleFactor});
        // Touch the transform only when the screen changed, so cached world matrices below survive.
        if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
        Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
        if (rt->Position() != centre) rt->SetPosition(centre);
        if (rt->Rotation() != Quaternion::Identity()) rt->SetRotation(Quaternion::Identity());
        Vector3 scale{m_scaleFactor, m_scaleFactor, 1.0f};
        if (rt->LocalScale() != scale) rt->SetLocalScale(scale);
    } else {
        m_scaleFactor = 1.0f;
    }
    LayoutPass(rt, rt->ParentRect());
}

void Canvas::ForceUpdateCanvases() {
    const std::uint64_t before = RectTransform::LayoutVersion();
    for (Canvas* c : s_canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) c->UpdateCanvas();
    s_updatedFrame = Time::FrameCount();
    s_updatedVersion = RectTransform::LayoutVersion();
    s_updatedScreen = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A pass that changed something may change more in the next: a group lays out children whose own
    // fitters resize them further down the same pass.
    s_settled = s_updatedVersion == before;
}

void Canvas::UpdateCanvasesIfNeeded() {
    // Nearly every frame nothing moves: a settled pass with nothing changed since is skipped. Within a
    // frame, as before, a pass runs again only after a change.
    const bool unchanged =
        s_updatedVersion == RectTransform::LayoutVersion() &&
        s_updatedScreen == Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (unchanged && (s_settled || s_updatedFrame == Time::FrameCount())) return;
    ForceUpdateCanvases();
}

void Canvas::LateUpdate() {
    UpdateCanvasesIfNeeded();
}

void Canvas::DrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : s_canvases)
        if (c->IsActiveAndEnabled() && (c->m_overrideSorting || c->IsRootCanvas())) out.push_back(c);
    auto before = [](Canvas* a, Canvas* b) {
        int sa = a->RootCanvas()->m_renderMode == RenderMode::WorldSpace ? 0 : 1;
        int sb = b->RootCanvas()->m_renderMode == RenderMode::WorldSpace ? 0 : 1;
        if (sa != sb) return sa < sb;
        return a->m_sortingOrder < b->m_sortingOrder;
    };
    // A stable insertion sort: a few dozen canvases, already nearly in order from the frame before, and
    // unlike std::stable_sort it asks for no buffer every frame.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && before(c, out[j - 1]); --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.ReadEnum(
        "renderMode", m_renderMode,
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    reader.Read("referenceResolution", m_referenceResolution);
    reader.ReadEnum(
        "screenMatchMode", m_matchMode,
        {{"Expand", ScreenMatchMode::Expand}, {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}});
    reader.Read("matchWidthOrHeight", m_match);
    reader.Read("sortingOrder", m_sortingOrder);
    reader.Read("overrideSorting", m_overrideSorting);
}
