// The native crash reporter: catches fatal signals, tells its listeners, then lets the process die.
#pragma once

// Receives the crash reporter's calls; the method names are the ones the reporter calls back by.
// CarshCallBack and CarshHandle run inside a signal handler on the alternate stack: they must be
// async-signal-safe (no allocation, no locks, no stdio). LocalSave::SaveAll is safe there.
class ICrashListener {
public:
    virtual ~ICrashListener() = default;
    virtual void CarshInitCallBack() = 0;
    virtual void CarshCallBack() = 0;
    virtual void CarshHandle() = 0;
};

// Installs handlers for SIGSEGV, SIGABRT, SIGFPE and SIGBUS on an alternate stack. On a crash the
// handler writes one line to stderr and to the log file with write(2), calls every listener's
// CarshCallBack, then every listener's CarshHandle, restores the default action and raises the
// signal again, so the process still ends with the signal it got (core dumps and exit codes stay
// honest). Nothing on that path allocates.
class CrashHandler {
public:
    static constexpr int kMaxListeners = 8;

    // Installs the handlers on the first call (later calls only add the listener) and calls the
    // listener's CarshInitCallBack once. A null listener only installs. Returns false, and logs
    // why, when the handlers cannot be installed or all listener slots are taken.
    static bool Init(ICrashListener* listener);
    static void RemoveListener(ICrashListener* listener);
    // Puts back the handlers that were there before Init and forgets every listener (tests, quit).
    static void Shutdown();
    static bool Installed();
    // True while the crash handler runs: code that may be called from a listener checks this to
    // take its signal-safe path.
    static bool Crashing();
};
