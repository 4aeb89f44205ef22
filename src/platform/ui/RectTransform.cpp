// RectTransform: anchors, pivot and size against the parent's rectangle.
#include "platform/ui/RectTransform.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UINode.h"

// Computes an interface rectangle from anchors, pivot and size delta, and keeps the transform's
// local position in step with it. GetRect works up through the parents and caches its result until
// the shared s_layoutVersion moves, so changes to anchors, pivot or size must raise that version.
// The position lives in the local position; SyncTo converts between it and an offset from the
// anchor point. An offset given before the parent is known waits as pending until the first sync.
// A copy takes over this placement state but not the cached rectangle.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o), m_anchorMin(o.m_anchorMin), m_anchorMax(o.m_anchorMax), m_pivot(o.m_pivot),
      m_sizeDelta(o.m_sizeDelta), m_lastReference(o.m_lastReference), m_pendingAnchored(o.m_pendingAnchored),
      m_placed(o.m_placed), m_hasPending(o.m_hasPending) {
    ++s_layoutVersion;
}

std::unique_ptr<Component> RectTransform::Clone() const {
    return std::make_unique<RectTransform>(*this);
}

// With no parent, or a parent that is not a rectangle, the result is all zeros: the anchor point
// is then the parent's origin and the size is sizeDelta alone.
Rect RectTransform::ParentRect() const {
    const Transform* p = Parent();
    const RectTransform* parent = p != nullptr ? UINode::Of(p->GetGameObject()).rt : nullptr;
    return parent != nullptr ? parent->GetRect() : Rect{};
}

// Finds the point in the parent that the anchored position is measured from, by blending the two
// anchors with the pivot. Anchors 0 and 1 with pivot 0.5 give 0.5, which in a parent starting at
// -200 and 400 wide is x = 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 a{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
              m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

Rect RectTransform::GetRect() const {
    if (m_rectCacheVersion != s_layoutVersion) {
        m_rectCache = RectIn(ParentRect());
        m_rectCacheVersion = s_layoutVersion;
    }
    return m_rectCache;
}

