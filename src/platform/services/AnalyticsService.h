// AnalyticsService: the client of one outside analytics service: ready after a delay, then delivering
// events off the game thread to a JSON-lines file beside the save or to an HTTP endpoint.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsEvent.h"

class IAnalyticsSink;

struct AnalyticsServiceSettings {
    // The service's file name: analytics/<name>.jsonl. Lower-case letters, digits, '_' and '-' only.
    std::string name;
    // Seconds of Tick from Start to readiness; below 0 the client never becomes ready.
    float readyDelaySeconds = 0.0f;
    // Not empty: once the delay is over the client fails with this status instead of becoming ready.
    std::string readyError;
    // Empty: events go to the JSON-lines file. Otherwise an http:// or https:// address that takes
    // batches of JSON lines by POST.
    std::string endpoint;
    // Events accepted but not yet delivered; a full queue refuses new events.
    std::size_t queueLimit = 10000;
    // Events per HTTP request at most.
    std::size_t batchSize = 100;
    // The first wait after a failed request; each further failure doubles it, up to the longest.
    float retryFirstSeconds = 1.0f;
    float retryLongestSeconds = 60.0f;
    // A request that has not finished by then counts as failed.
    float requestTimeoutSeconds = 10.0f;
    // The client's keys (app id, developer key...). Sent only as request headers to the endpoint, and
    // only over https or to this machine; never written to the log, the file or a request body.
    std::map<std::string, std::string> keys;
};

struct AnalyticsCounters {
    std::uint64_t sent = 0;       // accepted by Send
    std::uint64_t delivered = 0;  // written to the file, or taken by the endpoint with a 2xx answer
    std::uint64_t dropped = 0;    // refused by Send because the queue was full
    std::uint64_t queued = 0;     // accepted and not yet delivered
    std::uint64_t duplicates = 0; // delivered before under the same id (the file already held it)
    std::uint64_t failures = 0;   // failed requests, each followed by a wait and a retry
};

// What it guarantees.
// - Send never touches a file or the network: it copies the event into the queue and returns. The
//   file is written and requests are made on the client's own thread.
// - Every event accepted is delivered, in the order accepted, unless the process dies first: a failed
//   request is retried with a doubling wait and nothing accepted is ever thrown away. A full queue
//   refuses the newest event (Send returns false, `dropped` counts it) rather than lose an older one.
// - Delivered means the line is in the file (written through to the system, so a kill of the game
//   keeps it) or the endpoint answered 2xx. onDelivered then reports the event's id on the main thread.
// - Exactly once is up to the ids: a caller that keeps its own record of an event until onDelivered and
//   re-sends it with the same id after a restart loses nothing to a kill. The file skips an id it
//   already holds, so a re-send there is written once; a batch posted again carries the same ids in
//   its lines, so the receiver can drop the copies (a kill between its answer and our record of it
//   re-sends that batch).
// - A kill in the middle of a line leaves a torn last line: the next start skips it when it reads the
//   file, and starts its own first line after it, so the torn piece never spoils a good line.
// - Everything but Send's queue runs on the main thread: readiness, onReady/onFailed/onDelivered and
//   the log lines the client's thread has to say, all reported from Tick (and Flush).
class AnalyticsService {
public:
    AnalyticsService(AnalyticsServiceSettings settings, std::filesystem::path saveDir);
    // Stops the client's thread: the file sink writes what is queued first; an HTTP request running is
    // cut short and what is left in the queue is given up (the callers' own records re-send it).
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    const std::string& Name() const { return m_settings.name; }
    const AnalyticsServiceSettings& Settings() const { return m_settings; }

    // Begins readiness and starts the client's thread; a second call does nothing.
    void Start();
    bool IsStarted() const { return m_started; }
    bool IsReady() const { return m_ready; }
    bool HasFailed() const { return m_failed; }

    // Main thread: counts readiness down and reports what the client's thread has done since.
    void Tick(float dt);

    // Hands the event over for delivery (an empty id gets a fresh one, a time of 0 the clock's).
    // False, and nothing sent, before readiness, after a failed start, for an empty name, or when
    // the queue is full.
    bool Send(AnalyticsEvent event);

    // Waits for everything queued to be delivered, at most timeoutSeconds of real time, then reports
    // as Tick does. True when the queue is empty. For shutdown and tests; never during play.
    bool Flush(double timeoutSeconds);

    AnalyticsCounters Counters() const;

    // The file this service's events go to (or would go to, with an endpoint set).
    std::filesystem::path FilePath() const;
    // An address fit for the log: scheme, host and port only (no user, password, path or query).
    static std::string ShownEndpoint(std::string_view endpoint);
    // True for a name fit to be a file name: [a-z0-9_-], 1 to 64 characters.
    static bool IsValidName(std::string_view name);

    std::function<void()> onReady;
    std::function<void(std::string_view status)> onFailed;
    std::function<void(const std::string& id)> onDelivered;

private:
    void Run();
    void Report();
    void Note(LogLevel level, std::string text);

    AnalyticsServiceSettings m_settings;
    std::filesystem::path m_saveDir;
    bool m_started = false;
    bool m_ready = false;
    bool m_failed = false;
    float m_readyLeft = 0.0f;

    // Shared with the client's thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<AnalyticsEvent> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<std::string> m_deliveredIds;
    std::vector<LogEntry> m_notes;
    AnalyticsCounters m_counters;

    std::atomic<bool> m_cancel{false};
    std::unique_ptr<IAnalyticsSink> m_sink;
    std::thread m_thread;
};
