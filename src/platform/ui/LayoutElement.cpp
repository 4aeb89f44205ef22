// LayoutElement: template fields.
#include "platform/ui/LayoutElement.h"

#include "platform/engine/FieldReader.h"

// Loads the opt-out flag and preferred sizes that LayoutGroup::CollectChildren and the row and
// column groups consult.
void LayoutElement::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("ignoreLayout", m_ignoreLayout);
    reader.Read("preferredWidth", m_preferredWidth);
    reader.Read("preferredHeight", m_preferredHeight);
}