// The anchors' share of the parent plus sizeDelta gives the size: a parent of 400, anchors 0 to 1
// and sizeDelta -20 make 380. The origin is the pivot, so at pivot 0.5 the rectangle starts at x =
// -190.
Rect RectTransform::RectIn(const Rect& parent) const {
    float w = parent.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    float h = parent.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

void RectTransform::SyncToParent() {
    SyncTo(ParentRect());
}

void RectTransform::SyncTo(const Rect& parentRect) {
    Vector2 reference = AnchorReference(parentRect);
    // Nothing moves while the anchor point stays put, which makes repeated syncs cheap.
    if (m_placed && reference == m_lastReference) return;
    // A transform that just became a rectangle keeps its local position.
    Vector2 anchored = m_placed       ? LocalPosition().XY() - m_lastReference
                       : m_hasPending ? m_pendingAnchored
                                      : LocalPosition().XY() - reference;
    m_hasPending = false;
    m_lastReference = reference;
    m_placed = true;
    Vector3 local = LocalPosition();
    Vector2 xy = reference + anchored;
    if (xy.x != local.x || xy.y != local.y) SetLocalPosition({xy, local.z});
}

Vector2 RectTransform::AnchoredPosition() {
    // The sync comes first, or the offset would be measured from an outdated anchor point.
    SyncToParent();
    return LocalPosition().XY() - m_lastReference;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncToParent();
    Vector3 local = LocalPosition();
    SetLocalPosition({m_lastReference + v, local.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // The offset is read under the old anchors and queued again, so the anchored position keeps
    // its value while the rectangle moves with the new anchor point. SetAnchorMax and SetPivot
    // work the same way.
    Vector2 anchored = AnchoredPosition();
    m_anchorMin = v;
    ++s_layoutVersion;
    m_placed = false;
    m_hasPending = true;
    m_pendingAnchored = anchored;
    SyncToParent();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 anchored = AnchoredPosition();
    m_anchorMax = v;
    ++s_layoutVersion;
    m_placed = false;
    m_hasPending = true;
    m_pendingAnchored = anchored;
    SyncToParent();
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 anchored = AnchoredPosition();
    m_pivot = v;
    ++s_layoutVersion;
    m_placed = false;
    m_hasPending = true;
    m_pendingAnchored = anchored;
    SyncToParent();
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vector2 RectTransform::OffsetMin() {
    Vector2 a = AnchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::OffsetMax() {
    Vector2 a = AnchoredPosition();
    return {a.x + m_sizeDelta.x * (1.0f - m_pivot.x), a.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size
    // delta 100 and position 0, going from -50 to -30 gives offset 20, size delta 80 and position
    // 10, so offsetMax stays 50.
    Vector2 offset = v - OffsetMin();
    m_sizeDelta -= offset;
    ++s_layoutVersion;
    SetAnchoredPosition(AnchoredPosition() +
                        Vector2{offset.x * (1.0f - m_pivot.x), offset.y * (1.0f - m_pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    m_sizeDelta += offset;
    ++s_layoutVersion;
    // The mirror of SetOffsetMin: the position shifts by the pivot's share of the growth, so
    // offsetMin does not move.
    SetAnchoredPosition(AnchoredPosition() + Vector2{offset.x * m_pivot.x, offset.y * m_pivot.y});
}

// With the anchors on the parent's corners the offsets act as insets: (10, 10) and (-10, -10)
// leave a margin of 10 on every side.
void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
    SetAnchorMin({0.0f, 0.0f});
    SetAnchorMax({1.0f, 1.0f});
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    Rect r = GetRect();
    // The order is lower left, upper left, upper right, lower right.
    corners[0] = TransformPoint({r.x, r.y, 0.0f});
    corners[1] = TransformPoint({r.x, r.YMax(), 0.0f});
    corners[2] = TransformPoint({r.XMax(), r.YMax(), 0.0f});
    corners[3] = TransformPoint({r.XMax(), r.y, 0.0f});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect parent = ParentRect();
    float parentSize = i == 0 ? parent.width : parent.height;
    float anchorSpan = i == 0 ? m_anchorMax.x - m_anchorMin.x : m_anchorMax.y - m_anchorMin.y;
    // Takes off what the anchors already supply: size 250 with half of a 400 parent leaves a delta
    // of 50. The anchored position is kept, so the rectangle grows around its pivot.
    float delta = size - parentSize * anchorSpan;
    float& kept = i == 0 ? m_sizeDelta.x : m_sizeDelta.y;
    // An unchanged size returns before the version is raised, which keeps cached rectangles valid.
    if (kept == delta) return;
    kept = delta;
    ++s_layoutVersion;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    // Read before the anchors change, because it syncs against the old ones; the axis not being
    // set keeps this value.
    Vector2 anchored = AnchoredPosition();
    Vector2 amin = m_anchorMin;
    Vector2 amax = m_anchorMax;
    if (vertical) {
        amin.y = amax.y = anchor;
        m_sizeDelta.y = size;
        anchored.y = fromEnd ? -inset - size * (1.0f - m_pivot.y) : inset + size * m_pivot.y;
    } else {
        amin.x = amax.x = anchor;
        m_sizeDelta.x = size;
        // Distance runs inwards from the edge, so it is negative from the right or top. Inset 10,
        // size 100 and pivot 0.5 from the right give -60, which puts the right side at -10.
        anchored.x = fromEnd ? -inset - size * (1.0f - m_pivot.x) : inset + size * m_pivot.x;
    }
    m_anchorMin = amin;
    m_anchorMax = amax;
    ++s_layoutVersion;
    m_placed = false;
    m_hasPending = true;
    m_pendingAnchored = anchored;
    SyncToParent();
}

void RectTransform::ReadFields(FieldReader& reader) {
    // A template rectangle sits at anchoredPosition (0, 0) unless it says otherwise; only a plain
    // "position" keeps the transform's own local position.
    const bool hasPosition = reader.Has("position");
    Transform::ReadFields(reader);
    if (!hasPosition) {
        m_pendingAnchored = Vector2::Zero();
        m_hasPending = true;
        m_placed = false;
    }
    reader.Read("anchorMin", m_anchorMin);
    reader.Read("anchorMax", m_anchorMax);
    reader.Read("pivot", m_pivot);
    reader.Read("sizeDelta", m_sizeDelta);
    // The parent is not known while the template is read: the first sync places the rectangle.
    if (reader.Read("anchoredPosition", m_pendingAnchored)) {
        m_hasPending = true;
        m_placed = false;
    }
    // Offsets are the stretched rectangles' way to say the same: insets from the anchors.
    Vector2 offsetMin;
    Vector2 offsetMax;
    bool hasMin = reader.Read("offsetMin", offsetMin);
    bool hasMax = reader.Read("offsetMax", offsetMax);
    if (hasMin || hasMax) {
        // Both corners are first worked out from the size and position read above, so giving just
        // one offset keeps the other corner.
        Vector2 pendingMin =
            m_pendingAnchored - Vector2{m_sizeDelta.x * m_pivot.x, m_sizeDelta.y * m_pivot.y};
        Vector2 pendingMax = m_pendingAnchored +
                             Vector2{m_sizeDelta.x * (1.0f - m_pivot.x), m_sizeDelta.y * (1.0f - m_pivot.y)};
        if (hasMin) pendingMin = offsetMin;
        if (hasMax) pendingMax = offsetMax;
        m_sizeDelta = pendingMax - pendingMin;
        // Turns the corners back into a position: offsets 10 and -30 with pivot 0.5 give size
        // delta -40 and position 10 - 20 = -10.
        m_pendingAnchored = pendingMin + Vector2{m_sizeDelta.x * m_pivot.x, m_sizeDelta.y * m_pivot.y};
        m_hasPending = true;
        m_placed = false;
    }
    // The fields were written directly, so rectangles cached earlier must be dropped here.
    ++s_layoutVersion;
}
