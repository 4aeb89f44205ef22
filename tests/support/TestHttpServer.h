// TestHttpServer: a small HTTP server on 127.0.0.1 that takes analytics batches and, on command, fails,
// delays or drops them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class TestHttpServer {
public:
    // What the server does with one request.
    enum class Answer {
        Ok,    // 200
        Fail,  // 503, the batch not taken
        Delay, // 200 after the delay
        Drop,  // the batch taken, then the connection broken before the answer is whole
    };
    struct Request {
        std::chrono::steady_clock::time_point at;
        Answer answer = Answer::Ok;
        std::string body;
        std::map<std::string, std::string> headers;
        // The "id" of each line, in order.
        std::vector<std::string> ids;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool Listening() const { return m_port > 0; }
    // http://127.0.0.1:<port><path>
    std::string Url(const std::string& path = "/collect") const;

    // Chooses the answer for the request of that number (0, 1, 2... since the server started).
    void SetAnswers(std::function<Answer(std::size_t)> answers);
    void SetDelay(std::chrono::milliseconds delay);

    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    // Waits, at most timeoutSeconds, until that many requests have come.
    bool WaitForRequests(std::size_t count, double timeoutSeconds) const;
    // The ids of the batches taken (every answer but Fail), each as often as it came.
    std::vector<std::string> TakenIds() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::function<Answer(std::size_t)> m_answers;
    std::chrono::milliseconds m_delay{0};
    std::vector<Request> m_requests;
};
