// HttpSink: an analytics service's events posted as batches of JSON lines to the endpoint it is set to.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/IAnalyticsSink.h"

// One POST per batch, "application/x-ndjson", one event a line; each line carries the event's id, so a
// batch posted twice (its answer lost) can be told apart by the receiver. Only a 2xx answer delivers;
// anything else, a time-out or a broken connection, fails the whole batch and the client tries again.
// Redirects are not followed and only http and https are spoken; https checks the peer as libcurl does
// by default. The service's keys go in request headers, and only over https or to this machine.
class HttpSink : public IAnalyticsSink {
public:
    // cancel cuts a request short when the client stops (observed, outlives the sink).
    HttpSink(const AnalyticsServiceSettings& settings, Note note, const std::atomic<bool>& cancel);
    ~HttpSink() override;
    HttpSink(const HttpSink&) = delete;
    HttpSink& operator=(const HttpSink&) = delete;

    Result Deliver(const std::vector<AnalyticsEvent>& batch) override;
    std::size_t MaxBatch() const override { return m_batchSize; }
    bool DeliversOnStop() const override { return false; }

    // True for an address this sink can post to: http:// or https:// and a host.
    static bool IsEndpoint(std::string_view endpoint);
    // True for a host on this machine (localhost, 127.x.x.x, ::1), given the endpoint.
    static bool IsLoopback(std::string_view endpoint);

private:
    bool Prepare();
    // Runs the request, looking at the cancel flag between short waits; libcurl's code for it.
    int Perform();
    void Failed(std::string reason, std::size_t events);

    std::string m_service;
    std::string m_endpoint;
    std::string m_shown;
    std::size_t m_batchSize = 100;
    long m_timeoutMs = 10000;
    std::vector<std::string> m_keyHeaders;
    Note m_note;
    const std::atomic<bool>& m_cancel;
    void* m_handle = nullptr;
    void* m_multi = nullptr;
    void* m_headers = nullptr;
    bool m_failing = false;
    bool m_noLibrarySaid = false;
};
