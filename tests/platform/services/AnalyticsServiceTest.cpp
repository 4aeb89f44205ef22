// The analytics clients with the file sink: readiness, order, ids kept across restarts, a torn line, the
// queue bound while the file cannot be written, and a writer killed at random moments.
#include "platform/services/AnalyticsService.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/JsonlSink.h"
#include "support/TempDir.h"

namespace {

// With no endpoint set, events go to a file named after the service. A zero delay makes it ready
// at the first Tick, and the short retry waits let failing writes be tried many times within a
// fraction of a second.
AnalyticsServiceSettings FileSettings(float readyDelay = 0.0f) {
    AnalyticsServiceSettings settings;
    settings.name = "primary";
    settings.readyDelaySeconds = readyDelay;
    settings.retryFirstSeconds = 0.01f;
    settings.retryLongestSeconds = 0.04f;
    return settings;
}

// An event made without an id gets one from the service when it is sent.
AnalyticsEvent Event(std::string name, std::string id = {}) {
    AnalyticsEvent event;
    event.id = std::move(id);
    event.name = std::move(name);
    return event;
}

std::vector<std::string> Names(const JsonlSink::Contents& contents) {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : contents.events)
        names.push_back(event.name);
    return names;
}

} // namespace

TEST(AnalyticsService, ReadinessComesFromTickAfterTheDelayOrNotAtAll) {
    struct Case {
        const char* what;
        float delay;
        const char* error;
        bool readyAfter2s;
        bool failedAfter2s;
    };
    // A negative delay means no answer ever comes. An error text turns the end of the delay into a
    // failure instead of readiness.
    const Case cases[] = {
        {"ready at once", 0.0f, "", true, false},
        {"ready after 1.5 s", 1.5f, "", true, false},
        {"never ready", -1.0f, "", false, false},
        {"fails after 1 s", 1.0f, "DependencyStatus.UnavailableOther", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        LogCapture logs;
        AnalyticsServiceSettings settings = FileSettings(c.delay);
        settings.readyError = c.error;
        AnalyticsService service(settings, dir.Path());
        int readies = 0;
        std::string failure;
        service.onReady = [&] { ++readies; };
        // The status arrives as a view, so its text is copied into a string that outlives the
        // call.
        service.onFailed = [&](std::string_view status) { failure = status; };
        // Refused before the service is ready, and not held for later: the file ends up with
        // "late" alone.
        EXPECT_FALSE(service.Send(Event("early")));
        service.Start();
        // Start itself answers nothing: the client's answer comes on a later main-thread step.
        EXPECT_FALSE(service.IsReady());
        // Twenty ticks of 0.1 s make the 2 s the table speaks of.
        for (int i = 0; i < 20; ++i) {
            service.Tick(0.1f);
            // With i below 9 at most 0.9 s have passed, which is under the shortest positive delay
            // of 1 s. The tenth tick is left out because a float sum of tenths may land on either
            // side of 1.
            if (c.delay > 0.0f && i < 9) {
                EXPECT_FALSE(service.IsReady() || service.HasFailed());
            }
        }
        EXPECT_EQ(service.IsReady(), c.readyAfter2s);
        // Ready is announced once, although Tick goes on being called afterwards.
        EXPECT_EQ(readies, c.readyAfter2s ? 1 : 0);
        EXPECT_EQ(service.HasFailed(), c.failedAfter2s);
        EXPECT_EQ(failure, c.error);
        EXPECT_EQ(service.Send(Event("late")), c.readyAfter2s);
        // Flush also succeeds for a client that never became ready, since nothing is queued.
        EXPECT_TRUE(service.Flush(5.0));
        EXPECT_EQ(JsonlSink::Read(service.FilePath()).events.size(), c.readyAfter2s ? 1u : 0u);
    }
}

TEST(AnalyticsService, EventsReachTheFileInOrderWithTheirKindsOfValue) {
    TempDir dir;
    AnalyticsService service(FileSettings(), dir.Path());
    std::vector<std::string> delivered;
    service.onDelivered = [&](const std::string& id) { delivered.push_back(id); };
    service.Start();
    service.Tick(0.0f);
    ASSERT_TRUE(service.IsReady());

    AnalyticsEvent revenue = Event("Total_Revenue", "rev-1");
    // Whole numbers and strings are written with their exact types so that each picks its own
    // alternative of the value. The std::get calls below throw if a kind changes on its way
    // through the file.
    revenue.parameters = {
        {"value", 0.01}, {"currency", std::string("USD")}, {"cents", std::int64_t{399}}, {"first", true}};
    // The quarter second is exact in binary, so equality is a fair test after the trip through
    // text. The 0.01 above is not exact and comes back equal only if enough digits are written.
    revenue.time = 1766678400.25;
    ASSERT_TRUE(service.Send(revenue));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(service.Send(Event("Production:" + std::to_string(i))));
    ASSERT_TRUE(service.Flush(5.0));

    const JsonlSink::Contents contents = JsonlSink::Read(dir.Path() / "analytics" / "primary.jsonl");
    ASSERT_EQ(contents.events.size(), 301u);
    EXPECT_EQ(contents.skipped, 0u);
    const AnalyticsEvent& first = contents.events[0];
    EXPECT_EQ(first.id, "rev-1");
    EXPECT_EQ(first.time, 1766678400.25);
    // Stops the test here if the count is wrong, because the lines below index all four
    // parameters.
    ASSERT_EQ(first.parameters.size(), 4u);
    EXPECT_EQ(first.parameters[0].key, "value");
    EXPECT_EQ(std::get<double>(first.parameters[0].value), 0.01);
    EXPECT_EQ(std::get<std::string>(first.parameters[1].value), "USD");
    EXPECT_EQ(std::get<std::int64_t>(first.parameters[2].value), 399);
    EXPECT_EQ(std::get<bool>(first.parameters[3].value), true);
    // Shifted by one because the revenue event takes index 0.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(contents.events[static_cast<std::size_t>(i) + 1].name, "Production:" + std::to_string(i));
    // Every event got an id of its own, a time, and was reported delivered in order.
    ASSERT_EQ(delivered.size(), 301u);
    for (std::size_t i = 0; i < delivered.size(); ++i)
        EXPECT_EQ(delivered[i], contents.events[i].id);
    EXPECT_NE(contents.events[1].id, contents.events[2].id);
    EXPECT_GT(contents.events[1].time, 1.7e9);
    const AnalyticsCounters counters = service.Counters();
    EXPECT_EQ(counters.sent, 301u);
    EXPECT_EQ(counters.delivered, 301u);
    EXPECT_EQ(counters.queued, 0u);
}

TEST(AnalyticsService, AnIdTheFileHoldsIsNotWrittenAgainAfterARestart) {
    TempDir dir;
    {
        // The inner scope destroys this service, and so finishes its writing, before the second
        // one opens the same file.
        AnalyticsService service(FileSettings(), dir.Path());
        service.Start();
        service.Tick(0.0f);
        ASSERT_TRUE(service.Send(Event("Total_Ads_Revenue_001", "rec-1")));
        ASSERT_TRUE(service.Send(Event("ChestOpen:3", "chest-1")));
        // No flush: closing the game still writes what the file sink holds.
    }
    // Shares nothing with the first service but the folder, so it can know "rec-1" only from the
    // file.
    AnalyticsService again(FileSettings(), dir.Path());
    std::vector<std::string> delivered;
    again.onDelivered = [&](const std::string& id) { delivered.push_back(id); };
    again.Start();
    again.Tick(0.0f);
    // The record is re-sent because its sender never heard it was delivered; twice in one batch too.
    ASSERT_TRUE(again.Send(Event("Total_Ads_Revenue_001", "rec-1")));
    ASSERT_TRUE(again.Send(Event("Total_Ads_Revenue_002", "rec-2")));
    ASSERT_TRUE(again.Send(Event("Total_Ads_Revenue_002", "rec-2")));
    ASSERT_TRUE(again.Flush(5.0));

    const JsonlSink::Contents contents = JsonlSink::Read(again.FilePath());
    EXPECT_EQ(Names(contents),
              (std::vector<std::string>{"Total_Ads_Revenue_001", "ChestOpen:3", "Total_Ads_Revenue_002"}));
    // The copies still count as delivered for their senders, so they can mark their records done.
    EXPECT_EQ(delivered, (std::vector<std::string>{"rec-1", "rec-2", "rec-2"}));
    // The counter, unlike the callback, counts only lines newly written: "rec-2" once. The
    // duplicates are "rec-1", already in the file, and the second "rec-2".
    EXPECT_EQ(again.Counters().delivered, 1u);
    EXPECT_EQ(again.Counters().duplicates, 2u);
}

TEST(AnalyticsService, ATornLastLineIsSkippedAndTheNextLineStartsAfterIt) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "analytics");
    const std::filesystem::path path = dir.Path() / "analytics" / "primary.jsonl";
    {
        AnalyticsEvent whole = Event("Production:1", "whole-1");
        std::ofstream out(path, std::ios::binary);
        // The torn part has no line end. An event appended straight after it would merge into the
        // same broken line and be lost too, so the sink must begin a new line first.
        out << whole.ToJsonLine("primary") << '\n' << R"({"id":"torn-1","service":"primary","kind":"ev)";
    }
    LogCapture logs;
    AnalyticsService service(FileSettings(), dir.Path());
    service.Start();
    service.Tick(0.0f);
    ASSERT_TRUE(service.Send(Event("Production:2", "next-1")));
    ASSERT_TRUE(service.Flush(5.0));

    const JsonlSink::Contents contents = JsonlSink::Read(path);
    EXPECT_EQ(Names(contents), (std::vector<std::string>{"Production:1", "Production:2"}));
    // The fragment stays in the file, so later reads go on counting it.
    EXPECT_EQ(contents.skipped, 1u);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, "primary.jsonl holds 1 line(s) that are not whole"));
}

