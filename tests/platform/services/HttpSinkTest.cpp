// The analytics clients posting to the local test server: back-off on failure with nothing lost, answers
// lost on the way, the queue bound while the server is down, no key in the log or a sink, a quick close.
#include "platform/services/HttpSink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonlSink.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace {

using Answer = TestHttpServer::Answer;
using Clock = std::chrono::steady_clock;

AnalyticsServiceSettings PostSettings(const TestHttpServer& server) {
    AnalyticsServiceSettings settings;
    settings.name = "gamestats";
    settings.endpoint = server.Url();
    settings.retryFirstSeconds = 0.02f;
    settings.retryLongestSeconds = 1.0f;
    settings.requestTimeoutSeconds = 2.0f;
    return settings;
}

// Started and ready; every id sent is kept in order.
struct Poster {
    explicit Poster(const AnalyticsServiceSettings& settings, const std::filesystem::path& dir)
        : service(settings, dir) {
        service.Start();
        service.Tick(0.0f);
    }
    bool Send(const std::string& name) {
        AnalyticsEvent event;
        event.id = AnalyticsEvent::NewId();
        event.name = name;
        const bool taken = service.Send(event);
        if (taken) ids.push_back(event.id);
        return taken;
    }
    AnalyticsService service;
    std::vector<std::string> ids;
};

bool StartsWith(const std::vector<std::string>& all, const std::vector<std::string>& head) {
    return head.size() <= all.size() && std::equal(head.begin(), head.end(), all.begin());
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

TEST(HttpSink, AFailingServerGetsRetriesWithDoublingWaitsAndEveryEventOnceInOrder) {
    TestHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.SetAnswers([](std::size_t n) { return n < 4 ? Answer::Fail : Answer::Ok; });
    TempDir dir;
    LogCapture logs;
    Poster poster(PostSettings(server), dir.Path());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(poster.Send("Production:" + std::to_string(i)));
    ASSERT_TRUE(poster.service.Flush(10.0));

    // The client's thread may take its first batch before the last sends arrive, so the failed batch
    // holds the first events, and any later ones follow in the next batch.
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 5u);
    ASSERT_FALSE(requests[0].ids.empty());
    EXPECT_TRUE(StartsWith(poster.ids, requests[0].ids));
    // Each failure waits at least twice as long as the one before: 0.02, 0.04, 0.08, 0.16 s, and each
    // try starts again with the events of the try before (events sent meanwhile may join it).
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_GE(Seconds(requests[i].at - requests[i - 1].at),
                  0.02 * static_cast<double>(1 << (i - 1)) * 0.99)
            << "wait before try " << i;
        EXPECT_TRUE(StartsWith(requests[i].ids, requests[i - 1].ids)) << "try " << i;
    }
    EXPECT_EQ(server.TakenIds(), poster.ids);
    EXPECT_EQ(requests.back().headers.at("Content-Type"), "application/x-ndjson");
    const AnalyticsCounters counters = poster.service.Counters();
    EXPECT_EQ(counters.failures, 4u);
    EXPECT_EQ(counters.delivered, 10u);
    // One warning for the whole run of failures, and a word when it delivers again.
    EXPECT_EQ(
        std::count_if(logs.Entries().begin(), logs.Entries().end(),
                      [](const LogEntry& e) { return e.text.find("could not post") != std::string::npos; }),
        1);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, "(HTTP 503)"));
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Info, "gamestats delivers again after 4 failed tries"));
}

TEST(HttpSink, AServerFailingEveryOtherRequestStillGetsEveryEventOnceInOrder) {
    TestHttpServer server;
    server.SetAnswers([](std::size_t n) { return n % 2 == 0 ? Answer::Fail : Answer::Ok; });
    TempDir dir;
    LogCapture logs;
    AnalyticsServiceSettings settings = PostSettings(server);
    settings.batchSize = 7;
    settings.retryFirstSeconds = 0.001f;
    Poster poster(settings, dir.Path());
    std::vector<std::string> delivered;
    poster.service.onDelivered = [&](const std::string& id) { delivered.push_back(id); };
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(poster.Send("Minute:" + std::to_string(i)));
    ASSERT_TRUE(poster.service.Flush(10.0));

    EXPECT_EQ(server.TakenIds(), poster.ids);
    EXPECT_EQ(delivered, poster.ids);
    for (const auto& request : server.Requests())
        EXPECT_LE(request.ids.size(), 7u);
}

