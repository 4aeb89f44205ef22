// SingletonRegistry: every manager instance joins it when it is created, so one call can forget them all.
#pragma once

#include <cstddef>

// The game never forgets a manager; tests and an in-process restart do, and a hand list of managers
// would miss the one added next. A manager type joins once per instance it creates.
class SingletonRegistry {
public:
    using ResetFn = void (*)();

    // Called by the singleton bases when they create (or register) their instance; a type that is
    // already listed is not listed twice.
    static void Join(ResetFn reset);

    // Forgets every listed instance, newest first (a manager created by another is forgotten before
    // it). A reset that creates a manager again (a destructor that unsubscribes from the bus) lists
    // it anew, so this repeats until nothing is left.
    static void ResetAll();

    static std::size_t Count();
};
