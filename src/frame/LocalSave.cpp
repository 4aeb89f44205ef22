// The game's typed, static layer over the preference store.
#include "frame/LocalSave.h"

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/CrashHandler.h"

int LocalSave::GetInt(std::string_view key, int def) {
    return PrefStore::Current().GetInt(key, def);
}
void LocalSave::SetInt(std::string_view key, int value) {
    PrefStore::Current().SetInt(key, value);
}
float LocalSave::GetFloat(std::string_view key, float def) {
    return PrefStore::Current().GetFloat(key, def);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    PrefStore::Current().SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view def) {
    return PrefStore::Current().GetString(key, def);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    PrefStore::Current().SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool LocalSave::HasKey(std::string_view key) {
    return PrefStore::Current().HasKey(key);
}
void LocalSave::DeleteKey(std::string_view key) {
    PrefStore::Current().DeleteKey(key);
}

void LocalSave::SaveAll() {
    // Called from the crash hook inside a signal handler: touch nothing that may allocate.
    if (CrashHandler::Crashing()) return;
    PrefStore::Current().Save();
}

void LocalSave::DeleteAll() {
    PrefStore::Current().DeleteAll();
}

std::string LocalSave::ToText(const nlohmann::json& j) {
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalSave::ReportUnreadable(std::string_view key) {
    Log::ErrorF("LocalSave: key \"{}\" does not hold a readable list; reading it as empty", key);
}
