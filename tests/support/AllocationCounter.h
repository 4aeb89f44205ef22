// AllocationCounter: how many times the program's operator new ran since the counter was made.
#pragma once

// A program that counts links reelstack_alloc_counter, which replaces operator new (every form) for
// the whole program. All threads are counted (a driver's shader compiler allocates through it too).
class AllocationCounter {
public:
    AllocationCounter() : m_start(Total()) {}

    // Allocations since construction or the last Restart.
    long Count() const { return Total() - m_start; }
    void Restart() { m_start = Total(); }

    // Allocations since the program started.
    static long Total();

private:
    long m_start;
};
