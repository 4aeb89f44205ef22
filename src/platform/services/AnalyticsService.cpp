// AnalyticsService: readiness on the main thread, a queue, and one delivery thread per service.
#include "platform/services/AnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "platform/services/HttpSink.h"
#include "platform/services/IAnalyticsSink.h"
#include "platform/services/JsonlSink.h"

namespace {

// Queues events and delivers them in batches from a thread of its own, trying again when the sink
// fails. Start arms a countdown; when it runs out, Tick builds an HTTP or file sink and starts
// Run, and until then Send refuses events. The queue, counters, notes and delivered ids are shared
// under m_mutex. Run neither logs nor calls back: it leaves notes and ids for Report, which Tick
// and Flush call, so onDelivered comes on their caller's thread.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

AnalyticsService::AnalyticsService(AnalyticsServiceSettings settings, std::filesystem::path saveDir)
    : m_settings(std::move(settings)), m_saveDir(std::move(saveDir)) {}

AnalyticsService::~AnalyticsService() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so that Run cannot find it false and then miss the wake-up just
        // before it goes to sleep.
        m_stopping = true;
    }
    // A sink that delivers on stop lets Run go on until the queue is empty or a delivery fails,
    // and the join waits for that. Otherwise Run leaves after the batch in hand, and m_cancel,
    // given to the HTTP sink in Tick, is raised.
    if (m_sink != nullptr && !m_sink->DeliversOnStop()) m_cancel = true;
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

// The name becomes a file name in FilePath, so dots, slashes and capitals are refused: ads_2
// passes, Ads.2 does not.
bool AnalyticsService::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::filesystem::path AnalyticsService::FilePath() const {
    return m_saveDir / "analytics" / (m_settings.name + ".jsonl");
}

std::string AnalyticsService::ShownEndpoint(std::string_view endpoint) {
    const std::size_t scheme = endpoint.find("://");
    if (scheme == std::string_view::npos) return "(not an address)";
    std::string_view rest = endpoint.substr(scheme + 3);
    // Cutting here also keeps the path and query out of the log. With none of these characters,
    // the whole rest is kept.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // A user or password before the host stays out of the log.
    const std::size_t at = rest.rfind('@');
    if (at != std::string_view::npos) rest = rest.substr(at + 1);
    return fmt::format("{}://{}", endpoint.substr(0, scheme), rest);
}

void AnalyticsService::Start() {
    if (m_started) return;
    m_started = true;
    if (!IsValidName(m_settings.name)) {
        m_failed = true;
        Log::ErrorF("analytics: a service named \"{}\" cannot have a file; it stays off", m_settings.name);
        if (onFailed) onFailed("bad service name");
        return;
    }
    // Even a delay of 0 makes the service ready in Tick and not here, so onReady is never called
    // from inside Start.
    m_readyLeft = m_settings.readyDelaySeconds;
}

void AnalyticsService::Tick(float dt) {
    // Comes before the early return, because a service that is ready leaves there on every tick
    // and still has notes and ids to report.
    Report();
    // A negative delay keeps the service unready for good.
    if (!m_started || m_ready || m_failed || m_settings.readyDelaySeconds < 0.0f) return;
    m_readyLeft -= dt;
    if (m_readyLeft > 0.0f) return;
    if (!m_settings.readyError.empty()) {
        m_failed = true;
        if (onFailed) onFailed(m_settings.readyError);
        return;
    }
    auto note = [this](LogLevel level, std::string text) { Note(level, std::move(text)); };
    if (!m_settings.endpoint.empty() && HttpSink::IsEndpoint(m_settings.endpoint)) {
        m_sink = std::make_unique<HttpSink>(m_settings, note, m_cancel);
        Log::InfoF("analytics: {} ready, posting to {}", m_settings.name, ShownEndpoint(m_settings.endpoint));
    } else {
        if (!m_settings.endpoint.empty())
            Log::WarningF("analytics: the endpoint of {} is not an http or https address; its events go to "
                          "its file",
                          m_settings.name);
        m_sink = std::make_unique<JsonlSink>(FilePath(), m_settings.name, note);
        Log::InfoF("analytics: {} ready, delivering to {}", m_settings.name, FilePath().string());
    }
    // The sink must exist before the thread, as Run uses it without a check. m_ready is set before
    // onReady, so a Send made from that callback is accepted.
    m_thread = std::thread([this] { Run(); });
    m_ready = true;
    if (onReady) onReady();
}

