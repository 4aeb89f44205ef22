// Utf8: the decoder and the character classes.
#include "platform/text/Utf8.h"

namespace Utf8 {

// Turns UTF-8 into code points and back, and sorts code points into classes by fixed ranges.
// Decode wraps DecodeInto, which reads a lead byte, then its continuation bytes, and puts U+FFFD
// where they do not fit; Encode calls Append once per code point. The functions share no state,
// and the classes overlap, so one character may answer true to several of them.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    DecodeInto(text, out);
    return out;
}

void DecodeInto(std::string_view text, std::u32string& out) {
    out.clear();
    // Each code point takes at least one byte, so the byte count is room enough for the result.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int len = 0;
        char32_t c = 0;
        if (b < 0x80) {
            len = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            // The lead byte's marker bits are masked off; what is left are the top bits of the
            // code point.
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so the loop below stays inside the text.
        if (i + static_cast<std::size_t>(len) > text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Six bits come from each continuation byte: C3 A9 starts with 0x03, and 0x03 << 6 |
            // 0x29 gives U+00E9.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Step over the lead byte alone: the byte that broke the sequence may start a
            // character itself.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
}

// Picks the form by range. U+20AC falls in the three-byte one and becomes E2 82 AC.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        Append(out, c);
    return out;
}

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x3099 && c <= 0x309A);
}

bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x312F) ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000 is also inside IsCjk's ranges, and tab counts as invisible too, so the order in which a
// caller asks matters.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

bool IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// Besides closing marks this lists the small kana and the long vowel mark, which belong to the
// sound before them.
bool IsNoBreakBefore(char32_t c) {
    switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'・':
    case U'：':
    case U'；':
    case U'？':
    case U'！':
    case U'ー':
    case U'）':
    case U'」':
    case U'』':
    case U'】':
    case U'〕':
    case U'〉':
    case U'》':
    case U'］':
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'%':
    case U')':
    case U']':
    case U'}':
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U'…':
        return true;
    default:
        return false;
    }
}

// Currency signs stand here with the opening brackets, so that they stay with the amount after
// them.
bool IsNoBreakAfter(char32_t c) {
    switch (c) {
    case U'（':
    case U'「':
    case U'『':
    case U'【':
    case U'〔':
    case U'〈':
    case U'《':
    case U'［':
    case U'(':
    case U'[':
    case U'{':
    case U'$':
    case U'¥':
    case U'￥':
        return true;
    default:
        return false;
    }
}

} // namespace Utf8
