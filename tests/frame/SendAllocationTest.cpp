// A send with a payload of scalars allocates nothing; every allocation of this program is counted.
#include <gtest/gtest.h>

#include "frame/GameEnums.h"
#include "frame/Send.h"
#include "support/AllocationCounter.h"

namespace {

struct Sink {
    double sum = 0.0;
    void OnMsg(std::span<const MsgArg> objs) {
        for (const MsgArg& arg : objs)
            sum += arg.IsNumber() ? arg.AsDouble() : arg.AsVector3().x;
    }
};

TEST(SendAllocation, ScalarPayloadsNeverAllocate) {
    Send::ResetInstance();
    Sink a;
    Sink b;
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Sink::OnMsg>(&a));
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Sink::OnMsg>(&b));
    Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Bind<&Sink::OnMsg>(&a));

    AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        Send::SendMsg(SendType::GoldChange, {1.5});
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3(1.0f, 2.0f, 3.0f), 10});
        Send::SendMsg(SendType::OfflineTimeGain, {std::int64_t{3600}}); // nobody listens
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action3"}); // short text stays inside the value
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(a.sum, 0.0);
    // The counter does see allocations: a long text must be copied to the heap.
    allocations.Restart();
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"a text far too long for the small buffer"});
    EXPECT_GT(allocations.Count(), 0);
    Send::ResetInstance();
}

} // namespace
