// TextLanguage: language codes and tags to CJK faces.
#include "platform/text/TextLanguage.h"

#include <algorithm>
#include <string>

namespace TextLanguage {

CjkFace FromCode(int languageCode) {
    switch (languageCode) {
    case 22:
        return CjkFace::JP;
    case 23:
        return CjkFace::KR;
    case 41:
        return CjkFace::TC;
    default:
        return CjkFace::SC;
    }
}

CjkFace FromTag(std::string_view tag) {
    std::string t(tag);
    // Lower case and dashes first, so that each spelling needs one comparison: "ZH_TW" becomes
    // "zh-tw". The unsigned char parameter keeps std::tolower from being given a negative value.
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(c == '_' ? '-' : std::tolower(c)); });
    // The dash in the prefixes "ja-" and "ko-" keeps a longer code such as "jav" from matching.
    const auto starts = [&](std::string_view p) { return t.rfind(p, 0) == 0; };
    if (t == "ja" || t == "jp" || starts("ja-")) return CjkFace::JP;
    if (t == "ko" || t == "kr" || starts("ko-")) return CjkFace::KR;
    if (t == "zh-tw" || t == "zh-hk" || t == "zh-mo" || t == "tc" || starts("zh-hant")) return CjkFace::TC;
    return CjkFace::SC;
}

// FontLibrary::Lookup relies on these names starting with "Noto Sans CJK": it refuses a substitute
// font for such a family.
std::string_view FamilyName(CjkFace face) {
    switch (face) {
    case CjkFace::JP:
        return "Noto Sans CJK JP";
    case CjkFace::KR:
        return "Noto Sans CJK KR";
    case CjkFace::SC:
        return "Noto Sans CJK SC";
    case CjkFace::TC:
        return "Noto Sans CJK TC";
    }
    return "Noto Sans CJK SC";
}

} // namespace TextLanguage
