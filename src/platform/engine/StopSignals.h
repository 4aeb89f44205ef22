// Ctrl+C and SIGTERM as a request to stop: the loop finishes its frame, saves and exits normally.
#pragma once

class StopSignals {
public:
    // Catches SIGINT and SIGTERM until Uninstall; the handler only notes the signal. A second one of
    // either gets the default action, so a stop that hangs can still be broken off from the terminal.
    static bool Install();
    static void Uninstall();

    // True once a stop signal has come since Install.
    static bool Requested();
    // The number of the signal that came (0 before one did).
    static int Signal();
};
