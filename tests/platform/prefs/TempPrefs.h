// Test helper: a fresh preference store in a temporary folder, installed as the process-wide store.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/prefs/PrefStore.h"

// Makes an empty folder under the system's temporary folder; the caller removes it.
inline std::filesystem::path MakeTempPrefsDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reelstack-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// While it lives, LocalSave and PrefStore::Current() use a store of its own in a fresh folder;
// afterwards the store that was current before is back and the folder is gone.
class TempPrefs {
public:
    TempPrefs() : m_dir(MakeTempPrefsDir()) { m_previous = PrefStore::Install(PrefStore::Create(m_dir)); }
    ~TempPrefs() {
        PrefStore::Install(std::move(m_previous));
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    PrefStore& Store() { return PrefStore::Current(); }
    const std::filesystem::path& Dir() const { return m_dir; }

    // Closes the store (saving it, as a quit does) and opens the folder again, as the next run would.
    PrefStore& Reopen() {
        PrefStore::Install(nullptr).reset();
        PrefStore::Install(PrefStore::Create(m_dir));
        return PrefStore::Current();
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<PrefStore> m_previous;
};
