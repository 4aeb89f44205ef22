// AgeSignalsService: this build's age-signals service: a settings-chosen answer, from a thread of its
// own, after a settings-chosen delay (or never).
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/IAgeSignalsService.h"

struct AgeSignalsSettings {
    // Real seconds before the answer; negative: it never comes (a store that hangs).
    double answerAfterSeconds = 0.0;
    // An error in place of a result.
    bool fails = false;
    int errorCode = -1;
    std::string errorMessage = "The age signals service is unavailable";
    // The result's fields (userStatus as VerificationStatus numbers it).
    std::optional<int> userStatus = 0;
    std::optional<int> ageLower = 18;
    std::optional<int> ageUpper;
};

// Each request has its own thread; quitting wakes and joins them, so none answers into a game that is
// gone. A request that never answers only waits to be woken.
class AgeSignalsService final : public IAgeSignalsService {
public:
    explicit AgeSignalsService(AgeSignalsSettings settings) : m_settings(std::move(settings)) {}
    ~AgeSignalsService() override;
    AgeSignalsService(const AgeSignalsService&) = delete;
    AgeSignalsService& operator=(const AgeSignalsService&) = delete;

    void RequestAgeSignals(std::function<void(AgeSignalsResult)> success,
                           std::function<void(AgeSignalsError)> failure) override;

private:
    AgeSignalsSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quitting = false;
    std::vector<std::thread> m_threads;
};
