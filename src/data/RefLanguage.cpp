// The language table's columns, and the text lookups in the current language.
#include "data/RefLanguage.h"

#include <charconv>

#include "frame/LanguageState.h"
#include "platform/log/Log.h"

// Looks up a text by key in the current language and fills in its placeholders. GetValue finds the
// row, lets TextOf choose the column and turns escaped line breaks into real ones; GetValueParam
// passes that result to FormatArgs. Each stage falls back to something showable: an unknown
// language code reads Key, a missing text gives the key, and a placeholder that cannot be filled
// stays as written.
OrderedMap<std::string, RefLanguage> RefLanguage::cacheMap;

bool RefLanguage::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
    return true;
}

// Returns a reference into the row, so it is valid only while the row stays in place. Codes 6 and
// 40 share one column.
const std::string& RefLanguage::TextOf(int languageCode) const {
    switch (languageCode) {
    case 6:
    case 40:
        return CN;
    case 41:
        return ZH_TW;
    case 15:
        return DE;
    case 34:
        return ES;
    case 14:
        return FR;
    case 20:
        return ID;
    case 21:
        return IT;
    case 22:
        return JA;
    case 23:
        return KO;
    case 28:
        return PT;
    case 30:
        return RU;
    case 36:
        return TH;
    case 37:
        return TR;
    case 39:
        return VI;
    default:
        return Key;
    }
}

std::string RefLanguage::GetValue(std::string_view key) {
    if (key.empty()) return {};
    std::string text;
    if (const RefLanguage* row = cacheMap.Find(key)) {
        const std::string& cell = row->TextOf(LanguageState::curLang);
        text.reserve(cell.size());
        for (std::size_t i = 0; i < cell.size(); ++i) {
            // The cell holds a backslash and an n as two characters; both are consumed for one
            // line break. Any other backslash, including one at the very end, is copied unchanged.
            if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
                text.push_back('\n');
                ++i;
            } else {
                text.push_back(cell[i]);
            }
        }
    }
    // Covers both a missing row and an empty translation. The key is returned as given, without
    // the line break replacement.
    if (text.empty()) return std::string(key);
    return text;
}

std::string RefLanguage::GetValueParam(std::string_view key, const std::vector<std::string>& args) {
    std::string text = GetValue(key);
    // Without arguments the pattern is not scanned at all, so a doubled brace stays doubled.
    if (args.empty()) return text;
    return FormatArgs(text, args);
}

// One pass from left to right. Arguments go straight to the output and are not scanned again, so
// an argument containing "{1}" appears literally.
std::string RefLanguage::FormatArgs(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            out.push_back('}');
            // A doubled closing brace becomes one, and a lone one is accepted as itself.
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // {index[,width][:format]}
        const std::size_t close = pattern.find('}', i + 1);
        bool done = false;
        if (close != std::string_view::npos) {
            const std::string_view inner = pattern.substr(i + 1, close - i - 1);
            // Cuts off the format part. For "{0,-6:N2}" the inner text is "0,-6:N2", spec is
            // "0,-6", the index is 0 and the width is -6.
            const std::string_view spec = inner.substr(0, inner.find(':'));
            const std::size_t comma = spec.find(',');
            const std::string_view indexText = spec.substr(0, comma);
            std::size_t index = 0;
            auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            // The whole index text must be digits: "{0 }" or "{name}" fails here and is left as
            // written.
            bool ok = ec == std::errc() && p == indexText.data() + indexText.size() && !indexText.empty();
            int width = 0;
            if (ok && comma != std::string_view::npos) {
                std::string_view widthText = spec.substr(comma + 1);
                while (!widthText.empty() && widthText.front() == ' ')
                    widthText.remove_prefix(1);
                while (!widthText.empty() && widthText.back() == ' ')
                    widthText.remove_suffix(1);
                auto [wp, wec] =
                    std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
                // The bound keeps a mistyped width from adding a huge run of spaces.
                ok = wec == std::errc() && wp == widthText.data() + widthText.size() && width > -1000 &&
                     width < 1000;
            }
            if (ok && index < args.size()) {
                const std::string& arg = args[index];
                // A positive width pads on the left and a negative one on the right: "abc" with 6
                // gets three spaces before it, with -6 three after. A longer argument is not cut.
                const std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
                if (width > 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
                out += arg;
                if (width < 0 && arg.size() < pad) out.append(pad - arg.size(), ' ');
                i = close + 1;
                done = true;
            }
        }
        if (!done) {
            // A text that asks for more arguments than it was given shows the placeholder rather than
            // losing the whole text.
            Log::WarningF("GetValueParam: no argument for \"{0}\" in \"{1}\"",
                          pattern.substr(i, close == std::string_view::npos ? 1 : close - i + 1), pattern);
            // Without a closing brace only the opening one is copied and scanning resumes just
            // after it. Either way i moves forward, so the loop ends.
            const std::size_t stop = close == std::string_view::npos ? i + 1 : close + 1;
            out.append(pattern.substr(i, stop - i));
            i = stop;
        }
    }
    return out;
}
