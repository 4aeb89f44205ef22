// Between screen pixels and interface elements: rays through the screen onto an element's plane.
#pragma once

#include "platform/engine/Math.h"

class Transform;
class Canvas;
class RectTransform;
struct Rect;

namespace UIGeometry {

// The ray through a screen pixel for elements of this root canvas: straight into the screen for a
// screen-space canvas (its world units are pixels), the main camera's ray for a world-space one.
bool ScreenRay(const Canvas* rootCanvas, Vector2 screen, Vector3& origin, Vector3& direction);
// Where the ray meets the plane of the transform (its local z = 0), in its local space.
bool RayToLocal(const Transform* t, Vector3 origin, Vector3 direction, Vector2& local);
// The two together, for an element under any canvas; false off-plane or without a camera.
bool ScreenToLocal(const Transform* t, Vector2 screen, Vector2& local);
// The root canvas an element is drawn with, or nullptr outside any canvas.
Canvas* RootCanvasOf(const Transform* t);
// A world position of an element as a screen pixel.
bool WorldToScreen(const Canvas* rootCanvas, Vector3 world, Vector2& screen);
// The screen pixel at the centre of an element's rectangle: where a test or the autoplay bot taps it.
bool ScreenCenter(const RectTransform* rt, Vector2& screen);
// The screen pixels an element's rectangle covers (the box around its four corners); false when a
// corner has no screen position.
bool ScreenBounds(const RectTransform* rt, Rect& screen);

} // namespace UIGeometry