TEST(AnalyticsService, AFileThatCannotBeWrittenHoldsEventsUpToTheBoundAndLosesNoneOfThem) {
    TempDir dir;
    LogCapture logs;
    AnalyticsServiceSettings settings = FileSettings();
    settings.queueLimit = 3;
    // A folder where the file should be: every write fails until it goes.
    const std::filesystem::path path = dir.Path() / "analytics" / "primary.jsonl";
    std::filesystem::create_directories(path);
    AnalyticsService service(settings, dir.Path());
    service.Start();
    service.Tick(0.0f);
    std::vector<bool> accepted;
    for (int i = 0; i < 5; ++i)
        accepted.push_back(service.Send(Event("Production:" + std::to_string(i))));
    // A full queue refuses the newest; the three it holds are kept.
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, true, false, false}));
    // The retry waits run from 0.01 to 0.04 s, so 0.1 s leaves room for at least the two failures
    // expected below before Flush gives up.
    EXPECT_FALSE(service.Flush(0.1));
    AnalyticsCounters counters = service.Counters();
    // Only the two refused sends count as dropped. Failed writes drop nothing, and events being
    // retried still count as queued.
    EXPECT_EQ(counters.dropped, 2u);
    EXPECT_EQ(counters.queued, 3u);
    EXPECT_GE(counters.failures, 2u);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, "cannot be opened"));

    std::filesystem::remove(path);
    // The same service recovers without a restart: its next retry finds the path free and creates
    // the file.
    ASSERT_TRUE(service.Flush(5.0));
    EXPECT_EQ(Names(JsonlSink::Read(path)),
              (std::vector<std::string>{"Production:0", "Production:1", "Production:2"}));
    // Counters returns a copy, so it has to be fetched again to show the change.
    counters = service.Counters();
    EXPECT_EQ(counters.delivered, 3u);
    EXPECT_EQ(counters.queued, 0u);
}

