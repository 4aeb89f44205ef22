// ConsentFormService: the privacy-consent form of this build: the region's rule, our own window, and the
// player's answer kept in a file beside the save.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IConsentFormDisplay;

// The numeric values are what the summary and the log report.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentFormSettings {
    // Where this install is taken to be, and the regions whose law asks for consent before any
    // analytics or personalised advert.
    std::string region = "US";
    std::vector<std::string> regionsRequiringConsent = {"EEA", "GB", "CH"};
};

// The answer lives in its own small file, so a returning player is not asked again; it is written
// whole through a temporary file and a rename, so a kill leaves the old answer or the new one. Only an
// answer is ever written: a player who needs no form leaves no file. Every call is on the main thread.
class ConsentFormService {
public:
    static constexpr const char* kFileName = "consent.json";
    using Done = std::function<void(std::optional<std::string> error)>;

    ConsentFormService() = default;
    ConsentFormService(const ConsentFormService&) = delete;
    ConsentFormService& operator=(const ConsentFormService&) = delete;

    // Reads the kept answer from `folder` (empty: answers kept in memory for this run).
    void Open(const std::filesystem::path& folder, ConsentFormSettings settings);
    void SetDisplay(IConsentFormDisplay* display) { m_display = display; }

    ConsentStatus GetConsentStatus() const { return m_status; }
    // The player's own choice on the form: personalised adverts and analytics allowed.
    bool AcceptedPersonalised() const { return m_accepted; }
    bool IsFormShowing() const { return m_showing; }

    // Works out the status for this region. A debug geography in the consent area makes the form due
    // whatever the region; a user tagged under the age of consent is never shown it (the rule is then
    // the store's, not ours). Answers before returning.
    void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, bool debugGeographyInConsentArea, Done done);
    // Shows the form when the status is Required; `dismissed` hears the end of it (at once when no form
    // is due; with an error when none can be shown or one is already up).
    void LoadAndShowConsentFormIfRequired(Done dismissed);
    // The form's answer, from the display. The status becomes Obtained and the answer is kept.
    void Answer(bool acceptedPersonalised);
    // The display could not show the form after all: nothing is kept, and the player is asked next time.
    void FormFailed(std::string_view why);
    // Developer mode: forgets the kept answer, so the form comes again.
    void Reset();

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path FilePath() const;
    bool RegionRequiresConsent() const;
    void Read();
    bool Write() const;

    ConsentFormSettings m_settings;
    std::filesystem::path m_folder;
    IConsentFormDisplay* m_display = nullptr;
    ConsentStatus m_status = ConsentStatus::Unknown;
    bool m_accepted = false;
    bool m_showing = false;
    Done m_dismissed;
};
