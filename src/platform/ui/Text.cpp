// Text: defaults and template fields.
#include "platform/ui/Text.h"

#include "platform/engine/FieldReader.h"

// Labels do not swallow taps: a button's caption lets the press reach the button's own picture.
Text::Text() {
    m_raycastTarget = false;
}

// The cached layout and its key are left out, so a copy builds its own on the first Layout call.
Text::Text(const Text& o)
    : Graphic(o), m_text(o.m_text), m_fontSize(o.m_fontSize), m_alignment(o.m_alignment),
      m_horizontalOverflow(o.m_horizontalOverflow), m_verticalOverflow(o.m_verticalOverflow),
      m_lineSpacing(o.m_lineSpacing), m_fontStyle(o.m_fontStyle), m_bestFit(o.m_bestFit),
      m_minSize(o.m_minSize), m_outline(o.m_outline), m_outlineColor(o.m_outlineColor),
      m_outlineWidth(o.m_outlineWidth) {}

// One layout is kept per label. The returned reference points into it, so a later call with
// another box or scale rebuilds what the caller still holds, and alternating between two boxes
// rebuilds each time.
const TextLayout& Text::Layout(Vector2 boxSize, float pixelScale) const {
    // Compared field by field and updated in place: asked every frame, the key never copies the text.
    LayoutKey& k = m_layoutKey;
    // Every input of the rebuild below must be compared here, or a change to it would leave a
    // stale layout. The outline is absent because it isn't passed to Rebuild. The language is
    // shared, so changing it makes each label rebuild when next asked.
    const bool same = k.text == m_text && k.fontSize == m_fontSize && k.box == boxSize &&
                      k.pixelScale == pixelScale && k.alignment == m_alignment &&
                      k.horizontal == m_horizontalOverflow && k.vertical == m_verticalOverflow &&
                      k.lineSpacing == m_lineSpacing && k.style == m_fontStyle && k.bestFit == m_bestFit &&
                      k.minSize == m_minSize && k.language == s_language;
    if (m_layout && same) return *m_layout;
    TextStyle style;
    style.fontSize = m_fontSize;
    // A scale of zero or less lays out as 1, while the key keeps the value as given, so repeating
    // the call still matches.
    style.pixelScale = pixelScale > 0.0f ? pixelScale : 1.0f;
    style.weight = m_fontStyle == FontStyle::Bold ? FontWeight::Bold : FontWeight::Regular;
    style.cjk = TextLanguage::FromCode(s_language);
    Vector2 a = AnchorFraction(m_alignment);
    // Exact comparison: x of 0 or 1 means left or right, y of 1 or 0 means top or bottom, and
    // anything between is centred.
    style.alignH = a.x == 0.0f ? TextAlignH::Left : a.x == 1.0f ? TextAlignH::Right : TextAlignH::Center;
    style.alignV = a.y == 1.0f ? TextAlignV::Top : a.y == 0.0f ? TextAlignV::Bottom : TextAlignV::Middle;
    style.wrap = m_horizontalOverflow == HorizontalOverflow::Wrap;
    style.truncate = m_verticalOverflow == VerticalOverflow::Truncate;
    style.lineSpacing = m_lineSpacing;
    style.bestFit = m_bestFit;
    style.minSize = m_minSize;
    if (!m_layout) m_layout.emplace();
    m_layout->Rebuild(m_text, style, boxSize);
    // Each field compared above has to be stored here; one left out could keep mismatching and
    // force a rebuild every frame.
    k.text = m_text;
    k.fontSize = m_fontSize;
    k.box = boxSize;
    k.pixelScale = pixelScale;
    k.alignment = m_alignment;
    k.horizontal = m_horizontalOverflow;
    k.vertical = m_verticalOverflow;
    k.lineSpacing = m_lineSpacing;
    k.style = m_fontStyle;
    k.bestFit = m_bestFit;
    k.minSize = m_minSize;
    k.language = s_language;
    return *m_layout;
}

// Nothing needs to invalidate the layout here, since Layout compares the fields themselves on its
// next call.
void Text::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("text", m_text);
    int size = m_fontSize;
    // The size goes through its setter, and only when the reader reports a value.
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
