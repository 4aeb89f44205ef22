// The crash hook of the start-up scene.
#include "frame/CrashCallBack.h"

#include <string_view>
#include <unistd.h>

#include "frame/LocalSave.h"
#include "platform/log/Log.h"

namespace {
// Inside the signal handler nothing may allocate or lock, so the line goes straight to stderr and to
// the log file with write(2); at any other time it is an ordinary log line.
void Say(std::string_view line) {
    if (!CrashHandler::Crashing()) {
        Log::Info(line);
        return;
    }
    const auto put = [](int fd, std::string_view text) {
        if (fd >= 0) {
            [[maybe_unused]] ssize_t a = write(fd, text.data(), text.size());
            [[maybe_unused]] ssize_t b = write(fd, "\n", 1);
        }
    };
    put(STDERR_FILENO, line);
    put(Log::FileDescriptor(), line);
}
} // namespace

void CrashCallBack::Awake() {
    Log::Info("【CrashCallBack :Try InitCarshCallBack");
    CrashHandler::Init(this);
}

// A destroyed hook must not be called back by a later crash.
void CrashCallBack::OnDestroy() {
    CrashHandler::RemoveListener(this);
}

void CrashCallBack::CarshInitCallBack() {
    Say("【CrashCallBack :InitCarshCallBack");
}

void CrashCallBack::CarshCallBack() {
    LocalSave::SaveAll();
    Say("【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CarshHandle() {
    LocalSave::SaveAll();
    Say("【CrashCallBack :CarshHandle");
}
