// One row of the language table: a text key (the English text) and its translations; and the lookups
// that every shown text goes through.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedMap.h"
#include "data/RefBase.h"

class RefLanguage : public RefBase {
public:
    static constexpr std::string_view typeName = "RefLanguage";

    std::string Key;
    std::string CN;
    std::string DE;
    std::string ES;
    std::string FR;
    std::string ID;
    std::string IT;
    std::string JA;
    std::string KO;
    std::string PT;
    std::string RU;
    std::string TH;
    std::string TR;
    std::string VI;
    std::string ZH_TW;

    // Every row of the table, keyed by Key, in file order.
    static OrderedMap<std::string, RefLanguage> cacheMap;

    // The text of the key in the current language (LanguageState::curLang), with each backslash-n turned
    // into a line break; the key itself when the table has no text for it. "" gives "".
    static std::string GetValue(std::string_view key);
    // GetValue, then {0}, {1}, ... filled from the arguments (none given: the text as looked up).
    static std::string GetValueParam(std::string_view key, const std::vector<std::string>& args);

    // The row's text for a language code; codes without a column of their own read Key.
    const std::string& TextOf(int languageCode) const;

    // Composite formatting of {0}, {1}, ... ("{{" and "}}" are braces; ",width" pads, ":format" is
    // ignored for texts). A placeholder without an argument, or a broken one, stays as written.
    static std::string FormatArgs(std::string_view pattern, std::span<const std::string> args);

    std::string_view GetFirstKeyName() const override { return "Key"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
