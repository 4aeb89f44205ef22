// The text rules of table cells: white-space trimming and the number parses the cell readers use.
#pragma once

#include <string_view>

namespace CellParse {

// Strips white space from both ends: ASCII space, tab, CR, LF, VT, FF and the Unicode spaces
// (no-break space, ideographic space, the typographic spaces) encoded as UTF-8.
std::string_view Trim(std::string_view text);

// A decimal 32-bit integer with optional surrounding white space and one leading sign ("+12", " -3 ").
// Anything else, including overflow, fails.
bool TryParseInt(std::string_view text, int& out);

// A decimal floating-point number ("1.5", "-.25", "3e2") with optional surrounding white space and sign.
bool TryParseFloat(std::string_view text, float& out);

// A finite decimal floating-point number; empty text, words, infinities and NaN fail.
bool TryParseDoubleStrict(std::string_view text, double& out);

} // namespace CellParse
