// Static helpers shared by the whole game.
#include "frame/Util.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "data/LocalAssetMgr.h"
#include "data/RefLanguage.h"
#include "frame/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A finite, non-zero double as 15 significant digits d[0..14] and the decimal exponent of d[0].
struct Digits15 {
    // Characters '0' to '9' with no terminator, so they are read with an explicit length.
    std::array<char, 15> d{};
    // 1234.5 is held as the digits 123450000000000 with exponent 3.
    int exponent = 0;
    bool negative = false;
};

// The digit i of a to_chars scientific text "d.ddd...e+XX".
char DigitAt(const char* text, int i) {
    // Index 1 of the text is the decimal point, so each digit after the first sits one place
    // further on.
    return text[i == 0 ? 0 : i + 1];
}

Digits15 ToDigits15(double value) {
    Digits15 out;
    out.negative = std::signbit(value);
    // The sign is kept apart because a leading '-' would shift every position DigitAt relies on.
    const double magnitude = std::fabs(value);
    // The 15 digits are rounded from the exact value, half away from zero (an exact tie ...5 goes
    // up), as the general format does; to_chars would round such a tie to even. 17 digits decide it
    // unless they sit at ...49 or ...50, where the exact expansion (at most 767 digits) is needed.
    std::array<char, 800> buffer{};
    // A precision of 16 means 16 digits after the point, 17 in all: the 15 to keep and two to
    // judge the rounding by.
    const std::to_chars_result first = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                     std::chars_format::scientific, 16);
    char* end = first.ptr;
    std::errc ec = first.ec;
    assert(ec == std::errc());
    const char d15 = DigitAt(buffer.data(), 15);
    const char d16 = DigitAt(buffer.data(), 16);
    // The 17-digit text is itself rounded, so "49" may stand for a value just under the half and
    // "50" for one on either side of it. The buffer is then rewritten with the exact digits.
    if ((d15 == '4' && d16 == '9') || (d15 == '5' && d16 == '0')) {
        const std::to_chars_result exact = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                         magnitude, std::chars_format::scientific, 766);
        end = exact.ptr;
        ec = exact.ec;
        assert(ec == std::errc());
    }
    (void)ec;
    for (int i = 0; i < 15; ++i)
        out.d[static_cast<std::size_t>(i)] = DigitAt(buffer.data(), i);
    // from_chars accepts a '-' but not a leading '+', so the plus of "e+05" is stepped over.
    const char* e = std::find(buffer.data(), end, 'e') + 1;
    std::from_chars(*e == '+' ? e + 1 : e, end, out.exponent);
    // Looking at the 16th digit alone is enough, as the doubtful cases have had their exact digits
    // written by now.
    if (DigitAt(buffer.data(), 15) >= '5') {
        int i = 14;
        for (; i >= 0; --i) {
            char& c = out.d[static_cast<std::size_t>(i)];
            if (c != '9') {
                ++c;
                break;
            }
            c = '0';
        }
        // The carry ran through fifteen nines and left zeros, so a 1 goes in front and the
        // exponent grows: 999999999999999.9 becomes 1 followed by zeros, with exponent 15.
        if (i < 0) {
            out.d[0] = '1';
            out.exponent += 1;
        }
    }
    return out;
}

// Null means an ordinary number. Both formatters ask this first, because ToDigits15 needs a finite
// value.
const char* SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

} // namespace

std::string Util::DoubleToString(double value) {
    std::string text;
    DoubleToString(value, text);
    return text;
}

void Util::DoubleToString(double value, std::string& text) {
    // The caller's string is overwritten, not appended to, which lets a repeated caller reuse its
    // storage.
    text.clear();
    if (const char* special = SpecialText(value)) {
        text = special;
        return;
    }
    if (value == 0.0) {
        text = "0"; // negative zero too
        return;
    }
    Digits15 digits = ToDigits15(value);
    // Both sides have 15 digits, so comparing them as text compares them as numbers. The largest
    // double rounds to 179769313486232 and takes this branch.
    if (digits.exponent > 308 ||
        (digits.exponent == 308 && std::string_view(digits.d.data(), 15) > "179769313486231")) {
        // 15 digits round the top of the range past the largest double, which would read back as an
        // overflow: there the shortest text that reads back equal is written instead.
        std::array<char, 32> shortest{};
        // The signed value is passed here, so a minus sign is already in the text.
        auto [end, ec] = std::to_chars(shortest.data(), shortest.data() + shortest.size(), value,
                                       std::chars_format::scientific);
        (void)ec;
        text.assign(shortest.data(), end);
        const std::size_t e = text.find('e');
        text.replace(e, 1, "E");
        return;
    }
    int count = 15;
    // Trailing zeros are dropped but one digit stays: 1500 leaves "15".
    while (count > 1 && digits.d[static_cast<std::size_t>(count - 1)] == '0')
        --count;
    const std::string_view d(digits.d.data(), static_cast<std::size_t>(count));
    const int e = digits.exponent;

    if (digits.negative) text += '-';
    // Plain notation covers exponents -4 to 14: 0.0001 stays as it is, while 0.00001 becomes
    // "1E-05" and 1e15 becomes "1E+15".
    if (e >= 15 || e < -4) {
        text += d[0];
        if (count > 1) {
            text += '.';
            text += d.substr(1);
        }
        text += 'E';
        text += e < 0 ? '-' : '+';
        const int magnitude = std::abs(e);
        // The exponent has at least two digits.
        if (magnitude < 10) text += '0';
        std::array<char, 8> exponent{};
        const auto [end, ec] = std::to_chars(exponent.data(), exponent.data() + exponent.size(), magnitude);
        (void)ec;
        text.append(exponent.data(), end);
    } else if (e >= 0) {
        // An exponent of 3 means four integer digits: "15" is padded to "1500", and "12345" is
        // split into "1234.5".
        const auto integerDigits = static_cast<std::size_t>(e + 1);
        if (d.size() <= integerDigits) {
            text += d;
            text.append(integerDigits - d.size(), '0');
        } else {
            text += d.substr(0, integerDigits);
            text += '.';
            text += d.substr(integerDigits);
        }
    } else {
        text += "0.";
        // 0.00123 has exponent -3, so two zeros come between the point and "123".
        text.append(static_cast<std::size_t>(-e - 1), '0');
        text += d;
    }
}

