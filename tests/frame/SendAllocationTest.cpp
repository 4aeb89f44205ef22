// A send with a payload of scalars allocates nothing; every allocation of this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "frame/GameEnums.h"
#include "frame/Send.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined malloc above with these frees and warns of a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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

    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) {
        Send::SendMsg(SendType::GoldChange, {1.5});
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3(1.0f, 2.0f, 3.0f), 10});
        Send::SendMsg(SendType::OfflineTimeGain, {std::int64_t{3600}}); // nobody listens
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::OnNinjaFreshAnim, {"Action3"}); // short text stays inside the value
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(a.sum, 0.0);
    // The counter does see allocations: a long text must be copied to the heap.
    const long beforeText = g_allocations.load();
    Send::SendMsg(SendType::OnNinjaFreshAnim, {"a text far too long for the small buffer"});
    EXPECT_GT(g_allocations.load() - beforeText, 0);
    Send::ResetInstance();
}

} // namespace
