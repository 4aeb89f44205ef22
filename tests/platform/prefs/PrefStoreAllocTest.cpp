// A setter of a scalar under an existing key never reaches the heap (it runs every frame).
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

#include "platform/prefs/TempPrefs.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
} // namespace

// Counts while asked to; this replaces the global allocator for the whole test program. GCC
// cannot see that the replaced new and delete belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(PrefStoreAllocation, ScalarSettersOfExistingKeysDoNotAllocate) {
    TempPrefs prefs;
    PrefStore& s = prefs.Store();
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i)
        keys.push_back("World_1000Floor_1000" + std::to_string(i) + "Level");
    for (const std::string& key : keys)
        s.SetInt(key, 0);
    s.SetFloat("PlayTime", 0.0f);
    ASSERT_TRUE(s.Save());

    g_allocations = 0;
    g_counting = true;
    for (int round = 1; round <= 5; ++round) {
        for (const std::string& key : keys)
            s.SetInt(key, round);
        s.SetFloat("PlayTime", static_cast<float>(round));
        s.Tick(PrefStore::Clock::time_point{}); // a frame's tick that is not yet due
        // A reading setter's worth of work: the getters must not allocate either.
        EXPECT_EQ(s.GetInt(keys[7]), round);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_TRUE(s.HasPendingChanges());
}
