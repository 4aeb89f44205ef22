// The player's settings: the current language (first from the device, then from the save), the offered
// languages with their own names, and the music and vibration switches.
#pragma once

class SettingsMgr {
public:
    // The current language code; texts are looked up in its column.
    static inline int curLang = 10;
};
