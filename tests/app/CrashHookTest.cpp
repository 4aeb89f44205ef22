// The crash hook of the start-up scene: the booted game installs it, and a crash of the booted game
// flushes the save and leaves its lines in the log beside the save.
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/ChildProcess.h"
#include "platform/services/CrashHandler.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

TEST(CrashHook, TheBootedGameInstallsIt) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(game.Logs().Has(LogLevel::Info, "【CrashCallBack :Try InitCarshCallBack"));
    EXPECT_TRUE(game.Logs().Has(LogLevel::Info, "【CrashCallBack :InitCarshCallBack"));
    EXPECT_TRUE(CrashHandler::Installed());
}

TEST(CrashHook, ACrashOfTheBootedGameSaysSoInTheLogAndDiesOfItsSignal) {
    TempDir dir("reelstack-crash");
    ChildProcess child({REELSTACK_BOOT_CRASH_CHILD, dir.Path().string()}, dir.Path() / "child.err");
    ASSERT_TRUE(child.Started());
    child.ReadToEnd();
    const int status = child.Wait();
    ASSERT_EQ(child.Output(), "main\n") << "the child did not reach the main screen";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::ifstream in(dir.Path() / "reelstack.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("【CrashCallBack :CarshCallBack"), std::string::npos)
        << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    EXPECT_NE(log.find("【CrashCallBack :CarshHandle"), std::string::npos);
}

} // namespace
