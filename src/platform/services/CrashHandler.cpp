// The native crash reporter: fatal signal handlers on an alternate stack, signal-safe to the end.
#include "platform/services/CrashHandler.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <unistd.h>

#include "platform/log/Log.h"

namespace {

// Turns a fatal signal into one written line, two rounds of listener calls and then death by that
// same signal. Init sets up the stack and handlers through Install and puts listeners into fixed
// atomic slots, which OnFatalSignal reads without a lock. The previous handlers and stack are
// saved at installation so that Shutdown can put them back. The order of this array matters, since
// entry i of g_previous belongs to entry i here.
constexpr std::array<int, 4> kSignals{SIGSEGV, SIGABRT, SIGFPE, SIGBUS};

// A stack overflow leaves no room on the thread's own stack, so the handler runs on this one.
constexpr std::size_t kAltStackSize = 128 * 1024;
alignas(16) std::array<char, kAltStackSize> g_altStack{};

std::array<std::atomic<ICrashListener*>, CrashHandler::kMaxListeners> g_listeners{};
std::array<struct sigaction, kSignals.size()> g_previous{};
stack_t g_previousStack{};
bool g_installed = false;
// Set on entry to the handler and not cleared again, since the process is expected to end there.
volatile std::sig_atomic_t g_crashing = 0;

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    default:
        return "signal";
    }
}

// Appends text to a fixed buffer; stops quietly at its end.
struct LineBuffer {
    // The text has no terminating zero; size alone says how much of the array is valid.
    std::array<char, 128> bytes{};
    std::size_t size = 0;

    void Add(const char* text) {
        while (*text != '\0' && size < bytes.size())
            bytes[size++] = *text++;
    }
    void AddNumber(int value) {
        std::array<char, 12> digits{};
        std::size_t n = 0;
        // Negating as unsigned keeps the lowest int in range, where a plain minus would overflow.
        unsigned int v = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
        // Digits come out lowest first and are copied back in reverse: -205 stores 5, 0, 2 and
        // then writes "-205". The do loop makes 0 yield one digit.
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 && n < digits.size());
        if (value < 0 && size < bytes.size()) bytes[size++] = '-';
        while (n > 0 && size < bytes.size())
            bytes[size++] = digits[--n];
    }
};

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by what was taken. An error
        // or a zero result ends it, since a crashing process must not spin here.
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void DieWith(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    // The kernel blocks a signal while its own handler runs, so without this the raise would stay
    // pending until the handler returned.
    sigset_t unblock{};
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(sig);
    // A fault raised by the hardware comes back when we return and the instruction runs again.
}

void OnFatalSignal(int sig, siginfo_t* /*info*/, void* /*context*/) {
    if (g_crashing != 0) {
        // A listener crashed while we handled the first crash: no second round.
        DieWith(sig);
        return;
    }
    g_crashing = 1;
    // Built on the stack because a crash may have hit inside the allocator. On Linux a bad memory
    // access gives "Reelstack crashed: SIGSEGV (signal 11)", well within the 128 bytes.
    LineBuffer line;
    line.Add("Reelstack crashed: ");
    line.Add(SignalName(sig));
    line.Add(" (signal ");
    line.AddNumber(sig);
    line.Add(")\n");
    WriteAll(STDERR_FILENO, line.bytes.data(), line.size);
    const int logFd = Log::FileDescriptor();
    if (logFd >= 0) WriteAll(logFd, line.bytes.data(), line.size);

    // The acquire load pairs with the release store in Init, so a listener seen here is seen fully
    // built.
    for (auto& slot : g_listeners) {
        if (ICrashListener* l = slot.load(std::memory_order_acquire)) l->CarshCallBack();
    }
    for (auto& slot : g_listeners) {
        if (ICrashListener* l = slot.load(std::memory_order_acquire)) l->CarshHandle();
    }
    DieWith(sig);
}

bool Install() {
    stack_t stack{};
    stack.ss_sp = g_altStack.data();
    stack.ss_size = g_altStack.size();
    stack.ss_flags = 0;
    // sigaltstack applies to the calling thread alone, so it is the thread that runs Init whose
    // overflow this stack covers.
    if (::sigaltstack(&stack, &g_previousStack) != 0) {
        Log::ErrorF("Crash handler: no alternate signal stack ({})", std::strerror(errno));
        return false;
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Hold the other fatal signals while we run, so an abort inside a listener waits its turn.
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            Log::ErrorF("Crash handler: cannot catch {} ({})", SignalName(kSignals[i]), std::strerror(errno));
            // Undoes only what was changed: if the third signal fails, i is 2 and entries 0 and 1
            // go back to their old handlers before the old stack returns.
            for (std::size_t j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &g_previous[j], nullptr);
            ::sigaltstack(&g_previousStack, nullptr);
            return false;
        }
    }
    g_installed = true;
    return true;
}

} // namespace

bool CrashHandler::Init(ICrashListener* listener) {
    if (!g_installed && !Install()) return false;
    if (listener == nullptr) return true;
    // All slots are searched for the listener before a free one is taken, because RemoveListener
    // can leave a gap ahead of it. A repeated listener gets its callback again but no second slot.
    for (auto& slot : g_listeners) {
        if (slot.load(std::memory_order_relaxed) == listener) {
            listener->CarshInitCallBack();
            return true;
        }
    }
    for (auto& slot : g_listeners) {
        if (slot.load(std::memory_order_relaxed) == nullptr) {
            // Stored before the callback, so the listener is already registered when it hears of
            // the set-up.
            slot.store(listener, std::memory_order_release);
            listener->CarshInitCallBack();
            return true;
        }
    }
    Log::ErrorF("Crash handler: all {} listener slots are taken", kMaxListeners);
    return false;
}

void CrashHandler::RemoveListener(ICrashListener* listener) {
    for (auto& slot : g_listeners) {
        if (slot.load(std::memory_order_relaxed) == listener) slot.store(nullptr, std::memory_order_release);
    }
}

void CrashHandler::Shutdown() {
    // Listeners go first, so a crash during the rest of the shutdown calls none of them.
    for (auto& slot : g_listeners)
        slot.store(nullptr, std::memory_order_release);
    if (!g_installed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    // Only take our stack away if nobody swapped in another one since.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == g_altStack.data()) {
        // With no earlier alternate stack there is nothing to point back to, so the feature is
        // switched off instead.
        if ((g_previousStack.ss_flags & SS_DISABLE) != 0 || g_previousStack.ss_sp == nullptr) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
        } else {
            ::sigaltstack(&g_previousStack, nullptr);
        }
    }
    g_installed = false;
}

bool CrashHandler::Installed() {
    return g_installed;
}

bool CrashHandler::Crashing() {
    return g_crashing != 0;
}