TEST(AnalyticsService, AKilledWriterKeepsEveryLineItReportedAndARestartCompletesTheRestOnce) {
    TempDir dir;
    const std::filesystem::path path = dir.Path() / "analytics" / "primary.jsonl";
    // The fixed seed repeats the same kill thresholds in each run, though where the kill lands
    // within a write still depends on timing.
    std::mt19937 random(7);
    // After each round this becomes half the number of events in the file. With 600 held, the next
    // run starts at "k-300", so "k-300" to "k-599" are sent again and must not be written twice.
    int sentUpTo = 0;
    // Kept across rounds, so an id reported in the first round must still be in the file after the
    // last.
    std::set<std::string> reported;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The child never leaves the block below: it loops until the kill, or exits when the pipe
        // fails. Otherwise it would go on running the parent's tests.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: sends without end and says each id it hears delivered, until it is killed.
            ::close(pipeFds[0]);
            AnalyticsService service(FileSettings(), dir.Path());
            service.onDelivered = [&](const std::string& id) {
                const std::string line = id + "\n";
                // A direct write puts the id in the kernel's pipe, where it survives the kill,
                // while a buffered stream could lose it. The exit is _exit, which skips the exit
                // handlers and stream buffers copied from the parent.
                if (::write(pipeFds[1], line.data(), line.size()) < 0) ::_exit(1);
            };
            service.Start();
            service.Tick(0.0f);
            for (int i = sentUpTo;; ++i) {
                AnalyticsEvent event = Event("Production:" + std::to_string(i), "k-" + std::to_string(i));
                // Pads of 0 to 299 characters vary the line lengths, so kills fall at different
                // places in a line.
                event.parameters = {{"pad", std::string(static_cast<std::size_t>(i % 300), 'x')}};
                // A full queue refuses the event. Stepping back cancels the loop's increment, so
                // the same id is tried again and no number is skipped.
                if (!service.Send(event)) --i;
                service.Tick(0.0f);
            }
        }
        ::close(pipeFds[1]);
        // Killed once it has heard of a random number of deliveries, mid-write as likely as not.
        const std::size_t killAfter = std::uniform_int_distribution<std::size_t>(50, 400)(random);
        std::string heard;
        std::size_t lines = 0;
        char buffer[4096];
        while (lines < killAfter) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            // Zero means the writer has died and the pipe is empty. That end is seen only because
            // the parent closed its own write end above, without which this read could block for
            // good.
            if (n <= 0) break;
            heard.append(buffer, static_cast<std::size_t>(n));
            // Only line ends are counted, over all the text so far, because one read may stop in
            // the middle of an id.
            lines = static_cast<std::size_t>(std::count(heard.begin(), heard.end(), '\n'));
        }
        ::kill(child, SIGKILL);
        // Waiting for the child ensures it is gone before the file is read and before the next
        // round writes to it.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        std::istringstream ids(heard);
        // If the text stops without a line end, getline sets the end-of-file state and good() is
        // false. That drops a cut id, such as "k-12" left from "k-123".
        for (std::string id; std::getline(ids, id);)
            if (!id.empty() && ids.good()) reported.insert(id);

        // Every id the writer heard of is in the file, once; nothing but a torn last line is lost.
        const JsonlSink::Contents contents = JsonlSink::Read(path);
        std::map<std::string, int> seen;
        for (const AnalyticsEvent& event : contents.events)
            ++seen[event.id];
        // Indexing the map gives 0 for an absent id, so this one check catches lost ids as well as
        // repeated ones.
        for (const std::string& id : reported)
            EXPECT_EQ(seen[id], 1) << id;
        // A kill can tear at most one line and the fragments stay, so the limit grows from 1 in
        // the first round to 4 in the last.
        EXPECT_LE(contents.skipped, static_cast<std::size_t>(round + 1));
        // The next run re-sends everything from where the last one started, as a sender that keeps its
        // records until they are reported delivered would.
        sentUpTo = static_cast<int>(contents.events.size()) / 2;
    }
    // A last clean run sends every id ever sent; each stays once in the file.
    int highest = 0;
    // Skips the two characters of "k-" to get the number: "k-417" gives 417.
    for (const AnalyticsEvent& event : JsonlSink::Read(path).events)
        highest = std::max(highest, std::stoi(event.id.substr(2)));
    {
        AnalyticsService service(FileSettings(), dir.Path());
        service.Start();
        service.Tick(0.0f);
        // Here a refused send fails the test at once, unlike in the child, where it is tried
        // again.
        for (int i = 0; i <= highest; ++i)
            ASSERT_TRUE(service.Send(Event("Production:" + std::to_string(i), "k-" + std::to_string(i))));
        ASSERT_TRUE(service.Flush(10.0));
    }
    const JsonlSink::Contents contents = JsonlSink::Read(path);
    std::map<std::string, int> seen;
    for (const AnalyticsEvent& event : contents.events)
        ++seen[event.id];
    // If the highest number is 799 there must be 800 different ids, which proves there is no gap.
    // The loop below then rules out copies.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(highest) + 1);
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << id;
}