TEST(HttpSink, ABatchWhoseAnswerIsLostIsPostedAgainWithTheSameIds) {
    struct Case {
        const char* what;
        Answer first;
    };
    for (const Case& c : {Case{"connection broken", Answer::Drop}, Case{"answer too late", Answer::Delay}}) {
        SCOPED_TRACE(c.what);
        TestHttpServer server;
        server.SetAnswers([first = c.first](std::size_t n) { return n == 0 ? first : Answer::Ok; });
        server.SetDelay(std::chrono::milliseconds(400));
        TempDir dir;
        LogCapture logs;
        AnalyticsServiceSettings settings = PostSettings(server);
        settings.requestTimeoutSeconds = 0.15f;
        Poster poster(settings, dir.Path());
        ASSERT_TRUE(poster.Send("Total_Ads_Revenue_001"));
        ASSERT_TRUE(poster.Send("Total_Ads_Revenue_002"));
        ASSERT_TRUE(poster.service.Flush(10.0));

        // The server took the first batch twice; its ids let it keep one copy. (The second event may
        // have missed that batch and come in one of its own.)
        const auto requests = server.Requests();
        ASSERT_GE(requests.size(), 2u);
        ASSERT_FALSE(requests[0].ids.empty());
        EXPECT_TRUE(StartsWith(poster.ids, requests[0].ids));
        EXPECT_TRUE(StartsWith(requests[1].ids, requests[0].ids));
        if (requests[1].ids == requests[0].ids) {
            EXPECT_EQ(requests[0].body, requests[1].body);
        }
        std::vector<std::string> kept;
        for (const std::string& id : server.TakenIds())
            if (std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
        EXPECT_EQ(kept, poster.ids);
        EXPECT_EQ(poster.service.Counters().failures, 1u);
        EXPECT_EQ(poster.service.Counters().delivered, 2u);
    }
}

TEST(HttpSink, WhileTheServerIsDownTheQueueHoldsItsBoundAndDeliversItAllLater) {
    TestHttpServer server;
    bool down = true;
    std::mutex downMutex;
    server.SetAnswers([&](std::size_t) {
        std::lock_guard<std::mutex> lock(downMutex);
        return down ? Answer::Fail : Answer::Ok;
    });
    TempDir dir;
    LogCapture logs;
    AnalyticsServiceSettings settings = PostSettings(server);
    settings.queueLimit = 50;
    settings.batchSize = 20;
    settings.retryLongestSeconds = 0.05f;
    Poster poster(settings, dir.Path());
    int refused = 0;
    for (int i = 0; i < 80; ++i)
        if (!poster.Send("Production:" + std::to_string(i))) ++refused;
    EXPECT_EQ(refused, 30);
    EXPECT_TRUE(server.WaitForRequests(3, 5.0));
    AnalyticsCounters counters = poster.service.Counters();
    EXPECT_EQ(counters.sent, 50u);
    EXPECT_EQ(counters.dropped, 30u);
    EXPECT_EQ(counters.queued, 50u);
    EXPECT_EQ(counters.delivered, 0u);

    {
        std::lock_guard<std::mutex> lock(downMutex);
        down = false;
    }
    ASSERT_TRUE(poster.service.Flush(10.0));
    EXPECT_EQ(server.TakenIds(), poster.ids);
    EXPECT_EQ(poster.service.Counters().delivered, 50u);
}

TEST(HttpSink, NoKeyOrTokenFromTheSettingsReachesTheLogTheFileOrABody) {
    const std::vector<std::string> secrets = {"APPID-7f3a91", "DEVKEY-c0ffee", "TOKEN-9d1e", "PASS-5b2c"};
    TestHttpServer server;
    server.SetAnswers([](std::size_t n) { return n == 0 ? Answer::Fail : Answer::Ok; });
    TempDir dir;
    LogCapture logs;
    {
        AnalyticsServiceSettings posting = PostSettings(server);
        posting.keys = {{"appId", secrets[0]}, {"devKey", secrets[1]}};
        // A token in the address and a password before the host stay out of the log as well.
        posting.endpoint =
            "http://user:" + secrets[3] + "@" + server.Url().substr(7) + "?token=" + secrets[2];
        AnalyticsServiceSettings filing;
        filing.name = "social";
        filing.keys = posting.keys;
        Poster poster(posting, dir.Path());
        Poster file(filing, dir.Path());
        for (Poster* p : {&poster, &file}) {
            ASSERT_TRUE(p->Send("purchase"));
            ASSERT_TRUE(p->Send("Total_Revenue"));
            ASSERT_TRUE(p->service.Flush(10.0));
        }
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The keys go to the endpoint itself, in headers, and nowhere else.
    EXPECT_EQ(requests[1].headers.at("X-Reelstack-Key-appId"), secrets[0]);
    std::ifstream in(dir.Path() / "analytics" / "social.jsonl");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    ASSERT_FALSE(logs.Entries().empty());
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        for (const LogEntry& entry : logs.Entries())
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        EXPECT_EQ(file.find(secret), std::string::npos);
        for (const auto& request : requests)
            EXPECT_EQ(request.body.find(secret), std::string::npos);
    }
}

TEST(HttpSink, ClosingTheGameCutsARequestShortInsteadOfWaitingForItsTimeOut) {
    // A port that takes connections and never answers: the kernel does the handshake, nobody reads.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    TempDir dir;
    LogCapture logs;
    Clock::time_point closing;
    {
        AnalyticsServiceSettings settings;
        settings.name = "primary";
        settings.endpoint = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/collect";
        settings.requestTimeoutSeconds = 60.0f;
        Poster poster(settings, dir.Path());
        ASSERT_TRUE(poster.Send("Production:1"));
        EXPECT_FALSE(poster.service.Flush(0.3));
        closing = Clock::now();
    }
    // Far under the request's 60 s: the stop is seen while the request waits.
    EXPECT_LT(Seconds(Clock::now() - closing), 10.0);
    ::close(listener);
}
