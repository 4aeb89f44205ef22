// White-space trimming and number parses for table cells, without locale or allocation.
#include "data/CellParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Plain char may be signed, and then a byte such as 0xC2 would read as negative and never equal
// the constants compared against it.
unsigned char Byte(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Length in bytes of the white-space character that starts at i, or 0.
std::size_t WhiteAt(std::string_view s, std::size_t i) {
    const unsigned char c = Byte(s, i);
    // The range '\t' to '\r' is bytes 9 to 13: tab, LF, VT, FF and CR.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && i + 1 < s.size()) {
        const unsigned char d = Byte(s, i + 1);
        return (d == 0x85 || d == 0xA0) ? 2 : 0;
    }
    // The remaining forms take three bytes, so a shorter tail can't match and must not be read.
    if (i + 2 >= s.size()) return 0;
    const unsigned char d = Byte(s, i + 1);
    const unsigned char e = Byte(s, i + 2);
    if (c == 0xE1) return (d == 0x9A && e == 0x80) ? 3 : 0; // U+1680
    if (c == 0xE3) return (d == 0x80 && e == 0x80) ? 3 : 0; // U+3000
    if (c == 0xE2 && d == 0x80) {
        return (e <= 0x8A || e == 0xA8 || e == 0xA9 || e == 0xAF) ? 3 : 0; // U+2000-200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && d == 0x81) return e == 0x9F ? 3 : 0; // U+205F
    return 0;
}

// Length in bytes of the white-space character that ends just before `end`, or 0.
std::size_t WhiteBefore(std::string_view s, std::size_t end) {
    for (std::size_t len = 1; len <= 3 && len <= end; ++len) {
        // The length has to match exactly, since WhiteAt sees the whole view and could match a
        // character running past `end`. For E3 80 80, lengths 1 and 2 start on a continuation byte
        // and give 0; length 3 matches.
        if (WhiteAt(s, end - len) == len) return len;
    }
    return 0;
}

// Splits off one leading sign; fails when a second sign follows.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus itself, so without this check "--5" would parse as 5. A lone sign
    // or empty text fails here too.
    return !text.empty() && text.front() != '+' && text.front() != '-';
}

} // namespace

namespace CellParse {

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t len = WhiteAt(text, begin);
        if (len == 0) break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t len = WhiteBefore(text, end);
        // `end` must not drop below `begin`, or the length below would wrap around. Text that is
        // all white space skips this loop and gives an empty view.
        if (len == 0 || end - len < begin) break;
        end -= len;
    }
    return text.substr(begin, end - begin);
}

bool TryParseInt(std::string_view text, int& out) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return false;
    // Wider than int so that "-2147483648" fits: its magnitude is one above the largest int, and
    // the range is checked only after the sign is applied.
    std::int64_t magnitude = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, magnitude);
    // Stopping early is a failure, so "12a" and "1.5" are refused; `out` is written only on
    // success.
    if (ec != std::errc() || ptr != last) return false;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return false;
    float value = 0.0f;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // Hexadecimal is refused here as well: "0x10" reads as 0 and stops at the x.
    if (ec != std::errc() || ptr != last) return false;
    out = negative ? -value : value;
    return true;
}

bool TryParseDoubleStrict(std::string_view text, double& out) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return false;
    double value = 0.0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" without an error, hence the separate finite check.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

} // namespace CellParse