bool AnalyticsService::Send(AnalyticsEvent event) {
    if (!m_ready || event.name.empty()) return false;
    // The id is fixed before queueing, so every retry of the event carries the same one.
    if (event.id.empty()) event.id = AnalyticsEvent::NewId();
    if (event.time == 0.0) event.time = WallSeconds();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The batch in delivery still counts, since Run erases it only after success: with a limit
        // of 100 and 20 in delivery, 80 more fit. A full queue turns away the new event, not the
        // oldest.
        if (m_queue.size() >= m_settings.queueLimit) {
            m_counters.dropped += 1;
            return false;
        }
        m_queue.push_back(std::move(event));
        m_counters.sent += 1;
    }
    m_wake.notify_one();
    return true;
}

bool AnalyticsService::Flush(double timeoutSeconds) {
    bool empty = true;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        // A failed delivery notifies too, but its events are still queued, so the wait goes on
        // until a retry succeeds or time runs out. Before the thread exists the queue is empty and
        // the result is true at once.
        empty = m_idle.wait_until(lock, until, [this] { return m_queue.empty() && !m_busy; });
    }
    Report();
    return empty;
}

AnalyticsCounters AnalyticsService::Counters() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    AnalyticsCounters counters = m_counters;
    counters.queued = m_queue.size();
    return counters;
}

void AnalyticsService::Note(LogLevel level, std::string text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notes.push_back({level, std::move(text)});
}

void AnalyticsService::Report() {
    std::vector<LogEntry> notes;
    std::vector<std::string> ids;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out under the lock and handled after it, since a callback that calls Send or
        // Counters locks the same mutex. The ids are taken even without onDelivered, so they
        // cannot pile up.
        notes.swap(m_notes);
        ids.swap(m_deliveredIds);
    }
    for (const LogEntry& note : notes)
        Log::Write(note.level, note.text);
    if (onDelivered)
        for (const std::string& id : ids)
            onDelivered(id);
}

void AnalyticsService::Run() {
    int failuresInRow = 0;
    std::vector<AnalyticsEvent> batch;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // An empty queue at this point can only mean a stop.
            if (m_queue.empty() || (m_stopping && !m_sink->DeliversOnStop())) break;
            // A MaxBatch of 0 counts as 1, because an empty batch would never shorten the queue.
            const std::size_t take = std::min(m_queue.size(), std::max<std::size_t>(1, m_sink->MaxBatch()));
            // Copied, not moved out, so that after a failure the events are still in the queue and
            // go again with the next batch.
            batch.assign(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(take));
            m_busy = true;
        }
        // Called without the lock, so a slow sink does not hold up Send.
        const IAnalyticsSink::Result result = m_sink->Deliver(batch);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_busy = false;
        if (result.ok) {
            // Only this thread takes from the front, so the batch is still the queue's head.
            m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(batch.size()));
            // A batch of 20 with 3 duplicates adds 17 to delivered and 3 to duplicates, and all 20
            // ids are reported.
            m_counters.delivered += batch.size() - result.duplicates;
            m_counters.duplicates += result.duplicates;
            for (AnalyticsEvent& event : batch)
                m_deliveredIds.push_back(std::move(event.id));
            if (failuresInRow > 0)
                m_notes.push_back({LogLevel::Info, fmt::format("analytics: {} delivers again after {} failed "
                                                               "tries",
                                                               m_settings.name, failuresInRow)});
            failuresInRow = 0;
            lock.unlock();
            m_idle.notify_all();
            continue;
        }
        m_counters.failures += 1;
        failuresInRow += 1;
        m_idle.notify_all();
        // While stopping, one failure ends the thread, so quitting does not sit through retries.
        if (m_stopping) break;
        // 1, 2, 4, 8... times the first wait, up to the longest; a stop cuts the wait short.
        const double wait =
            std::min<double>(m_settings.retryLongestSeconds,
                             m_settings.retryFirstSeconds * std::ldexp(1.0, std::min(failuresInRow - 1, 30)));
        // With a first wait of 2 and a longest of 60, the waits run 2, 4, 8, 16, 32, 60. The test
        // looks at m_stopping alone, so a new event does not bring the retry forward.
        m_wake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, wait)),
                        [this] { return m_stopping; });
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
    }
    m_idle.notify_all();
}
