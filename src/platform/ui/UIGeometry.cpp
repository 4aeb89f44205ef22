// Screen rays and plane intersections for hit tests and drags.
#include "platform/ui/UIGeometry.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace UIGeometry {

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
    const auto& ray = Canvas::GetScreenRay();
    return ray && ray(screen, origin, direction);
}

bool RayToLocal(const Transform* t, Vector3 origin, Vector3 direction, Vector2& local) {
    Matrix4x4 inv = t->WorldToLocalMatrix();
    Vector3 o = inv.MultiplyPoint3x4(origin);
    Vector3 d = inv.MultiplyVector(direction);
    if (std::fabs(d.z) < 1e-8f) return false; // the ray runs along the element's plane
    float s = -o.z / d.z;
    if (s < 0.0f) return false; // the element is behind the camera
    local = {o.x + d.x * s, o.y + d.y * s};
    return true;
}

bool ScreenToLocal(const Transform* t, Vector2 screen, Vector2& local) {
    Vector3 origin;
    Vector3 direction;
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

} // namespace UIGeometry
