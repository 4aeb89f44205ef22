// TestHttpServer: cpp-httplib on a port of its own choosing; every request is kept for the test to read.
#include "support/TestHttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

// Runs an httplib server on its own thread, which records each POST and answers it as the test has
// chosen. The handler parses the body without the lock, then picks the answer and stores the
// request under m_mutex, and wakes WaitForRequests. The test's setters and readers take the same
// mutex, so they may be called while requests come in. The handler is installed before the port is
// bound, and the thread starts last.
TestHttpServer::TestHttpServer() : m_server(std::make_unique<httplib::Server>()) {
    m_server->Post(".*", [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.at = std::chrono::steady_clock::now();
        request.body = in.body;
        // The headers come as a multimap, so of a repeated name the last value stays.
        for (const auto& [name, value] : in.headers)
            request.headers[name] = value;
        std::size_t start = 0;
        while (start < in.body.size()) {
            std::size_t end = in.body.find('\n', start);
            // The last line may end without a newline; the end of the body then closes it.
            if (end == std::string::npos) end = in.body.size();
            // The false turns exceptions off: an empty or broken line gives a discarded value,
            // which is no object and is skipped.
            const auto line = nlohmann::json::parse(in.body.substr(start, end - start), nullptr, false);
            if (line.is_object() && line.contains("id") && line["id"].is_string())
                request.ids.push_back(line["id"].get<std::string>());
            start = end + 1;
        }
        std::chrono::milliseconds delay{0};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The size before the push is this request's number, so the first one is 0. The
            // callback runs with the mutex held and must not call this server's own methods that
            // lock it.
            request.answer = m_answers ? m_answers(m_requests.size()) : Answer::Ok;
            // Copied here so that the sleep below runs without the lock.
            delay = m_delay;
            m_requests.push_back(request);
        }
        // Comes before the answer is sent, so a waiting test may go on before the client has its
        // reply.
        m_arrived.notify_all();
        switch (request.answer) {
        case Answer::Ok:
            out.set_content("{}", "application/json");
            break;
        case Answer::Fail:
            out.status = 503;
            out.set_content("busy", "text/plain");
            break;
        case Answer::Delay:
            std::this_thread::sleep_for(delay);
            out.set_content("{}", "application/json");
            break;
        case Answer::Drop:
            // Promises ten bytes and breaks off before any: the client never hears a whole answer.
            out.set_content_provider(10, "application/json",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            break;
        }
    });
    // Answers go out at once rather than wait on the client's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    // If binding failed no thread starts, and Listening() stays false.
    if (m_port > 0) m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

TestHttpServer::~TestHttpServer() {
    // Makes listen_after_bind return, so the join can end before the members the handler uses are
    // destroyed.
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestHttpServer::SetAnswers(std::function<Answer(std::size_t)> answers) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers = std::move(answers);
}

void TestHttpServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = delay;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t TestHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

bool TestHttpServer::WaitForRequests(std::size_t count, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Checks the count before waiting too, so requests that already came satisfy it at once.
    return m_arrived.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [&] { return m_requests.size() >= count; });
}

std::vector<std::string> TestHttpServer::TakenIds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> ids;
    for (const Request& request : m_requests)
        if (request.answer != Answer::Fail) ids.insert(ids.end(), request.ids.begin(), request.ids.end());
    return ids;
}
