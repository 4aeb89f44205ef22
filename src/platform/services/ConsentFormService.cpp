// ConsentFormService: the region's rule, the form through the display, and the kept answer.
#include "platform/services/ConsentFormService.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/services/IConsentFormDisplay.h"

// Keeps one consent status and moves it along. Open starts at Unknown and lets a kept answer lift
// it to Obtained, the info update settles the other cases from the age tag and the region, and the
// form turns Required into Obtained. While a form is up, m_showing and the stored callback mark it
// as pending, and whichever of Answer or FormFailed comes first ends it. Only the info update sets
// Required, so asking for the form before it shows nothing.
std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "Unknown";
}

void ConsentFormService::Open(const std::filesystem::path& folder, ConsentFormSettings settings) {
    m_settings = std::move(settings);
    m_folder = folder;
    m_status = ConsentStatus::Unknown;
    m_accepted = false;
    Read();
}

std::filesystem::path ConsentFormService::FilePath() const {
    // An empty path stands for memory only; Read, Write and Reset each test for it before touching
    // the disk.
    return m_folder.empty() ? std::filesystem::path() : m_folder / kFileName;
}

bool ConsentFormService::RegionRequiresConsent() const {
    const auto& list = m_settings.regionsRequiringConsent;
    return std::find(list.begin(), list.end(), m_settings.region) != list.end();
}

void ConsentFormService::Read() {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[512];
        std::size_t n = 0;
        // Reading stops once 4096 bytes are held, so a huge file cannot fill memory. A file that
        // will not open leaves the text empty, which then fails the parse like a damaged one.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < 4096)
            text.append(buffer, n);
        std::fclose(f);
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // A damaged answer is no answer: the player is asked again rather than taken to have agreed.
    if (j.is_discarded() || !j.is_object() || !j.contains("answered") || !j["answered"].is_boolean() ||
        !j.contains("personalised") || !j["personalised"].is_boolean()) {
        Log::WarningF("Consent: {} is damaged; the player will be asked again", path.string());
        return;
    }
    if (!j["answered"].get<bool>()) return;
    m_status = ConsentStatus::Obtained;
    m_accepted = j["personalised"].get<bool>();
}

bool ConsentFormService::Write() const {
    const std::filesystem::path path = FilePath();
    if (path.empty()) return true;
    const std::string text = nlohmann::json{{"answered", true}, {"personalised", m_accepted}}.dump() + "\n";
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (ok) ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // fclose stands left of the && so that the file is closed even when an earlier step failed.
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        Log::ErrorF("Consent: could not keep the answer in {}", path.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void ConsentFormService::RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, bool debugGeographyInConsentArea,
                                                  Done done) {
    // An answer already given outlasts every update. Otherwise the age tag is tested first: region
    // "GB", in the default list, gives Required, but with the tag it gives NotRequired, even with
    // the debug geography on.
    if (m_status != ConsentStatus::Obtained) {
        if (tagUnderAgeOfConsent) {
            m_status = ConsentStatus::NotRequired;
        } else if (debugGeographyInConsentArea || RegionRequiresConsent()) {
            m_status = ConsentStatus::Required;
        } else {
            m_status = ConsentStatus::NotRequired;
        }
    }
    if (done) done(std::nullopt);
}

void ConsentFormService::LoadAndShowConsentFormIfRequired(Done dismissed) {
    if (m_status != ConsentStatus::Required) {
        if (dismissed) dismissed(std::nullopt);
        return;
    }
    if (m_showing) {
        if (dismissed) dismissed(std::string("a consent form is already shown"));
        return;
    }
    // Both are set before the display is called, because Answer and FormFailed do nothing while
    // m_showing is false; a display that answers from inside ShowConsentForm is therefore heard.
    m_dismissed = std::move(dismissed);
    m_showing = true;
    if (m_display == nullptr || !m_display->ShowConsentForm(*this)) {
        m_showing = false;
        // If the display already ended the form inside the call, the stored callback is empty here
        // and the caller is not told twice.
        Done d = std::move(m_dismissed);
        m_dismissed = nullptr;
        if (d) d(std::string("the consent form cannot be shown"));
    }
}

void ConsentFormService::Answer(bool acceptedPersonalised) {
    if (!m_showing) return;
    m_showing = false;
    m_status = ConsentStatus::Obtained;
    m_accepted = acceptedPersonalised;
    Write();
    // The callback is moved out and cleared before it runs, so it can ask for another form without
    // losing the new callback.
    Done d = std::move(m_dismissed);
    m_dismissed = nullptr;
    if (d) d(std::nullopt);
}

void ConsentFormService::FormFailed(std::string_view why) {
    if (!m_showing) return;
    m_showing = false;
    Done d = std::move(m_dismissed);
    m_dismissed = nullptr;
    if (d) d(std::string(why));
}

void ConsentFormService::Reset() {
    m_status = ConsentStatus::Unknown;
    m_accepted = false;
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}