std::string Util::FormatFixed(double value, int decimals) {
    assert(decimals >= 0 && decimals <= 15);
    if (const char* special = SpecialText(value)) return special;

    // The digits of |value| * 10^decimals as a whole number, rounded half away from zero.
    std::string whole;
    bool negative = false;
    if (value != 0.0) {
        // Rounding starts from the 15-digit form, not the binary value, so 0.15 with one decimal
        // gives "0.2" although the stored double lies slightly below 0.15.
        const Digits15 digits = ToDigits15(value);
        negative = digits.negative;
        // How many significant digits survive the cut: 123.456 with one decimal keeps 2 + 1 + 1 =
        // 4, and "1234" followed by a 5 rounds to "1235".
        const int kept = digits.exponent + 1 + decimals;
        // All 15 digits are kept, so nothing is rounded and zeros fill the remaining places.
        if (kept >= 15) {
            whole.assign(digits.d.data(), 15);
            whole.append(static_cast<std::size_t>(kept - 15), '0');
        } else if (kept == 0) {
            // The first digit lies just past the last place and decides alone: 0.06 with one
            // decimal gives 0.1. If kept is negative, the value is below half a unit and whole
            // stays empty.
            whole = digits.d[0] >= '5' ? "1" : "0";
        } else if (kept > 0) {
            whole.assign(digits.d.data(), static_cast<std::size_t>(kept));
            if (digits.d[static_cast<std::size_t>(kept)] >= '5') {
                int i = kept - 1;
                for (; i >= 0; --i) {
                    char& c = whole[static_cast<std::size_t>(i)];
                    if (c == '9') {
                        c = '0';
                    } else {
                        ++c;
                        break;
                    }
                }
                // Every kept digit was a nine: 9.99 with one decimal turns "99" into "00" and then
                // "100", written "10.0".
                if (i < 0) whole.insert(whole.begin(), '1');
            }
        }
    }
    // Leading zeros are removed so that an empty string means a result of zero.
    const std::size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? std::string() : whole.substr(first);
    const bool isZero = whole.empty();
    const auto places = static_cast<std::size_t>(decimals);
    // One digit must stand before the point: "5" with two decimals is padded to "005" and reads
    // "0.05".
    if (whole.size() < places + 1) whole.insert(0, places + 1 - whole.size(), '0');

    std::string text;
    // A negative value that rounds to zero loses its sign: -0.004 with two decimals is "0.00".
    if (negative && !isZero) text += '-';
    text.append(whole, 0, whole.size() - places);
    if (places > 0) {
        text += '.';
        text.append(whole, whole.size() - places, places);
    }
    return text;
}

namespace {

// A fixed set of characters, independent of the locale, and valid for negative char values too,
// which isspace does not accept.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kFormatMessage = "Input string was not in a correct format.";
constexpr std::string_view kOverflowMessage = "Value was either too large or too small for a Double.";

// The number of the text, or the reason it is not one.
bool ParseInvariant(std::string_view text, double& out, std::string_view& reason) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    std::string_view s = text.substr(begin, end - begin);
    // Format is the default reason for each early return; only the overflow branch replaces it.
    reason = kFormatMessage;

    bool negative = false;
    std::string_view body = s;
    // One sign is taken off. A second one is no digit, so "+-1" fails below.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // NaN is compared with the sign still in place, so "-NaN" is refused while "-Infinity" is
    // accepted.
    if (s == "NaN") {
        out = std::nan("");
        return true;
    }

