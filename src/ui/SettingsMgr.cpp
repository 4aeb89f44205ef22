// Language choice at start, its change message, the offered languages and the two switches.
#include "ui/SettingsMgr.h"

#include <array>
#include <utility>

#include "frame/EnumNames.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/SendType.h"
#include "platform/audio/Audio.h"

namespace {

// Picks the game's language, and keeps it and the two sound switches in the local save. At start
// the launcher turns locale text into a language code and hands it in as the device language; Init
// then prefers a saved code and uses the device's only when there is none. Language changes go
// through SetCurLang, which stores, saves and announces the code. The switches have no field of
// their own: their getters read the save, and their setters write it and set the matching audio
// bus.
bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// Filled here as well as in Init, so language names can be looked up before Init has run.
SettingsMgr::SettingsMgr() {
    FillLanguages();
}

void SettingsMgr::FillLanguages() {
    static const std::array<std::pair<int, std::string_view>, 15> kOffered = {{
        {10, "English"},
        {40, "简体中文"},
        {41, "繁體中文"},
        {15, "Deutsch"},
        {34, "Español"},
        {14, "français"},
        {20, "Bahasa Indonesia"},
        {21, "Italiano"},
        {22, "日本語"},
        {23, "한국인"},
        {28, "português"},
        {30, "русский"},
        {36, "ไทย"},
        {37, "Türk"},
        {39, "Tiếng Việt"},
    }};
    // Cleared first because the constructor and Init both fill the list.
    languageDic.Clear();
    for (const auto& [code, name] : kOffered)
        languageDic.Set(code, std::string(name));
}

void SettingsMgr::Init() {
    FillLanguages();
    int code = kEnglish;
    // True from the second start on, since SetCurLang below writes this key; the device's language
    // therefore counts only until the first save.
    if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
        code = LocalSave::GetInt(CUR_LANGUAGE_KEY, kEnglish);
    } else {
        code = s_deviceLanguage;
        // Must come before the list check: 6 is not in the list, so it would end as English
        // instead of 40. Codes 27 and 42 are not listed either and do become 10.
        if (code == kChinese) code = kChineseSimplified;
        if (!languageDic.Contains(code)) code = kEnglish;
    }
    SetCurLang(code);
    // The saved switches hold from the first note on.
    Audio::SetBusOn(Audio::Bus::Music, OpenMusic());
    Audio::SetBusOn(Audio::Bus::Effects, OpenVirate());
}

// The code is stored before the message goes out, because listeners such as
// SettingWindow::FreshLanguage read it back through CurLang().
void SettingsMgr::SetCurLang(int code) {
    curLang = code;
    LocalSave::SetInt(CUR_LANGUAGE_KEY, code);
    Send::SendMsg(SendType::LangChange);
}

std::string SettingsMgr::GetLanguageDesc(int code) const {
    if (code == kChinese) code = kChineseSimplified;
    if (const std::string* name = languageDic.Find(code)) return *name;
    return "English";
}

// A save without this key counts as on.
bool SettingsMgr::OpenMusic() const {
    return LocalSave::GetBool(MUSIC_KEY, true);
}
void SettingsMgr::SetOpenMusic(bool on) {
    LocalSave::SetBool(MUSIC_KEY, on);
    Audio::SetBusOn(Audio::Bus::Music, on);
}
bool SettingsMgr::OpenVirate() const {
    return LocalSave::GetBool(VIRATE_KEY, true);
}
// A desktop has no vibration motor: on this platform the switch is the effects' ("Sounds" on screen), and
// keeps its saved key so a save reads the same everywhere.
void SettingsMgr::SetOpenVirate(bool on) {
    LocalSave::SetBool(VIRATE_KEY, on);
    Audio::SetBusOn(Audio::Bus::Effects, on);
}

int SettingsMgr::LanguageFromLocale(std::string_view locale) {
    // "ll[_RR][.codeset][@modifier]", also "ll-Script-RR"; a LANGUAGE list counts by its first entry.
    locale = locale.substr(0, locale.find(':'));
    // Drops the codeset and modifier, so "de_DE.UTF-8" becomes "de_DE"; when neither mark is
    // present, find_first_of gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t end = 0;
    // Takes the leading letters as the language: "de_DE" stops at 2 and gives "de", while "C"
    // gives "C", which matches no entry and ends as 42.
    while (end < locale.size() && IsAsciiAlpha(locale[end]))
        ++end;
    const std::string_view lang = locale.substr(0, end);

    if (AsciiEqualsIgnoreCase(lang, "zh")) {
        // Look at every later subtag: a script decides, else a region, else unspecified Chinese.
        int byRegion = kChinese;
        std::size_t pos = end;
        // For "zh_TW", pos starts at 2, steps over the separator to 3, and stop runs to 5, so the
        // tag "TW" sets 41 and the loop ends.
        while (pos < locale.size()) {
            ++pos; // the separator
            std::size_t stop = pos;
            while (stop < locale.size() && locale[stop] != '_' && locale[stop] != '-')
                ++stop;
            const std::string_view tag = locale.substr(pos, stop - pos);
            // A script returns at once and so beats a region on either side of it: "zh-Hant-CN"
            // gives 41, though CN alone would give 40.
            if (AsciiEqualsIgnoreCase(tag, "Hans")) return kChineseSimplified;
            if (AsciiEqualsIgnoreCase(tag, "Hant")) return kChineseTraditional;
            if (AsciiEqualsIgnoreCase(tag, "CN") || AsciiEqualsIgnoreCase(tag, "SG"))
                byRegion = kChineseSimplified;
            if (AsciiEqualsIgnoreCase(tag, "TW") || AsciiEqualsIgnoreCase(tag, "HK") ||
                AsciiEqualsIgnoreCase(tag, "MO")) {
                byRegion = kChineseTraditional;
            }
            pos = stop;
        }
        return byRegion;
    }
    static const std::array<std::pair<std::string_view, int>, 15> kByCode = {{
        {"en", 10},
        {"de", 15},
        {"es", 34},
        {"fr", 14},
        {"id", 20},
        {"in", 20},
        {"it", 21},
        {"ja", 22},
        {"ko", 23},
        {"pt", 28},
        {"ru", 30},
        {"th", 36},
        {"tr", 37},
        {"vi", 39},
        {"pl", kPolish},
    }};
    for (const auto& [name, code] : kByCode) {
        if (AsciiEqualsIgnoreCase(lang, name)) return code;
    }
    return kUnknownLanguage;
}

int SettingsMgr::LanguageFromLocales(std::initializer_list<std::string_view> locales) {
    for (std::string_view locale : locales) {
        // The first non-empty text decides even if its language is unknown: "", "C", "de_DE" gives
        // 42, not 15.
        if (!locale.empty()) return LanguageFromLocale(locale);
    }
    return kUnknownLanguage;
}

int SettingsMgr::LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup) {
    // Calling an empty std::function would throw.
    if (!lookup) return kUnknownLanguage;
    auto value = [&lookup](const char* name) {
        const char* text = lookup(name);
        // A string_view must not be built from a null pointer, so an unset variable becomes an
        // empty text, which is skipped later. The views do not copy: what lookup returns has to
        // stay valid until all four are read.
        return text != nullptr ? std::string_view(text) : std::string_view();
    };
    return LanguageFromLocales({value("LANGUAGE"), value("LC_ALL"), value("LC_MESSAGES"), value("LANG")});
}
