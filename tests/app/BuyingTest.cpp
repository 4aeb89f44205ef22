// Buying in the booted game: the world-space unlock and upgrade buttons and the new-world window each
// spend the price once through the economy, and a balance one short buys nothing.
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/FloorView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "support/TestGame.h"
#include "ui/WindowMgr.h"

namespace {

FloorInfo& Floor(int id) {
    return *WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(id);
}

GameObject* UnlockButton() {
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    return unlock != nullptr && unlock->BtnUnlock() != nullptr ? unlock->BtnUnlock()->GetGameObject()
                                                               : nullptr;
}

TEST(Buying, TheButtonsAndTheNewWorldWindowSpendThePriceOnceAndOnlyWhenItIsThere) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    CurrencyMgr& cash = CurrencyMgr::Instance();

    // Floor 1 is free; floor 2 is sold for its unlock price, not a coin less.
    ASSERT_TRUE(game.Tap(UnlockButton()));
    game.Step(2.0);
    ASSERT_EQ(Floor(1).Level(), 1);
    const double unlockPrice = Floor(2).GetUnlockCost();
    ASSERT_GT(unlockPrice, 0.0);
    cash.SetGold(unlockPrice - 1.0);
    game.Step(0.5);
    game.Tap(UnlockButton());
    game.Step(0.5);
    EXPECT_EQ(Floor(2).Level(), 0);
    EXPECT_EQ(cash.Gold(), unlockPrice - 1.0);
    cash.SetGold(unlockPrice);
    game.Step(0.5);
    ASSERT_TRUE(game.Tap(UnlockButton()));
    game.Step(2.0);
    EXPECT_EQ(Floor(2).Level(), 1);
    EXPECT_EQ(cash.Gold(), 0.0);

    // A level of floor 1 through its panel: paid once, and the panel shows the level it bought.
    UpgradeUI* panel = WorldViewMgr::Instance().CurrentWorldView()->GetFloorView(1)->GetUpgradeUI();
    ASSERT_NE(panel, nullptr);
    const double levelPrice = Floor(1).GetUpgradeCost();
    cash.SetGold(levelPrice);
    game.Step(0.5);
    ASSERT_TRUE(game.Tap(panel->BtnShow()));
    game.Step(1.0);
    ASSERT_TRUE(game.Tap(panel->BtnUpgrade()->GetGameObject()));
    game.Step(0.5);
    EXPECT_EQ(Floor(1).Level(), 2);
    EXPECT_EQ(cash.Gold(), 0.0);
    EXPECT_EQ(panel->TxtLevel()->GetText(), "Lv2");

    // The next world, from its window: one short does nothing, the price moves the player in.
    WorldInfo* next = WorldMgr::Instance().GetNextWorldInfo();
    ASSERT_NE(next, nullptr);
    const double worldPrice = next->GetUnlockWorldPrice();
    cash.SetGold(worldPrice - 1.0);
    WindowMgr::Instance().OpenWindow("NewSceneWindow");
    game.Step(1.0);
    game.Tap("Win_NewSceneWindow/Root/Bg/btnUnlock");
    game.Step(0.5);
    EXPECT_FALSE(next->IsUnlock());
    EXPECT_EQ(cash.Gold(), worldPrice - 1.0);
    cash.SetGold(worldPrice);
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_NewSceneWindow/Root/Bg/btnUnlock"));
    game.Step(0.5);
    EXPECT_TRUE(next->IsUnlock());
    EXPECT_EQ(cash.Gold(), 0.0);
    EXPECT_EQ(WorldMgr::Instance().currentWorldID(), next->worldID);
}

} // namespace
