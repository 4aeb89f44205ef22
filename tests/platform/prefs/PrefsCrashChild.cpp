// Helper program for the crash tests: writes preferences and then dies the way it is told to.
//   prefs_crash_child loop <dir>                 sets and saves in a loop until it is killed
//   prefs_crash_child signal <dir> <name> <log>  sets values, then dies of SIGSEGV/SIGABRT/SIGFPE/SIGBUS
//   prefs_crash_child nested <dir>               a listener that itself aborts while handling a SIGSEGV
// Progress goes to stdout with write(2), so the parent knows what was set before the end.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "frame/LocalSave.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/CrashHandler.h"

namespace {

void Say(std::string_view text) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)n;
}

// What the game's crash hook does: flush on both calls. Everything here is signal-safe.
class FlushingListener final : public ICrashListener {
public:
    void CarshInitCallBack() override { Say("init\n"); }
    void CarshCallBack() override {
        LocalSave::SaveAll();
        Say("callback\n");
    }
    void CarshHandle() override {
        LocalSave::SaveAll();
        Say("handle\n");
    }
};

// A listener with a fault of its own: the handler must not loop or hang.
class AbortingListener final : public ICrashListener {
public:
    void CarshInitCallBack() override {}
    void CarshCallBack() override {
        Say("callback\n");
        std::abort();
    }
    void CarshHandle() override { Say("handle\n"); }
};

constexpr int kKeys = 20;

int Loop() {
    int i = LocalSave::GetInt("counter") + 1;
    std::string line;
    for (;; ++i) {
        // Every k<j> is set before counter in the same round, so a store whose counter is c holds
        // each k<j> at c or c + 1; anything else means changes were lost or replayed out of order.
        for (int j = 0; j < kKeys; ++j)
            LocalSave::SetInt("k" + std::to_string(j), i);
        LocalSave::SetString("text", "round " + std::to_string(i) +
                                         std::string(static_cast<std::size_t>(i % 97), '.'));
        LocalSave::SetInt("counter", i);
        if (i % 3 == 0) {
            LocalSave::SaveAll();
        } else {
            PrefStore::Current().Tick();
        }
        line = std::to_string(i) + "\n";
        Say(line);
    }
}

int Die(std::string_view how, const char* log) {
    Log::OpenFile(log);
    FlushingListener listener;
    if (!CrashHandler::Init(&listener)) return 3;
    LocalSave::SetInt("Gold", 100);
    LocalSave::SaveAll();
    // Set after the last save: only the journal can bring these back.
    LocalSave::SetInt("Gold", 250);
    LocalSave::SetFloat("PlayTime", 12.5f);
    LocalSave::SetString("Diamond", "1.5E+20");
    LocalSave::DeleteKey("Missing");
    Say("set\n");
    if (how == "SIGSEGV") {
        // A real fault, not a raised signal: the handler must also cope with the instruction
        // running again after it returns.
        void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (how == "SIGABRT") {
        std::abort();
    } else if (how == "SIGFPE") {
        ::raise(SIGFPE);
    } else if (how == "SIGBUS") {
        ::raise(SIGBUS);
    }
    Say("survived\n");
    return 4;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string_view mode = argv[1];
    PrefStore::Open(argv[2]);
    if (mode == "loop") return Loop();
    if (mode == "signal" && argc >= 5) return Die(argv[3], argv[4]);
    if (mode == "nested") {
        AbortingListener listener;
        CrashHandler::Init(&listener);
        ::raise(SIGSEGV);
        Say("survived\n");
        return 4;
    }
    return 2;
}
