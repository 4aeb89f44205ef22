// AgeSignalsService: answers each request from its own thread once the delay is over.
#include "platform/services/AgeSignalsService.h"

#include <chrono>

// Answers each request from a thread that sleeps for the set delay and then calls one of the two
// callbacks. The destructor sets m_quitting under the mutex, wakes the sleepers and joins them, so
// a request still waiting ends without an answer and a callback already running is waited for.
// Callbacks therefore run off the caller's thread and must not destroy the service, whose
// destructor would join its own thread.
AgeSignalsService::~AgeSignalsService() {
    {
        std::lock_guard lock(m_mutex);
        m_quitting = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void AgeSignalsService::RequestAgeSignals(std::function<void(AgeSignalsResult)> success,
                                          std::function<void(AgeSignalsError)> failure) {
    // The thread works on its own copy of the settings.
    const AgeSignalsSettings s = m_settings;
    m_threads.emplace_back([this, s, success = std::move(success), failure = std::move(failure)] {
        {
            std::unique_lock lock(m_mutex);
            const auto quitting = [this] { return m_quitting; };
            if (s.answerAfterSeconds < 0.0) {
                m_wake.wait(lock, quitting);
                return;
            }
            // Returns the predicate's value: true means quitting, false means the delay ran out.
            // The lock is released before a callback runs.
            if (m_wake.wait_for(lock, std::chrono::duration<double>(s.answerAfterSeconds), quitting)) return;
        }
        if (s.fails) {
            if (failure) failure(AgeSignalsError{s.errorCode, s.errorMessage});
            return;
        }
        AgeSignalsResult r;
        r.userStatus = s.userStatus;
        r.ageLower = s.ageLower;
        r.ageUpper = s.ageUpper;
        r.installId = "desktop";
        // In milliseconds, unlike the approval date, which is in seconds.
        r.timestamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
        if (success) success(std::move(r));
    });
}
