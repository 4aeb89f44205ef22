// Utf8: decoding and encoding UTF-8, and the few character classes line breaking and font choice need.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

// Code points of the text; a malformed byte becomes U+FFFD and decoding goes on.
std::u32string Decode(std::string_view text);
// The same into `out`, replacing what it held and keeping its room.
void DecodeInto(std::string_view text, std::u32string& out);
void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);

// Marks drawn on the letter before them (accents, Thai vowel and tone marks, variation selectors,
// joiners): they never start a run of their own and are never split from their base.
bool IsCombining(char32_t c);
bool IsThai(char32_t c);
// Scripts written without spaces between words, where a line may break between any two characters.
bool IsCjk(char32_t c);
bool IsSpace(char32_t c);
// Nothing to draw and nothing to miss: line feeds, zero-width spaces and joiners, controls.
bool IsInvisible(char32_t c);
// Punctuation that may not begin a line ("。", "、", "」", ...) or end one ("「", "（", ...).
bool IsNoBreakBefore(char32_t c);
bool IsNoBreakAfter(char32_t c);

} // namespace Utf8
