// The game's typed, static layer over the preference store.
#include "frame/LocalSave.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "frame/Util.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/CrashHandler.h"

// Wraps the current preference store in typed reads and writes. Most calls go straight through;
// the amount functions turn doubles into text and back, and the range and boolean readers are
// built on the integer one. Bad numbers are stopped on both sides: a non-finite value is refused
// before it reaches the store, and damaged text or an out-of-range integer is handled when read.
// The header's list and map templates save and load through the string functions and use the two
// JSON helpers at the end.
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
    if (!std::isfinite(value)) {
        Log::ErrorF("LocalSave: not saving {} under \"{}\"; the last finite value stays", value, key);
        return;
    }
    PrefStore::Current().SetFloat(key, value);
}

bool LocalSave::GetAmount(std::string_view key, double& out, double def) {
    // Set first, so every early return below, including the failing ones, leaves the caller
    // holding def.
    out = def;
    if (!HasKey(key)) return true;
    // Read in place: a balance with a long fraction is more text than a short string holds, and it is
    // read back every time the cash changes.
    const std::string* held = PrefStore::Current().TextOf(key);
    // A key that exists but yields no text is parsed as "0", so it gives 0.0 and true rather than
    // def.
    std::string_view s = held != nullptr ? std::string_view(*held) : std::string_view("0");
    const bool negative = !s.empty() && s.front() == '-';
    // from_chars accepts a leading minus but not a plus, so "+5" must become "5" first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be a number: "12abc" stops at the "a" and fails here, as does empty
    // text.
    if (end != s.data() + s.size() || s.empty()) return false;
    const double max = std::numeric_limits<double>::max();
    bool overflow = std::isinf(value);
    // from_chars leaves value untouched when out of range and gives the same error for too large
    // and too small, so the text itself has to decide which it was.
    if (error == std::errc::result_out_of_range) {
        // Too small reads as zero; too large has digits or an exponent that put it past the top.
        const std::size_t e = s.find_first_of("eE");
        int exponent = 0;
        if (e != std::string_view::npos)
            std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), end, exponent);
        const std::size_t point = s.substr(0, e).find('.');
        // The digits before the point or exponent, without the sign: "-12.5e400" gives "12".
        const std::string_view whole = s.substr(negative ? 1 : 0, std::min(point, e) - (negative ? 1 : 0));
        const std::size_t lead = whole.find_first_not_of('0');
        // Counts whole digits after leading zeros and adds the exponent. "1e400" gives 1 + 400 =
        // 401, an overflow; "1e-400" gives 1 - 400 = -399, which reads as zero.
        const long long magnitude =
            (lead == std::string_view::npos ? 0 : static_cast<long long>(whole.size() - lead)) + exponent;
        overflow = magnitude > 0;
        if (!overflow) value = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    if (std::isnan(value)) return false;
    if (overflow) {
        value = negative ? -max : max;
        Log::WarningF("LocalSave: saved \"{}\" = \"{}\" is beyond the largest amount; it reads as {}", key,
                      held != nullptr ? std::string_view(*held) : std::string_view("0"), value);
    }
    out = value;
    return true;
}

bool LocalSave::SetAmount(std::string_view key, double value) {
    if (!std::isfinite(value)) {
        Log::ErrorF("LocalSave: not saving {} under \"{}\"; the last finite value stays", value, key);
        return false;
    }
    thread_local std::string text;
    Util::DoubleToString(value, text);
    SetString(key, text);
    return true;
}

// With a range of 1..10, a saved 0 reads as 1 and a saved 99 as 10. The default passes through the
// same check, and the stored value is not corrected, so the warning returns on each read.
int LocalSave::GetIntInRange(std::string_view key, int def, int lo, int hi) {
    const int value = GetInt(key, def);
    if (value >= lo && value <= hi) return value;
    const int clamped = value < lo ? lo : hi;
    Log::WarningF("LocalSave: saved \"{}\" = {} is outside {}..{}; it reads as {}", key, value, lo, hi,
                  clamped);
    return clamped;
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

void LocalSave::SaveAllWhenReady() {
    PrefStore::Current().SaveWhenReady();
}

void LocalSave::DeleteAll() {
    PrefStore::Current().DeleteAll();
}

std::string LocalSave::ToText(const nlohmann::json& j) {
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves the stored text alone, so the error repeats on later reads until the key is overwritten
// or deleted.
void LocalSave::ReportUnreadable(std::string_view key) {
    Log::ErrorF("LocalSave: key \"{}\" does not hold a readable list; reading it as empty", key);
}
