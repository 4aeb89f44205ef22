// Static helpers shared by the whole game: number text in the "en-US" culture, child lookup, pictures, texts.
#pragma once

#include <string>
#include <string_view>

class Util {
public:
    // Parses a decimal number as the "en-US" culture does (surrounding white space, a sign, ','
    // group separators, a '.' decimal point, an exponent, "Infinity", "NaN"). On failure logs
    // text + " Error:" + the reason, sets out to 0 and returns false.
    static bool TryDoubleParse(std::string_view text, double& out);

    // The general number text of a double with 15 significant digits: "1234.5", "0.0001", "1E-05",
    // "1.5E+20", "NaN", "Infinity". Saved 64-bit amounts are stored in this form.
    static std::string DoubleToString(double value);

    // The custom formats "#0", "#0.0", "#0.00"... with `decimals` places: the number is first taken
    // to 15 significant digits, then rounded half away from zero; no group separators.
    static std::string FormatFixed(double value, int decimals);

private:
    Util() = delete;
};
