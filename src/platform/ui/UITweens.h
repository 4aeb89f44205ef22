// Interface tweens on the generic tween: anchored moves, canvas-group and graphic fades, fill amounts.
#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

namespace Tweens {

// Each tween belongs to the component it changes: Kill(component) stops it, and it ends quietly
// when the component's object is destroyed.
TweenRef AnchorPos(RectTransform* rt, Vector2 to, float duration);
TweenRef Fade(CanvasGroup* group, float to, float duration);
TweenRef Fade(Graphic* graphic, float to, float duration);
TweenRef FillAmount(Image* image, float to, float duration);

} // namespace Tweens
