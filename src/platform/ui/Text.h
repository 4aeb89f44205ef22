// Text: a line or paragraph of interface text with size, colour, alignment, wrapping and an outline.
#pragma once

#include <optional>
#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

// The shaping and drawing live in platform/text; this is the element's data. Chinese, Japanese and
// Korean share code points but not glyph shapes, so the game tells the text layer which language is
// on (SetLanguage, the game's language code) and the CJK face is chosen from it.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    Text();
    // A copy lays itself out afresh.
    Text(const Text& o);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text) { m_text = text; }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    HorizontalOverflow GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow o) { m_horizontalOverflow = o; }
    VerticalOverflow GetVerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow o) { m_verticalOverflow = o; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { m_fontStyle = s; }
    // Shrinks the size down to minSize when the text would not fit its rectangle.
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool on) { m_bestFit = on; }
    int MinSize() const { return m_minSize; }
    void SetMinSize(int s) { m_minSize = s; }

    bool Outline() const { return m_outline; }
    void SetOutline(bool on) { m_outline = on; }
    Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color c) { m_outlineColor = c; }
    // Thickness in interface units.
    float OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float w) { m_outlineWidth = w; }

    // The game's language code (10 English, 22 Japanese, 23 Korean, 40 simplified and 41 traditional
    // Chinese, ...); chooses the CJK face for every text.
    static int Language() { return s_language; }
    static void SetLanguage(int code) { s_language = code; }

    // The text laid out in its rectangle at the given pixel scale; rebuilt only when something that
    // shapes it changed (text, size, box, style, language), so a still frame shapes nothing.
    const TextLayout& Layout(Vector2 boxSize, float pixelScale) const;
    // The size the text wants at its font size, unwrapped when it does not wrap (layouts, fitters).
    Vector2 PreferredSize(Vector2 boxSize) const { return Layout(boxSize, 1.0f).PreferredSize(); }

    void ReadFields(FieldReader& reader) override;

private:
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        Vector2 box;
        float pixelScale = 0.0f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        HorizontalOverflow horizontal = HorizontalOverflow::Wrap;
        VerticalOverflow vertical = VerticalOverflow::Overflow;
        float lineSpacing = 0.0f;
        FontStyle style = FontStyle::Normal;
        bool bestFit = false;
        int minSize = 0;
        int language = 0;
    };
    mutable std::optional<TextLayout> m_layout;
    mutable LayoutKey m_layoutKey;

    std::string m_text;
    int m_fontSize = 28;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Overflow;
    float m_lineSpacing = 1.0f;
    FontStyle m_fontStyle = FontStyle::Normal;
    bool m_bestFit = false;
    int m_minSize = 10;
    bool m_outline = false;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float m_outlineWidth = 2.0f;

    static inline int s_language = 10;
};