    // Sign, digits with ',' separators, optional '.' and fraction, optional exponent; all checked here
    // so that from_chars only ever sees a plain number.
    std::string plain;
    plain.reserve(body.size() + 1);
    // A plus sign is left out because from_chars rejects it at the front of a number.
    if (negative) plain += '-';
    std::size_t i = 0;
    int mantissaDigits = 0;
    int leadingPosition = 0; // one above the decimal exponent of the first non-zero digit, before the e part
    bool seenNonZero = false;
    int integerDigits = 0;
    // A comma needs a digit before it and is dropped without checking group sizes: "1,234" and
    // "12,34" both read as 1234, while ",5" fails.
    while (i < body.size() && (IsDigit(body[i]) || (body[i] == ',' && integerDigits > 0))) {
        if (body[i] != ',') {
            plain += body[i];
            ++integerDigits;
            ++mantissaDigits;
            if (body[i] != '0' && !seenNonZero) seenNonZero = true;
            if (seenNonZero) ++leadingPosition;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        plain += '.';
        ++i;
        int fractionIndex = 0;
        while (i < body.size() && IsDigit(body[i])) {
            plain += body[i];
            ++mantissaDigits;
            ++fractionIndex;
            if (!seenNonZero && body[i] != '0') {
                seenNonZero = true;
                // For ".001" the third place gives -2, one above the decimal exponent of -3.
                leadingPosition = -fractionIndex + 1;
            }
            ++i;
        }
    }
    // Digits on one side of the point are enough, so "5." and ".5" pass, while an empty text, a
    // lone sign or a lone point fails.
    if (mantissaDigits == 0) return false;
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        plain += 'e';
        ++i;
        bool exponentNegative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            exponentNegative = body[i] == '-';
            plain += body[i++];
        }
        const std::size_t exponentStart = i;
        while (i < body.size() && IsDigit(body[i]))
            plain += body[i++];
        if (i == exponentStart) return false;
        // This copy of the exponent only serves to tell overflow from underflow later; the value
        // itself is read from plain.
        auto [ptr, ec] = std::from_chars(body.data() + exponentStart, body.data() + i, exponent);
        (void)ptr;
        if (ec != std::errc()) exponent = 100000; // absurdly long: saturate, the sign decides below
        if (exponentNegative) exponent = -exponent;
    }
    // Anything left over, as in "12abc", makes the whole text invalid.
    if (i != body.size()) return false;

    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), out);
    (void)ptr;
    // This error covers both ends of the range, so the position of the first non-zero digit
    // decides. "1e400" gives 0 + 400 and overflows; "1e-400" gives -400 and becomes zero with its
    // sign kept.
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large is an overflow, as the "en-US" parser reports it.
        if (seenNonZero && leadingPosition - 1 + exponent >= 0) {
            reason = kOverflowMessage;
            return false;
        }
        out = negative ? -0.0 : 0.0;
        return true;
    }
    return ec == std::errc();
}

} // namespace

bool Util::TryDoubleParse(std::string_view text, double& out) {
    std::string_view reason;
    double value = 0.0;
    if (ParseInvariant(text, value, reason)) {
        out = value;
        return true;
    }
    // A failed parse leaves 0 in out, not its earlier value, so callers that ignore the result
    // still read a defined number.
    out = 0.0;
    Log::ErrorF("{} Error:{}", text, reason);
    return false;
}

GameObject* Util::FindChild(GameObject* go, std::string_view path) {
    // A null object returns quietly; only a path missing under an existing object is logged.
    if (go == nullptr) return nullptr;
    Transform* child = go->GetTransform()->Find(path);
    if (child == nullptr) {
        // Templates and the code that reads them must agree on every path: say which one is missing.
        Log::WarningF("child not found: {}/{}", go->Name(), path);
        return nullptr;
    }
    return child->GetGameObject();
}

void Util::SetSprite(Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative) {
    if (image == nullptr) return;
    // The lookup only tests that the sprite exists; the image is then given the names, not this
    // pointer.
    const SpriteInfo* sprite = LocalAssetMgr::Load_UISprite(atlasName, spriteName);
    if (sprite == nullptr) {
        Log::ErrorF("Sprite is null {}/{}", atlasName, spriteName);
        // Clearing keeps the previous picture from staying on show under the wrong name.
        image->ClearSprite();
    } else {
        image->SetSprite(spriteName, atlasName);
    }
    // This comes after the sprite is changed or cleared, so the size is taken from the image's new
    // state.
    if (setNative) image->SetNativeSize();
}

void Util::SetText(Text* text, std::string_view key) {
    if (text == nullptr) return;
    // The argument is a language key, and the text shown is what the table returns for it.
    text->SetText(RefLanguage::GetValue(key));
}

void Util::SetActiveExpand(GameObject* go, bool isActive) {
    // An object already in the wanted state is left alone, so repeated calls do not restart the
    // pop.
    if (go == nullptr || go->ActiveSelf() == isActive) return;
    go->SetActive(isActive);
    // Only showing is animated; hiding takes effect at once. The pop has three steps of 0.2
    // seconds, 0.6 in all at a boost factor of 1.
    if (isActive) ToolMgr::Instance().ActiveAnim(go->GetTransform(), 0.2f);
}
