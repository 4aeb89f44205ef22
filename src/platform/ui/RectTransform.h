// RectTransform: an interface object's rectangle, placed by anchors in its parent's rectangle.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/ui/Rect.h"

// The size comes from the parent's size between the anchors plus sizeDelta; the pivot is the point of
// the rectangle that sits at the object's local position. anchoredPosition is the pivot's offset from
// the anchor point (the anchors' reference point, lerped by the pivot), so a button anchored to the
// top-right corner stays in that corner on any screen. The transform's local position stays the one
// truth for x and y (local moves and window animations write it); when the parent's rectangle changes
// the next sync keeps anchoredPosition, as the layout expects.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { ++s_layoutVersion; }
    RectTransform(const RectTransform& o);
    ~RectTransform() override = default;

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_pivot; }
    // anchoredPosition stays, so the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v) {
        if (v == m_sizeDelta) return;
        m_sizeDelta = v;
        ++s_layoutVersion;
    }

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin();
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax();
    void SetOffsetMax(Vector2 v);

    // Anchors 0..1 on both axes with the given insets: the rectangle fills its parent.
    void Stretch(Vector2 offsetMin = Vector2::Zero(), Vector2 offsetMax = Vector2::Zero());

    // The rectangle in this object's local space (the pivot at the origin).
    Rect GetRect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The parent's rectangle in the parent's local space (a zero rectangle for a non-interface parent).
    Rect ParentRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins both anchors of an axis to one edge of the parent, inset by `inset`, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Moves the local position so anchoredPosition holds against the parent's current rectangle.
    // The canvas runs this top-down (after any change) before layout, drawing and hit tests.
    void SyncToParent();
    // The same two with the parent's rectangle already known (the canvas's top-down pass).
    void SyncTo(const Rect& parentRect);
    Rect RectIn(const Rect& parentRect) const;

    // Bumped by every change that can alter what the canvases' layout pass does: sizes, anchors,
    // pivots, the hierarchy, objects shown and hidden, the layout components and their settings, a
    // move of a rectangle a layout group or a canvas places. The canvases lay out only after one.
    static std::uint64_t LayoutVersion() { return s_layoutVersion; }
    static void MarkLayoutChanged() { ++s_layoutVersion; }
    // A member of each layout component (groups, fitters, elements, canvases): adding, copying or
    // removing one changes the layout.
    struct LayoutInput {
        LayoutInput() { MarkLayoutChanged(); }
        LayoutInput(const LayoutInput&) { MarkLayoutChanged(); }
        LayoutInput& operator=(const LayoutInput&) {
            MarkLayoutChanged();
            return *this;
        }
        ~LayoutInput() { MarkLayoutChanged(); }
    };

    void ReadFields(FieldReader& reader) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    // Moving, turning or scaling a rectangle changes no rectangle below it; a new parent may. A screen
    // canvas's own rectangle is put back over the screen when anything moves it.
    void OnTransformChanged() override {
        if (m_placedByCanvas) ++s_layoutVersion;
        if (Parent() == m_lastParent) return;
        m_lastParent = Parent();
        m_placedByLayout = false;
        ++s_layoutVersion;
    }
    // A child of a layout group is put back in its place when something else moves it.
    void OnLocalPositionChanged() override {
        if (m_placedByLayout) ++s_layoutVersion;
    }
    void OnParentChanged() override {
        m_placedByLayout = false;
        ++s_layoutVersion;
    }
    void OnChildrenChanged() override { ++s_layoutVersion; }
    void OnActiveInHierarchyChanged() override { ++s_layoutVersion; }

private:
    friend class LayoutGroup;
    friend class Canvas;
    static inline std::uint64_t s_layoutVersion = 0;
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    // The anchor point the local position was last placed against; until the first sync the
    // anchored position read from a template waits in m_pendingAnchored.
    Vector2 m_lastReference;
    Vector2 m_pendingAnchored;
    bool m_placed = false;
    bool m_hasPending = false;
    const Transform* m_lastParent = nullptr;
    // Placed by its parent's layout group, or by its canvas over the screen (see the overrides above).
    bool m_placedByLayout = false;
    bool m_placedByCanvas = false;
    // GetRect's answer, good while no rectangle anywhere changed (hit tests ask for it a lot).
    mutable Rect m_rectCache;
    mutable std::uint64_t m_rectCacheVersion = ~std::uint64_t{0};
};
