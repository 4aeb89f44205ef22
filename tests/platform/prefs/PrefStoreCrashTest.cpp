// The store survives its process being killed or crashing at any moment: nothing set is lost.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>

#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/TempPrefs.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs a helper program in a child process on a temporary preference folder, lets it die by a
// signal, and then opens the same folder from the test to see what survived. The child's pipe
// tells the test how far it got, which is the yardstick for what the store must still hold. The
// database file is checked by SQLite directly before PrefStore opens it, so that the store's own
// repairs cannot hide damage. The child must have been waited for before the folder is examined.
std::string IntegrityCheck(const fs::path& db) {
    sqlite3* raw = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing database is a failure here, not a new empty file that
    // would pass the check.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the statement is
            // finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);
    return result;
}

// The last whole number the child reported on its own line.
int LastReported(const std::string& out) {
    // Stays 0 when there is no whole line. For "41\n42\n4" the result is 42, as the tail has no
    // line end; a line that is not a number makes stoi throw.
    int last = 0;
    std::size_t start = 0;
    for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
        last = std::stoi(out.substr(start, end - start));
        start = end + 1;
    }
    return last;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TempDir {
    fs::path path = MakeTempPrefsDir();
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

TEST(PrefStoreCrash, KillsAtRandomMomentsNeverCorruptOrLoseWhatWasSet) {
    // One folder serves all 20 rounds, so each child starts from what the killed one before it
    // left.
    TempDir dir;
    // A fixed seed gives the same series of delays in each run, though the exact moment of the
    // kill still varies.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(0, 120);
    int previous = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reported = 0;
        {
            ChildProcess child({REELSTACK_PREFS_CHILD, "loop", dir.path.string()}, dir.path / "child.err");
            ASSERT_TRUE(child.Started());
            // Wait until the loop runs, then let it go on for a random while.
            while (child.Output().empty() && child.ReadSome(5000ms)) {
            }
            ASSERT_FALSE(child.Output().empty()) << ReadFile(dir.path / "child.err");
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
            while (std::chrono::steady_clock::now() < until)
                child.ReadSome(1ms);
            child.Kill(SIGKILL);
            const int status = child.Wait();
            // What the child wrote before it died is still in the pipe and is collected here.
            child.ReadToEnd();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << ReadFile(dir.path / "child.err");
            // A line may have been cut short by the kill; only whole lines count.
            std::string out = child.Output();
            // With no line end at all, npos + 1 wraps to 0 and the whole text is erased.
            out.erase(out.find_last_of('\n') + 1);
            reported = LastReported(out);
        }
        // The child must have counted on from the stored value, not started again from 1.
        ASSERT_GT(reported, previous);

        EXPECT_EQ(IntegrityCheck(dir.path / "prefs.db"), "ok");
        auto store = PrefStore::Create(dir.path);
        EXPECT_TRUE(store->LastOpenProblem().empty()) << store->LastOpenProblem();
        const int counter = store->GetInt("counter");
        // Every round the child reported was set before the report, so it is there.
        EXPECT_GE(counter, reported);
        // The kill can fall between the writes of a round, so a key may be one ahead of the
        // counter. The default of -1 fits neither value and exposes a lost key.
        for (int j = 0; j < 20; ++j) {
            const int k = store->GetInt("k" + std::to_string(j), -1);
            EXPECT_TRUE(k == counter || k == counter + 1)
                << "k" << j << " = " << k << ", counter " << counter;
        }
        EXPECT_EQ(store->GetString("text").rfind("round ", 0), 0u);
        previous = counter;
    }
}

TEST(PrefStoreCrash, ValuesSetBeforeACrashAreThereAfterRestart) {
    for (const char* name : {"SIGSEGV", "SIGABRT", "SIGFPE", "SIGBUS"}) {
        SCOPED_TRACE(name);
        const int sig = std::string(name) == "SIGSEGV"   ? SIGSEGV
                        : std::string(name) == "SIGABRT" ? SIGABRT
                        : std::string(name) == "SIGFPE"  ? SIGFPE
                                                         : SIGBUS;
        // Declared before the child, so the child is gone by the time the folder is removed.
        TempDir dir;
        const fs::path log = dir.path / "reelstack.log";
        ChildProcess child({REELSTACK_PREFS_CHILD, "signal", dir.path.string(), name, log.string()},
                           dir.path / "child.err");
        ASSERT_TRUE(child.Started());
        // Reading to the end comes first: the pipe closes when the child dies, and a hung child is
        // given up on after 30 s.
        child.ReadToEnd();
        const int status = child.Wait();
        const std::string err = ReadFile(dir.path / "child.err");
        // The process still dies of its own signal, after the listener heard both calls.
        ASSERT_TRUE(WIFSIGNALED(status)) << err;
        EXPECT_EQ(WTERMSIG(status), sig) << err;
        // The exact text also fixes the order: values are set before the crash, and the listener's
        // two calls follow.
        EXPECT_EQ(child.Output(), "init\nset\ncallback\nhandle\n");
        const std::string line =
            std::string("Reelstack crashed: ") + name + " (signal " + std::to_string(sig) + ")\n";
        EXPECT_NE(err.find(line), std::string::npos) << err;
        EXPECT_NE(ReadFile(log).find(line), std::string::npos);

        EXPECT_EQ(IntegrityCheck(dir.path / "prefs.db"), "ok");
        auto store = PrefStore::Create(dir.path);
        EXPECT_EQ(store->GetInt("Gold"), 250);
        EXPECT_EQ(store->GetFloat("PlayTime"), 12.5f);
        EXPECT_EQ(store->GetString("Diamond"), "1.5E+20");
    }
}
