// HttpSink: libcurl, loaded on first use, posting batches on the client's thread and reusing its
// connection between them.
#include "platform/services/HttpSink.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/services/CurlLibrary.h"

namespace {

// Posts analytics batches with libcurl. The constructor prepares the key headers; Deliver then has
// Prepare set up the reusable handles when needed, builds a body of one JSON line per event, and
// lets Perform drive the request while watching the shared cancel flag. A libcurl error or a
// status outside 200 to 299 goes through Failed, which warns once per run of failures. The
// response body is dropped, but its full size is returned because libcurl takes a smaller count as
// a write error.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// A stop waits at most about this long for a request on its way.
constexpr int kCancelCheckMs = 50;

// A non-zero return makes libcurl abort the transfer, which covers a stop noticed while
// multi_perform is at work.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// Strips the path, then the user part, then the port: "user@host:8080/v1" becomes
// "user@host:8080", "host:8080" and "host". The path goes first so that an '@' inside it is not
// taken for the end of a user part. Without a scheme the result is empty.
std::string_view Host(std::string_view endpoint) {
    const std::size_t scheme = endpoint.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = endpoint.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = rest.rfind('@');
    if (at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 host has colons of its own, so it is read between its brackets: "[::1]:8080" gives
    // "::1".
    if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.rfind(':'));
}

bool IsHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// A line break would start another header, and a zero byte would end the C string handed to
// libcurl early.
bool IsHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

} // namespace

bool HttpSink::IsEndpoint(std::string_view endpoint) {
    const bool scheme = endpoint.rfind("http://", 0) == 0 || endpoint.rfind("https://", 0) == 0;
    return scheme && !Host(endpoint).empty() && IsHeaderValue(endpoint) &&
           endpoint.find(' ') == std::string_view::npos;
}

bool HttpSink::IsLoopback(std::string_view endpoint) {
    const std::string_view host = Host(endpoint);
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The time-out is at least 1 ms because libcurl reads 0 as no limit: 0.0004 seconds truncates to 0
// and is raised to 1. A batch size of 0 becomes 1.
HttpSink::HttpSink(const AnalyticsServiceSettings& settings, Note note, const std::atomic<bool>& cancel)
    : m_service(settings.name), m_endpoint(settings.endpoint),
      m_shown(AnalyticsService::ShownEndpoint(settings.endpoint)),
      m_batchSize(std::max<std::size_t>(1, settings.batchSize)),
      m_timeoutMs(std::max(1L, static_cast<long>(settings.requestTimeoutSeconds * 1000.0f))),
      m_note(std::move(note)), m_cancel(cancel) {
    // True for an empty list as well, so a service without keys gets no warning about plain http.
    if (std::all_of(settings.keys.begin(), settings.keys.end(),
                    [](const auto& key) { return key.second.empty(); }))
        return;
    if (m_endpoint.rfind("https://", 0) != 0 && !IsLoopback(m_endpoint)) {
        // Over plain http to another machine anyone on the way could read them.
        m_note(LogLevel::Warning, fmt::format("analytics: {} sends no keys to {}: it is neither https nor "
                                              "this machine",
                                              m_service, m_shown));
        return;
    }
    for (const auto& [name, value] : settings.keys) {
        // A key left blank in the settings is not sent at all.
        if (value.empty()) continue;
        if (!IsHeaderName(name) || !IsHeaderValue(value)) {
            // The value stays out of the log, whatever it holds.
            m_note(LogLevel::Warning,
                   fmt::format("analytics: {} leaves out its key \"{}\": it cannot go in a header", m_service,
                               IsHeaderName(name) ? name : std::string("?")));
            continue;
        }
        m_keyHeaders.push_back(fmt::format("X-Reelstack-Key-{}: {}", name, value));
    }
}

HttpSink::~HttpSink() {
    const CurlLibrary* curl = CurlLibrary::Loaded() ? CurlLibrary::Load() : nullptr;
    if (curl == nullptr) return;
    if (m_multi != nullptr) curl->multi_cleanup(m_multi);
    if (m_handle != nullptr) curl->easy_cleanup(m_handle);
    // libcurl keeps a pointer to the header list rather than a copy, so the list is freed after
    // the handle that uses it.
    if (m_headers != nullptr) curl->slist_free_all(static_cast<curl_slist*>(m_headers));
}

bool HttpSink::Prepare() {
    // The three pointers are stored together once everything has succeeded, so a handle here means
    // the rest is ready too.
    if (m_handle != nullptr) return true;
    std::string why;
    const CurlLibrary* curl = CurlLibrary::Load(&why);
    if (curl == nullptr) {
        // Each delivery tries the library again, but the reason is logged only the first time.
        if (!m_noLibrarySaid)
            m_note(LogLevel::Warning,
                   fmt::format("analytics: {} cannot post its events ({}); they wait", m_service, why));
        m_noLibrarySaid = true;
        return false;
    }
    CURL* handle = curl->easy_init();
    if (handle == nullptr) return false;
    curl_slist* headers = nullptr;
    headers = curl->slist_append(headers, "Content-Type: application/x-ndjson");
    headers = curl->slist_append(headers, fmt::format("X-Reelstack-Service: {}", m_service).c_str());
    // No "Expect: 100-continue" round trip before each batch.
    headers = curl->slist_append(headers, "Expect:");
    for (const std::string& header : m_keyHeaders)
        headers = curl->slist_append(headers, header.c_str());
    curl->easy_setopt(handle, CURLOPT_URL, m_endpoint.c_str());
    curl->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as a 3xx status, which Deliver counts as a failure, and the key
    // headers are not sent on to another address.
    curl->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Needed because this runs off the main thread, where libcurl must not use signals for its
    // time-outs.
    curl->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(handle, CURLOPT_POST, 1L);
    curl->easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl->easy_setopt(handle, CURLOPT_USERAGENT, "Reelstack");
    curl->easy_setopt(handle, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    // Connecting gets at most 5 seconds of the whole: a limit of 10000 ms allows 5000, a limit of
    // 2000 allows all 2000.
    curl->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, std::min(m_timeoutMs, 5000L));
    curl->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    // libcurl calls Progress only when this option is 0.
    curl->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl->easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&m_cancel));
    // Driven through a multi handle, which keeps the connection between batches as well, so that a
    // stop is seen within a short wait rather than at libcurl's next progress call, up to a second on.
    CURLM* multi = curl->multi_init();
    // Nothing is stored in the members yet, so both locals are freed here and the next delivery
    // starts over.
    if (multi == nullptr) {
        curl->easy_cleanup(handle);
        curl->slist_free_all(headers);
        return false;
    }
    m_multi = multi;
    m_handle = handle;
    m_headers = headers;
    return true;
}

