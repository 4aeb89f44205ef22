// The game's typed, static layer over the preference store; every setter writes through at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/EnumNames.h"
#include "frame/Serialization.h"

// Conventions: booleans are integers 1/0 and read true only for exactly 1; an enumeration value
// used as a key stands for its name; lists and maps are JSON text. Reading a key that holds
// another kind gives the default. Everything goes to PrefStore::Current().
class LocalSave {
public:
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    template <NamedEnum E> static int GetInt(E key, int def = 0) { return GetInt(KeyOf(key), def); }
    template <NamedEnum E> static void SetInt(E key, int value) { SetInt(KeyOf(key), value); }

    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool def = false);

    // Large amounts (cash, diamonds, a world's coin) are text in the general 15-digit form. Reading:
    // an absent key gives def; text that overflows, or "Infinity" written by an older game, reads as
    // the largest finite amount of its sign, with a warning naming the key; text that is no number
    // (or NaN) gives false and def, and the caller says what that costs. Saving: a non-finite amount
    // is never written; the last finite value stays and an error names the key (false).
    static bool GetAmount(std::string_view key, double& out, double def = 0.0);
    static bool SetAmount(std::string_view key, double value);
    // A saved level, count or id outside lo..hi (a damaged save) reads as the nearest end of the
    // range, with a warning naming the key.
    static int GetIntInRange(std::string_view key, int def, int lo, int hi);
    static void SetBool(std::string_view key, bool value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Writes the store to disk now. Safe inside the crash handler: there it returns at once, since
    // the store's journal already holds every change.
    static void SaveAll();
    // SaveAll that does not wait for a new save's database while it is being made (the journal keeps
    // the changes meanwhile): for writes on the way to the first picture.
    static void SaveAllWhenReady();
    static void DeleteAll();

    template <typename T> static void SetList(std::string_view key, const std::vector<T>& list) {
        Serialization<T> wrapper;
        wrapper.target = list;
        SetString(key, ToText(nlohmann::json(wrapper)));
    }
    // A missing key or empty text gives an empty list; text that is not such a list logs an error
    // and gives an empty list too.
    template <typename T> static std::vector<T> GetList(std::string_view key) {
        Serialization<T> wrapper;
        if (!ReadJson(key, [&wrapper](const nlohmann::json& j) { j.get_to(wrapper); })) return {};
        return std::move(wrapper.target);
    }

    template <typename K, typename V> static void SetMap(std::string_view key, const std::map<K, V>& map) {
        Serialization<K, V> wrapper;
        wrapper.target = map;
        SetString(key, ToText(nlohmann::json(wrapper)));
    }
    template <typename K, typename V> static std::map<K, V> GetMap(std::string_view key) {
        Serialization<K, V> wrapper;
        if (!ReadJson(key, [&wrapper](const nlohmann::json& j) { j.get_to(wrapper); })) return {};
        return std::move(wrapper.target);
    }

    // The key an enumeration value stands for: its name, or its number when it has none.
    template <NamedEnum E> static std::string KeyOf(E value) {
        const std::string_view name = EnumName(value);
        return name.empty() ? std::to_string(static_cast<std::int64_t>(value)) : std::string(name);
    }

private:
    static std::string ToText(const nlohmann::json& j);
    // Parses the text under key and hands the object to read; false when absent, empty or bad.
    template <typename F> static bool ReadJson(std::string_view key, F&& read) {
        const std::string text = GetString(key);
        if (text.empty()) return false;
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_object()) {
            try {
                read(j);
                return true;
            } catch (const nlohmann::json::exception&) {
            }
        }
        ReportUnreadable(key);
        return false;
    }
    static void ReportUnreadable(std::string_view key);
};
