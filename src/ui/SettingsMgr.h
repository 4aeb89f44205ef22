// The player's settings: the current language (first from the device, then from the save), the offered
// languages with their own names, and the music and vibration switches.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "frame/LanguageState.h"
#include "frame/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    // Language codes of the platform's system-language numbering that the game treats specially.
    static constexpr int kEnglish = 10;
    static constexpr int kChinese = 6; // unspecified script: shown as simplified
    static constexpr int kChineseSimplified = 40;
    static constexpr int kChineseTraditional = 41;
    static constexpr int kPolish = 27;          // not offered
    static constexpr int kUnknownLanguage = 42; // not offered

    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view CUR_LANGUAGE_KEY = "CurLanguage";

    // The current language code; every text is looked up in its column. It lives on the ground floor
    // (LanguageState), where the language table reads it.
    static inline int& curLang = LanguageState::curLang;

    SettingsMgr();

    // The offered languages, English first, each with its own name.
    OrderedMap<int, std::string> languageDic;

    // Chooses the language at start: the saved one, else the device's (an unoffered one becomes
    // English), and sets it (so it is saved and announced on every start).
    void Init();

    int CurLang() const { return curLang; }
    // Stores the code, saves it under "CurLanguage" and sends LangChange.
    void SetCurLang(int code);

    // The own name of a language; 6 reads as 40, an unoffered code as "English".
    std::string GetLanguageDesc(int code) const;

    bool OpenMusic() const;
    void SetOpenMusic(bool on);
    bool OpenVirate() const;
    void SetOpenVirate(bool on);

    // The device's language, handed in by the launcher before Init (the game reads no environment).
    static void SetDeviceLanguage(int code) { s_deviceLanguage = code; }
    static int DeviceLanguage() { return s_deviceLanguage; }

    // The language code of a POSIX locale text: "de_DE.UTF-8" -> 15, "zh_TW" -> 41, "zh" -> 6;
    // "pl_PL" -> 27, "C", "POSIX", "" and anything unknown -> 42. A LANGUAGE list ("de:en") counts
    // by its first entry.
    static int LanguageFromLocale(std::string_view locale);
    // The first non-empty of the given locale texts decides; the launcher passes the values of
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order.
    static int LanguageFromLocales(std::initializer_list<std::string_view> locales);
    // The device language from the locale variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG, read
    // through `lookup` (nullptr for unset). The launcher passes the environment:
    //   SettingsMgr::SetDeviceLanguage(SettingsMgr::LanguageFromEnvironment(
    //       [](const char* name) -> const char* { return std::getenv(name); }));
    static int LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

private:
    void FillLanguages();

    static inline int s_deviceLanguage = kEnglish;
};
