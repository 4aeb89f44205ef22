// The counting replacement of the global operator new and its matching deletes.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

namespace {
// Counts calls to the global operator new and, while recording is on, groups them by call chain.
// The new operators below lead to Allocate or AllocateAligned, which raise the total, call Record
// if asked to, and then take memory from the C heap, so the deletes can hand it to free. The total
// is a lone atomic; the table of chains is shared by Record, ClearStacks and PrintStacks under one
// spin lock. Switching recording on does not empty the table, so a fresh measurement needs
// ClearStacks first.
std::atomic<long> g_allocations{0};

// The recorded call chains; a spin lock, since a driver's threads allocate too and a mutex may allocate.
constexpr int kDepth = 40;
// The table is static and of fixed size, so keeping a chain needs no allocation of its own.
constexpr int kStacks = 512;
struct Stack {
    void* frames[kDepth];
    int depth;
    long count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
long g_stacksLost = 0;
std::atomic<bool> g_recording{false};
std::atomic_flag g_stackLock = ATOMIC_FLAG_INIT;
// Set while this thread is inside Record. An allocation made by backtrace would otherwise re-enter
// Record without end; it is still counted in the total.
thread_local bool t_inRecord = false;

void Record() {
    if (t_inRecord) return;
    t_inRecord = true;
    void* frames[kDepth];
    // Taken before the lock, which is then held only for the table work. A chain deeper than
    // kDepth is cut there, so two that differ only further out count as one.
    const int depth = backtrace(frames, kDepth);
    while (g_stackLock.test_and_set(std::memory_order_acquire)) {
    }
    int i = 0;
    // The depth is compared first, so unused slots of an entry are never looked at. Frames are
    // return addresses: two calls from different places in one function make two chains.
    for (; i < g_stackCount; ++i)
        if (g_stacks[i].depth == depth && std::memcmp(g_stacks[i].frames, frames, sizeof(void*) * depth) == 0)
            break;
    if (i < g_stackCount) {
        ++g_stacks[i].count;
    } else if (g_stackCount < kStacks) {
        std::memcpy(g_stacks[i].frames, frames, sizeof(void*) * depth);
        g_stacks[i].depth = depth;
        g_stacks[i].count = 1;
        ++g_stackCount;
    } else {
        // Counts allocations, not chains: one chain that found the table full and comes ten times
        // adds ten.
        ++g_stacksLost;
    }
    g_stackLock.clear(std::memory_order_release);
    t_inRecord = false;
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_recording.load(std::memory_order_relaxed)) Record();
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // give a non-null pointer; hence at least one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_recording.load(std::memory_order_relaxed)) Record();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    // With alignment 16, a size of 20 gives 35 / 16 * 16 = 32. A size of 0 rounds to 0, so one
    // whole alignment unit is requested instead.
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

long AllocationCounter::Total() {
    return g_allocations.load(std::memory_order_relaxed);
}

void AllocationCounter::RecordStacks(bool on) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: done here, outside any counted frame.
        void* frames[kDepth];
        backtrace(frames, kDepth);
    }
    g_recording.store(on, std::memory_order_relaxed);
}

// Resetting the two counters is enough, since Record fills in every field of an entry it adds. The
// total is left as it is.
void AllocationCounter::ClearStacks() {
    while (g_stackLock.test_and_set(std::memory_order_acquire)) {
    }
    g_stackCount = 0;
    g_stacksLost = 0;
    g_stackLock.clear(std::memory_order_release);
}

// Holds the lock throughout, so nothing in here may use operator new: with recording on, Record
// would spin forever on the lock its own thread holds. Hence the stack buffer and plain write
// calls.
void AllocationCounter::PrintStacks(int fd) {
    while (g_stackLock.test_and_set(std::memory_order_acquire)) {
    }
    char line[96];
    for (int i = 0; i < g_stackCount; ++i) {
        const int n = std::snprintf(line, sizeof line, "-- %ld allocation(s) from:\n", g_stacks[i].count);
        // Leaves by break, not return, so that the lock is still released at the end.
        if (write(fd, line, static_cast<std::size_t>(n)) < 0) break;
        // Each frame as its file and the offset into it; the first frames are the recorder's and operator
        // new's own.
        for (int f = 0; f < g_stacks[i].depth; ++f) {
            const auto address = reinterpret_cast<std::uintptr_t>(g_stacks[i].frames[f]);
            Dl_info info{};
            if (dladdr(g_stacks[i].frames[f], &info) != 0 && info.dli_fname != nullptr) {
                const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
                // An object loaded at 0x400000 with a frame at 0x401234 prints +0x1234, which
                // stays the same wherever the object is loaded. The file name is written
                // separately, so its length cannot overrun the buffer.
                const int n =
                    std::snprintf(line, sizeof line, "  +0x%zx ", static_cast<std::size_t>(address - base));
                if (write(fd, line, static_cast<std::size_t>(n)) < 0 ||
                    write(fd, info.dli_fname, std::strlen(info.dli_fname)) < 0 || write(fd, "\n", 1) < 0)
                    break;
            } else {
                const int n =
                    std::snprintf(line, sizeof line, "  0x%zx ?\n", static_cast<std::size_t>(address));
                if (write(fd, line, static_cast<std::size_t>(n)) < 0) break;
            }
        }
    }
    if (g_stacksLost > 0) {
        const int n = std::snprintf(line, sizeof line, "-- %ld more from chains not kept\n", g_stacksLost);
        if (write(fd, line, static_cast<std::size_t>(n)) < 0) {
        }
    }
    g_stackLock.clear(std::memory_order_release);
}

// GCC pairs the inlined malloc above with these frees and warns of a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Shares the throwing path and turns its bad_alloc into the null pointer that nothrow callers test
// for.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}

// free accepts blocks from both malloc and aligned_alloc, so every delete form ignores its size
// and alignment. Changing how either allocator gets its memory means changing these too. Nothing
// is subtracted: the total is allocations made, not blocks alive.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop
