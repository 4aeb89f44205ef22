// LanguageState: the current language, on the ground floor so the tables can read it.
#pragma once

// The settings choose the language (SettingsMgr::SetCurLang); the language table reads every text in
// its column. A language code of the platform's system-language numbering; 10 is English.
struct LanguageState {
    static inline int curLang = 10;
};
