// The log reaches sinks and the log file, and a capture keeps stderr quiet.
#include "platform/log/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// Writes through the static Log interface and checks what arrives at a LogCapture, in the counters
// and in files on disk. A capture sees messages only while it is in scope, so each test creates
// one before the calls it wants to observe. The file tests work in the temporary directory under
// names holding the process id, so parallel runs don't collide, and they delete what they made.
TEST(Log, CaptureSeesEveryLevelAndCounts) {
    LogCapture capture;
    // The counter belongs to the whole process and may already hold errors from other tests, so
    // only the increase is checked.
    const auto errorsBefore = Log::Count(LogLevel::Error);
    Log::Info("hello");
    Log::WarningF("warn {}", 2);
    Log::Error("bad");
    EXPECT_TRUE(capture.Has(LogLevel::Info, "hello"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "warn 2"));
    EXPECT_TRUE(capture.HasSubstring(LogLevel::Error, "ba"));
    EXPECT_FALSE(capture.Has(LogLevel::Error, "hello"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1);
}

TEST(Log, FileGetsLinesWithLevel) {
    const auto path =
        std::filesystem::temp_directory_path() / ("reelstack_log_" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    ASSERT_TRUE(Log::OpenFile(path));
    {
        LogCapture quiet;
        Log::Error("written to file");
    }
    // Closing comes before reading, so that lines still held in a buffer are in the file by then.
    Log::CloseFile();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[E] written to file"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(Log, ALinkInPlaceOfTheLogFileIsNotFollowed) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("reelstack_log_link_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream target(dir / "elsewhere");
        target << "precious\n";
    }
    std::filesystem::create_symlink(dir / "elsewhere", dir / "reelstack.log");
    LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(dir / "reelstack.log"));
    // Logged after the refused open: if the link had been followed anyway, this line would end up
    // in the target and the comparison below would fail.
    Log::Error("not for that file");
    Log::CloseFile();
    EXPECT_TRUE(capture.HasSubstring(LogLevel::Warning, "is a symbolic link"));
    std::ifstream in(dir / "elsewhere");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "precious\n");
    std::filesystem::remove_all(dir);
}

TEST(Log, RotatedFilesKeepTheLastRunsOnly) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("reelstack_logrot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto path = dir / "reelstack.log";
    LogCapture quiet;
    // Five runs with a keep of three: the last three runs' lines remain, newest in reelstack.log.
    for (int run = 1; run <= 5; ++run) {
        // Each open shifts the older files up by one number. At run 5, run 4 moves to
        // reelstack.1.log, run 3 to reelstack.2.log, and run 2 drops out.
        ASSERT_TRUE(Log::OpenRotated(path, 3));
        Log::InfoF("run {}", run);
        Log::CloseFile();
    }
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_NE(read(path).find("run 5"), std::string::npos);
    // Shows that a run starts with an empty file rather than appending to the previous one.
    EXPECT_EQ(read(path).find("run 4"), std::string::npos);
    EXPECT_NE(read(dir / "reelstack.1.log").find("run 4"), std::string::npos);
    EXPECT_NE(read(dir / "reelstack.2.log").find("run 3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "reelstack.3.log"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    // Counting the directory also catches leftovers under names that the checks above don't look
    // for.
    EXPECT_EQ(files, 3u);
    std::filesystem::remove_all(dir);
}
