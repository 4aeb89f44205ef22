// Canvas: the root of an interface tree, on the screen (scaled from 750x1334) or placed in the world.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
// Expand keeps the whole reference rectangle on screen at any shape (the shorter side decides), so a
// landscape window gets a wider canvas instead of a giant interface; MatchWidthOrHeight blends.
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

// A screen-space canvas places its rectangle over the whole screen: the reference resolution is
// scaled to the screen so that all of it shows (Expand), or by matching the width (0), the height (1)
// or a blend. Its transform then maps canvas units to screen pixels (origin bottom-left), which makes
// world positions of its elements screen positions.
// A world-space canvas keeps its own transform and size and is seen through the main camera.
// A canvas nested in another belongs to the outer one's drawing unless it overrides sorting.
class Canvas : public Behaviour {
public:
    // A ray through a screen pixel, given by the game's main camera; world-space canvases need it
    // for taps (and presentation code for projections). Returns false when there is no camera.
    using ScreenRay = std::function<bool(Vector2 screen, Vector3& origin, Vector3& direction)>;
    using WorldToScreen = std::function<bool(Vector3 world, Vector2& screen)>;

    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode m) {
        m_renderMode = m;
        RectTransform::MarkLayoutChanged();
    }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) {
        m_referenceResolution = r;
        RectTransform::MarkLayoutChanged();
    }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) {
        m_matchMode = m;
        RectTransform::MarkLayoutChanged();
    }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) {
        m_match = m;
        RectTransform::MarkLayoutChanged();
    }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }

    // Screen pixels per canvas unit (screen space); 1 for world space.
    float ScaleFactor() const { return m_scaleFactor; }
    bool IsRootCanvas() const;
    // The nearest canvas above that draws this one's elements (itself when root or overriding).
    Canvas* DrawingCanvas();
    // The screen-space or world-space canvas at the top of this one's chain.
    Canvas* RootCanvas();
    RectTransform* GetRectTransform() const;

    // Places the root rectangle for the screen, keeps anchored positions and runs the layout groups
    // of the whole tree. Drawing and the hit test call it; tests may too.
    void UpdateCanvas();
    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases() { return s_canvases; }
    // The drawing units: root canvases and overriding nested ones, back to front (world space
    // first, then by sorting order, then in the order they were enabled).
    static void DrawOrder(std::vector<Canvas*>& out);
    static void ForceUpdateCanvases();
    // The same, skipped when nothing it reads changed since it last ran (no rectangle, layout setting,
    // object shown or hidden, or screen size) and that pass moved nothing itself.
    static void UpdateCanvasesIfNeeded();

    static void SetScreenRay(ScreenRay ray) { s_screenRay = std::move(ray); }
    static const ScreenRay& GetScreenRay() { return s_screenRay; }
    static void SetWorldToScreen(WorldToScreen fn) { s_worldToScreen = std::move(fn); }
    static const WorldToScreen& GetWorldToScreen() { return s_worldToScreen; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ReadFields(FieldReader& reader) override;

private:
    void Register();
    void Unregister();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 m_referenceResolution{750.0f, 1334.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::Expand;
    float m_match = 0.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    bool m_registered = false;
    RectTransform::LayoutInput m_layoutInput;

    static inline std::vector<Canvas*> s_canvases;
    static inline std::int64_t s_updatedFrame = -1;
    static inline std::uint64_t s_updatedVersion = 0;
    static inline Vector2 s_updatedScreen;
    // The last pass changed nothing: running it again would change nothing either.
    static inline bool s_settled = false;
    static inline ScreenRay s_screenRay;
    static inline WorldToScreen s_worldToScreen;
};
