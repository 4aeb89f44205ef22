// A setter of a scalar under an existing key never reaches the heap (it runs every frame).
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/prefs/TempPrefs.h"
#include "support/AllocationCounter.h"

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

    AllocationCounter allocations;
    for (int round = 1; round <= 5; ++round) {
        for (const std::string& key : keys)
            s.SetInt(key, round);
        s.SetFloat("PlayTime", static_cast<float>(round));
        s.Tick(PrefStore::Clock::time_point{}); // a frame's tick that is not yet due
        // A reading setter's worth of work: the getters must not allocate either.
        EXPECT_EQ(s.GetInt(keys[7]), round);
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_TRUE(s.HasPendingChanges());
}
