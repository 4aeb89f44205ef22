// Graphic: colour, tint and the default hit test of drawn interface elements.
#include "platform/ui/Graphic.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UINode.h"

// Finds a graphic's rectangle through its object's UINode entry, tests points against it and reads
// the colour and raycast switch from fields.
RectTransform* Graphic::GetRectTransform() const {
    return UINode::Of(GetGameObject()).rt;
}

bool Graphic::RaycastLocal(Vector2 localPoint) const {
    const RectTransform* rt = GetRectTransform();
    // Without a rectangle the graphic is never hit. The point must already be in local space.
    return rt != nullptr && rt->GetRect().Contains(localPoint);
}

void Graphic::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("color", m_color);
    reader.Read("raycastTarget", m_raycastTarget);
}
