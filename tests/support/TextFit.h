// TextFit: what of the texts under an element does not fit its box as laid out in the current language.
#pragma once

#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Every shown text under `root`, laid out in its own box: what does not fit, what fits only shrunk to
// well under its authored size, and what draws missing-glyph boxes. Empty when all is well.
inline std::string TextMisfits(const GameObject* root) {
    std::ostringstream out;
    if (root == nullptr) return "  (no element)\n";
    for (Text* text : root->GetComponentsInChildren<Text>()) {
        if (text->GetText().empty()) continue;
        const RectTransform* rt = text->GetRectTransform();
        if (rt == nullptr) continue;
        const Vector2 box = rt->GetRect().Size();
        const TextLayout& layout = text->Layout(box, 1.0f);
        const Vector2 need = layout.PreferredSize();
        const std::string what = text->GetGameObject()->Name() + " \"" + text->GetText() + "\"";
        // A wrapped line is measured shaped (with kerning) after it was broken on plain advances, so it
        // may run a few units wide; a word that does not fit runs far wider.
        if (need.x > box.x + 4.0f || need.y > box.y + 0.5f)
            out << "  " << what << " needs " << need.x << "x" << need.y << " at size " << layout.FontSize()
                << " in " << box.x << "x" << box.y << "\n";
        // Shrunk to fit, a label reads smaller than its neighbours; a little is the fitting's job.
        if (layout.FontSize() < text->FontSize() * 3 / 4)
            out << "  " << what << " is squeezed to size " << layout.FontSize() << " of " << text->FontSize()
                << " in " << box.x << "x" << box.y << "\n";
        if (layout.MissingGlyphs() > 0)
            out << "  " << what << " has " << layout.MissingGlyphs() << " missing glyphs\n";
    }
    return out.str();
}
