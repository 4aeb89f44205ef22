// TextLanguage: which face of Noto Sans CJK a language reads best in (Han characters differ by region).
#pragma once

#include <string_view>

// Face indices inside NotoSansCJK-Regular.ttc.
enum class CjkFace : int { JP = 0, KR = 1, SC = 2, TC = 3 };

namespace TextLanguage {

// The game's language codes: 22 Japanese, 23 Korean, 41 traditional Chinese; anything else
// (simplified Chinese 40 and 6 included) reads Han characters in the simplified Chinese face.
CjkFace FromCode(int languageCode);
// Tags as people write them: "ja", "ja-JP", "JA", "ko", "KO", "zh-TW", "zh-Hant", "zh-HK", "ZH_TW",
// "zh", "zh-CN", "zh-Hans", "CN", ignoring case; any other tag gives SC.
CjkFace FromTag(std::string_view tag);
// The fontconfig family of the face: "Noto Sans CJK JP" ...
std::string_view FamilyName(CjkFace face);

} // namespace TextLanguage
