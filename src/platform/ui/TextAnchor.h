// Where content sits inside a rectangle: nine anchors, as text alignment and layout child alignment use them.
#pragma once

#include <initializer_list>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Math.h"

// Names the nine positions in reading order, three to a row from the top, and turns them into
// fractions or reads them from fields. The order carries meaning: AnchorFraction gets column and
// row from the numeric value, so reordering these entries would move content.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left / 0.5 centre / 1 right; 0 bottom / 0.5 middle / 1 top.
inline Vector2 AnchorFraction(TextAnchor a) {
    // The remainder by 3 is the column, the quotient the row counted from the top. MiddleRight is
    // 5: 5 % 3 = 2 gives x = 1.0, and 5 / 3 = 1 gives y = 0.5.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

inline bool ReadTextAnchor(FieldReader& reader, std::string_view key, TextAnchor& out) {
    return reader.ReadEnum(key, out,
                           {{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
}
