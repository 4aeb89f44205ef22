// CanvasRenderer: draws the interface canvases through Renderer2D, back to front, with masks, fades and
// fills.
#pragma once

#include "platform/engine/Math.h"

class Renderer2D;

namespace CanvasRenderer {

// Every screen-space canvas over the frame, in screen pixels (call after the 3-D pass).
void DrawScreen(Renderer2D& r, int width, int height);
// Every world-space canvas seen through a camera (call inside the 3-D pass, after opaque scenery).
void DrawWorld(Renderer2D& r, const Matrix4x4& viewProjection, int width, int height);
// True when a screen-space canvas shows, near its root, a flat opaque panel (no picture, no round
// corners, nothing fading it) over the whole screen: what lies behind the screen canvases cannot show.
bool ScreenCovered(int width, int height);
// Textures made for flat rounded panels; drop them before the GL context goes away.
void ReleaseTextures();

} // namespace CanvasRenderer