void HttpSink::Failed(std::string reason, std::size_t events) {
    // Said once per run of failures; the client says when it delivers again.
    if (m_failing) return;
    m_failing = true;
    m_note(LogLevel::Warning,
           fmt::format("analytics: {} could not post {} event(s) to {} ({}); it tries again", m_service,
                       events, m_shown, reason));
}

int HttpSink::Perform() {
    // Dereferenced without a check: Deliver gets here only after Prepare has succeeded.
    const CurlLibrary& curl = *CurlLibrary::Load();
    if (curl.multi_add_handle(m_multi, m_handle) != CURLM_OK) return CURLE_FAILED_INIT;
    // The result if the loop ends on the cancel flag before the transfer has finished.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (running > 0 && !m_cancel) {
        if (curl.multi_perform(m_multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Returns early when the connection has something to do, so the wait does not slow a
        // running transfer.
        if (running > 0) curl.multi_poll(m_multi, nullptr, 0, kCancelCheckMs, nullptr);
    }
    int left = 0;
    // multi_perform only tells whether the driving worked; the transfer's own result arrives in
    // its done message. It is read before the handle is removed, which would invalidate the
    // message.
    while (CURLMsg* message = curl.multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_handle) code = message->data.result;
    // Removed after each request, because the next Perform adds the same handle again and libcurl
    // refuses one that is still attached.
    curl.multi_remove_handle(m_multi, m_handle);
    return code;
}

HttpSink::Result HttpSink::Deliver(const std::vector<AnalyticsEvent>& batch) {
    Result result;
    if (!Prepare()) return result;
    const CurlLibrary& curl = *CurlLibrary::Load();
    std::string body;
    for (const AnalyticsEvent& event : batch) {
        body += event.ToJsonLine(m_service);
        body.push_back('\n');
    }
    // libcurl does not copy this data, so body has to stay alive and unchanged until Perform
    // returns.
    curl.easy_setopt(m_handle, CURLOPT_POSTFIELDS, body.data());
    curl.easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    const auto code = static_cast<CURLcode>(Perform());
    if (code != CURLE_OK) {
        // libcurl's own short text for the code: it names no address, so nothing set in the settings.
        Failed(curl.easy_strerror(code), batch.size());
        return result;
    }
    long status = 0;
    curl.easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    // For example, 204 delivers the batch, while 302 and 500 fail it.
    if (status < 200 || status > 299) {
        Failed(fmt::format("HTTP {}", status), batch.size());
        return result;
    }
    // Ends the run of failures, so that the next one is logged again.
    m_failing = false;
    result.ok = true;
    return result;
}
