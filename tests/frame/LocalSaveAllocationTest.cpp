// Saving a balance every frame, and reading it back, allocates nothing once its key exists, long fractions
// included.
#include <gtest/gtest.h>

#include "frame/LocalSave.h"
#include "frame/Util.h"
#include "platform/prefs/TempPrefs.h"
#include "support/AllocationCounter.h"

TEST(LocalSaveAllocation, AnAmountWithALongFractionIsSavedWithoutAllocating) {
    TempPrefs prefs;
    double gold = 1234.0 + 1.0 / 3.0; // fifteen digits and a point: longer than a short string holds
    LocalSave::SetAmount("Gold", gold);
    AllocationCounter allocations;
    for (int i = 0; i < 50; ++i) {
        gold += 98765.4321 / 7.0;
        LocalSave::SetAmount("Gold", gold);
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), Util::DoubleToString(gold));
}

TEST(LocalSaveAllocation, AnAmountWithALongFractionIsReadBackWithoutAllocating) {
    TempPrefs prefs;
    double gold = 1234.0 + 1.0 / 3.0;
    LocalSave::SetAmount("Gold", gold);
    double read = 0.0;
    AllocationCounter allocations;
    for (int i = 0; i < 50; ++i) {
        gold += 98765.4321 / 7.0;
        LocalSave::SetAmount("Gold", gold);
        EXPECT_TRUE(LocalSave::GetAmount("Gold", read));
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Util::DoubleToString(read), Util::DoubleToString(gold));
}
