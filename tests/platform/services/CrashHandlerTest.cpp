// The crash reporter: listeners hear the init call, handlers come and go cleanly, a crash in a listener still
// ends the process.
#include "platform/services/CrashHandler.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/TempPrefs.h"

namespace {

struct CountingListener final : ICrashListener {
    int inits = 0;
    int callbacks = 0;
    void CarshInitCallBack() override { ++inits; }
    void CarshCallBack() override { ++callbacks; }
    void CarshHandle() override { ++callbacks; }
};

void* HandlerOf(int sig) {
    struct sigaction current {};
    ::sigaction(sig, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void*>(current.sa_sigaction)
                                                : reinterpret_cast<void*>(current.sa_handler);
}

} // namespace

TEST(CrashHandler, InitCallsBackOnceAndShutdownPutsBackThePreviousHandlers) {
    void* before = HandlerOf(SIGSEGV);
    void* beforeFpe = HandlerOf(SIGFPE);
    CountingListener a;
    CountingListener b;
    ASSERT_TRUE(CrashHandler::Init(&a));
    ASSERT_TRUE(CrashHandler::Init(&b));
    EXPECT_TRUE(CrashHandler::Installed());
    EXPECT_NE(HandlerOf(SIGSEGV), before);
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(b.inits, 1);
    EXPECT_EQ(a.callbacks, 0);
    EXPECT_FALSE(CrashHandler::Crashing());

    CrashHandler::Shutdown();
    EXPECT_FALSE(CrashHandler::Installed());
    EXPECT_EQ(HandlerOf(SIGSEGV), before);
    EXPECT_EQ(HandlerOf(SIGFPE), beforeFpe);
}

TEST(CrashHandler, AListenerThatCrashesStillLetsTheProcessDie) {
    const auto dir = MakeTempPrefsDir();
    ChildProcess child({REELSTACK_PREFS_CHILD, "nested", dir.string()}, dir / "child.err");
    ASSERT_TRUE(child.Started());
    child.ReadToEnd();
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    // The listener's abort ends it; the second listener call and the code after the raise never run.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_EQ(child.Output(), "callback\n");
    std::filesystem::remove_all(dir);
}
