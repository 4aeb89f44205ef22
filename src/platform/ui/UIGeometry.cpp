// Screen rays and plane intersections for hit tests and drags.
#include "platform/ui/UIGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UIGeometry {

// Converts both ways between screen pixels and points on interface elements, keeping no state of
// its own. Inward, ScreenToLocal finds the root canvas, has ScreenRay make a ray for it, and
// RayToLocal intersects that ray with the element's plane. Outward, ScreenCenter and ScreenBounds
// pass world points through WorldToScreen. For canvases that are not overlays both directions
// depend on functions held by Canvas. A false result means the output must not be used.
Canvas* RootCanvasOf(const Transform* t) {
    if (t == nullptr) return nullptr;
    Canvas* c = t->GetGameObject()->GetComponentInParent<Canvas>();
    return c != nullptr ? c->RootCanvas() : nullptr;
}

bool ScreenRay(const Canvas* rootCanvas, Vector2 screen, Vector3& origin, Vector3& direction) {
    if (rootCanvas == nullptr) return false;
    if (rootCanvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        origin = {screen.x, screen.y, -1000.0f};
        direction = {0.0f, 0.0f, 1.0f};
        return true;
    }
    // Without a ray function set on Canvas there is no ray, and the call reports false.
    const auto& ray = Canvas::GetScreenRay();
    return ray && ray(screen, origin, direction);
}

bool RayToLocal(const Transform* t, Vector3 origin, Vector3 direction, Vector2& local) {
    const Matrix4x4& m = t->LocalToWorldMatrix();
    // Screen canvases: a ray straight into the screen and an element turned only about z, so the
    // plane's x/y map to the screen's by a 2x2 matrix, solved without a full inverse.
    if (direction.x == 0.0f && direction.y == 0.0f && m(0, 2) == 0.0f && m(1, 2) == 0.0f && m(3, 0) == 0.0f &&
        m(3, 1) == 0.0f && m(3, 2) == 0.0f) {
        float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false; // scaled to nothing
        float px = origin.x - m(0, 3);
        float py = origin.y - m(1, 3);
        // Cramer's rule on the 2x2 part. With scale 2, translation (100, 50) and a ray at (110,
        // 60), px = py = 10 and det = 4, so local is (2 * 10 / 4, 2 * 10 / 4) = (5, 5).
        local = {(d * px - b * py) / det, (a * py - c * px) / det};
        return true;
    }
    Matrix4x4 inv = m.Inverse();
    Vector3 o = inv.MultiplyPoint3x4(origin);
    Vector3 d = inv.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-8f) return false; // the ray runs along the element's plane
    // Solves o.z + d.z * s = 0 for the distance along the ray: o.z = -10 and d.z = 2 give s = 5.
    float s = -o.z / d.z;
    if (s < 0.0f) return false; // the element is behind the camera
    local = {o.x + d.x * s, o.y + d.y * s};
    return true;
}

bool ScreenToLocal(const Transform* t, Vector2 screen, Vector2& local) {
    Vector3 origin;
    Vector3 direction;
    // A null t yields no root canvas, so ScreenRay fails first and RayToLocal, which dereferences
    // t, is not reached.
    return ScreenRay(RootCanvasOf(t), screen, origin, direction) && RayToLocal(t, origin, direction, local);
}

bool WorldToScreen(const Canvas* rootCanvas, Vector3 world, Vector2& screen) {
    if (rootCanvas == nullptr) return false;
    if (rootCanvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        screen = world.XY();
        return true;
    }
    const auto& fn = Canvas::GetWorldToScreen();
    return fn && fn(world, screen);
}

bool ScreenCenter(const RectTransform* rt, Vector2& screen) {
    if (rt == nullptr) return false;
    Vector2 c = rt->GetRect().Center();
    return WorldToScreen(RootCanvasOf(rt), rt->TransformPoint({c.x, c.y, 0.0f}), screen);
}

bool ScreenBounds(const RectTransform* rt, Rect& screen) {
    if (rt == nullptr) return false;
    const Canvas* root = RootCanvasOf(rt);
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{0.0f, 0.0f};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Vector2 s;
        // Returning here leaves the caller's rectangle untouched, since it is written after all
        // four corners succeed.
        if (!WorldToScreen(root, corners[i], s)) return false;
        // The first corner seeds both limits. Starting from the zeros above would stretch the box
        // to the screen origin: corners at x 300 and 500 would give a left edge of 0.
        lo = i == 0 ? s : Vector2{std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = i == 0 ? s : Vector2{std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    screen = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

} // namespace UIGeometry
