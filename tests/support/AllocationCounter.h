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

    // Where they come from: while recording, the call chain of each allocation is kept (up to a few
    // hundred distinct chains, in fixed storage, so the record allocates nothing itself); PrintStacks
    // writes each distinct chain once, with how often it ran, as addresses for addr2line.
    static void RecordStacks(bool on);
    static void PrintStacks(int fd = 2);
    static void ClearStacks();

private:
    long m_start;
};
