// Interface tweens: getters and setters over the generic tween.
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tweens {

// Builds each tween from a getter, a setter, an end value and a duration, all handed to the
// generic To. The lambdas hold a bare pointer to the component, so the last argument, which names
// that component as the tween's owner, must be the same object they change.
TweenRef AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return To([rt] { return rt->AnchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, to,
              duration, rt);
}

TweenRef Fade(CanvasGroup* group, float to, float duration) {
    return To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to, duration,
              group);
}

TweenRef Fade(Graphic* graphic, float to, float duration) {
    return To([graphic] { return graphic->Alpha(); }, [graphic](float a) { graphic->SetAlpha(a); }, to,
              duration, graphic);
}

TweenRef FillAmount(Image* image, float to, float duration) {
    return To([image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); }, to,
              duration, image);
}

} // namespace Tweens
