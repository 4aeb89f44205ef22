// Text: defaults and template fields.
#include "platform/ui/Text.h"

#include "platform/engine/FieldReader.h"

// Labels do not swallow taps: a button's caption lets the press reach the button's own picture.
Text::Text() { m_raycastTarget = false; }

void Text::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("text", m_text);
    int size = m_fontSize;
    if (reader.Read("fontSize", size)) SetFontSize(size);
    ReadTextAnchor(reader, "alignment", m_alignment);
    reader.ReadEnum("horizontalOverflow", m_horizontalOverflow,
                    {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    reader.ReadEnum("verticalOverflow", m_verticalOverflow,
                    {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    reader.Read("lineSpacing", m_lineSpacing);
    reader.ReadEnum("fontStyle", m_fontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    reader.Read("bestFit", m_bestFit);
    reader.Read("minSize", m_minSize);
    reader.Read("outline", m_outline);
    reader.Read("outlineColor", m_outlineColor);
    reader.Read("outlineWidth", m_outlineWidth);
}
