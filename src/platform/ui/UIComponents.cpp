// The interface component types by template name.
#include "platform/ui/UIComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// Ties each interface component type to the name that templates use for it, through one
// ComponentRegistry call per type. The names are plain string literals, independent of the C++
// names: renaming a class changes nothing for templates, while editing a string here stops
// templates that use the old name from matching. A new component type needs its header included
// above and its own line here.
void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    // The two directions are separate types under separate names, so a template picks the
    // direction by the component name it asks for.
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<PointerEvents>("PointerEvents");
}
