// The stars of the upgrade buttons in the booted game: each show step pays its diamond once, however
// often the game starts again, and the diamond flies from the star the player sees.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/FloorView.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "support/TestGame.h"
#include "ui/FxCoinProxy.h"

namespace {

FloorInfo* Floor(int index) {
    WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    for (const auto& [id, floor] : world->floorDic)
        if (floor->GetIndex() == index) return floor.get();
    return nullptr;
}

UpgradeUI* ButtonOf(const FloorInfo* floor) {
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    if (view == nullptr) return nullptr;
    for (const auto& [id, floorView] : view->FloorViews())
        if (floorView->GetFloorInfo() == floor) return floorView->GetUpgradeUI();
    return nullptr;
}

// Floors 1..levels.size() of the first world at those levels, saved, and the game started again on it.
void StartWithFloors(TestGame& game, const std::vector<int>& levels) {
    ASSERT_TRUE(game.WaitForMain());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        FloorInfo* floor = Floor(static_cast<int>(i) + 1);
        ASSERT_NE(floor, nullptr);
        floor->SetLevel(levels[i]);
    }
    CurrencyMgr::Instance().SetGold(1e12);
    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
}

// Opens the floor's upgrade panel through its button and lets the camera settle on it.
void OpenPanel(TestGame& game, UpgradeUI* ui) {
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(game.Tap(ui->BtnShow()));
    game.Step(2.0);
    ASSERT_TRUE(ui->IsOpen());
}

TEST(FloorStars, AStartOfTheGamePaysNoStarTwiceAndANewStepStillPaysOne) {
    TestGame game;
    // Six open floors, at steps 1 to 4.
    StartWithFloors(game, {4, 9, 14, 16, 3, 1});
    const double diamonds = CurrencyMgr::Instance().Diamond();
    for (int launch = 0; launch < 3; ++launch) {
        game.Restart(30.0);
        ASSERT_TRUE(game.WaitForMain());
        game.Step(1.0);
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds) << "launch " << launch + 2;
    }

    // Level 4 to 5 reaches step 2 for the first time: one diamond.
    FloorInfo* first = Floor(1);
    UpgradeUI* ui = ButtonOf(first);
    OpenPanel(game, ui);
    ASSERT_TRUE(game.Tap(ui->BtnUpgrade()->GetGameObject()));
    game.Step(0.5);
    ASSERT_EQ(first->Level(), 5);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 1.0);

    // A prestige takes the steps away; earned again, they pay again, also across a restart.
    first->SetLevel(1);
    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 1.0);
    first = Floor(1); // the new game's own model
    for (int level = 2; level <= 5; ++level) {
        first->SetLevel(level);
        first->floorView->FreshUpgradeUI();
    }
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + 2.0);
}

TEST(FloorStars, TheDiamondOfANewStarFliesFromThatStarOnTheScreen) {
    TestGame game;
    StartWithFloors(game, {4});
    UpgradeUI* ui = ButtonOf(Floor(1));
    OpenPanel(game, ui);
    // Step 2 lights the second star; where the player sees it now, before the tap.
    Transform* star = ui->Root()->GetTransform()->Find("BG/LevelUp/LevelUpBg/stars")->GetChild(1);
    ASSERT_NE(star, nullptr);
    Vector2 starOnScreen;
    ASSERT_TRUE(UIGeometry::ScreenCenter(dynamic_cast<RectTransform*>(star), starOnScreen));

    ASSERT_TRUE(game.Tap(ui->BtnUpgrade()->GetGameObject()));
    std::vector<FxCoinProxy*> flying;
    for (FxCoinProxy* coin : FindObjectsOfType<FxCoinProxy>())
        if (coin->GetGameObject()->ActiveInHierarchy()) flying.push_back(coin);
    ASSERT_EQ(flying.size(), 1u) << "one diamond in flight";
    Vector2 start;
    ASSERT_TRUE(UIGeometry::WorldToScreen(UIGeometry::RootCanvasOf(flying[0]->GetTransform()),
                                          flying[0]->spawnPos, start));
    EXPECT_NEAR(start.x, starOnScreen.x, 3.0f)
        << "the flight starts at (" << start.x << ", " << start.y << ")";
    EXPECT_NEAR(start.y, starOnScreen.y, 3.0f)
        << "the star is at (" << starOnScreen.x << ", " << starOnScreen.y << ")";
}

} // namespace
