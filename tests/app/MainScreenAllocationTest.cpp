// A drawn frame of the booted game's main screen allocates nothing once warm, even while the cash in the
// top bar ticks up and its text is laid out and drawn anew every frame; every allocation of this program
// is counted.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "economy/CurrencyMgr.h"
#include "platform/text/TextRenderer.h"
#include "support/AllocationCounter.h"
#include "support/TestGame.h"

namespace {

TEST(MainScreenAllocation, AWarmDrawnFrameWithTheCashTickingAllocatesNothing) {
    // A small window: the frames are drawn on the CPU.
    TestGame::Options options;
    options.width = 300;
    options.height = 534;
    TestGame game(options);
    if (!game.Rendered()) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(game.WaitForMain());
    game.App().DrawEveryFrame(true);
    CurrencyMgr& cash = CurrencyMgr::Instance();
    const auto tickingFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // With a fraction: the balance soon carries all seventeen digits, in the save's text too.
            cash.AddCash(1234.567);
            game.Frames(1);
        }
    };
    // Warm: every picture of the screen decoded, every text laid out and drawn once, the cache's slots made.
    tickingFrames(60);

    TextRenderer& text = TextRenderer::Instance();
    const std::uint64_t drawnBefore = text.Misses();
    const double cashBefore = cash.Gold();
    AllocationCounter allocations;
    tickingFrames(30);
    const long counted = allocations.Count();
    EXPECT_GT(cash.Gold(), cashBefore);
    EXPECT_GE(text.Misses() - drawnBefore, 10u) << "the top bar's cash was not drawn anew as it ticked";
    EXPECT_EQ(counted, 0);
}

} // namespace
