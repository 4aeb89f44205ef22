// Tests of the world and floor views: the unlock button, the upgrade panels, stars and diamonds, prestige,
// every world template.
#include <span>
#include <string>
#include <vector>

#include "WorldViewTestSupport.h"
#include "data/RefFloor.h"
#include "data/RefWorld.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/BaseView.h"
#include "presentation/FloorView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"

using namespace world_test;

namespace {

class WorldViewTest : public WorldFixture {
protected:
    static FloorView* FloorViewOf(int id) { return View()->GetFloorView(id); }
    static UpgradeUI* Upgrade(int id) { return FloorViewOf(id)->GetUpgradeUI(); }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
    static void Rich() { CurrencyMgr::Instance().SetGold(1e30); }
};

TEST_F(WorldViewTest, TheCurrentWorldIsShownWithOnlyUnlockedFloors) {
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->ItemGO()->ActiveSelf());
    EXPECT_EQ(View()->Trans()->Position(), WorldView::startPos[0]);
    ASSERT_EQ(View()->FloorViews().size(), 9u);
    for (const auto& [id, view] : View()->FloorViews()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(view->Go()->ActiveSelf()) << "a fresh game has no floor yet";
        EXPECT_EQ(view->GetFloorInfo()->floorView, view.get());
    }
    EXPECT_EQ(RenderSettings::Skybox(), MaterialLibrary::Instance().Load("Material/World_1000"));
}

// One unlock button, on the first floor not unlocked; it moves with every unlock and goes when none is left.
TEST_F(WorldViewTest, TheUnlockButtonMovesToTheNextFloorAndHidesWhenTheWorldIsComplete) {
    UnlockUI* unlock = View()->GetUnlockUI();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(unlock->IsShown());
    EXPECT_EQ(unlock->GetFloorView(), FloorViewOf(1));
    EXPECT_EQ(unlock->TxtUnlockCost()->GetText(),
              ToolMgr::Instance().ACNum(Floor(1).GetUnlockCost(), false, 3));
    ASSERT_GT(Floor(2).GetUnlockCost(), 0.0);
    View()->GetUnlockUI()->SetData(FloorViewOf(2));
    CurrencyMgr::Instance().SetGold(0.0);
    EXPECT_FALSE(unlock->BtnUnlock()->Interactable()) << "short of cash";
    EXPECT_TRUE(unlock->Root()->GetTransform()->Find("BG/btnUnlock/Not")->GetGameObject()->ActiveSelf());
    Rich();
    EXPECT_TRUE(unlock->BtnUnlock()->Interactable()) << "GoldChange refreshes it";
    EXPECT_FALSE(unlock->Root()->GetTransform()->Find("BG/btnUnlock/Not")->GetGameObject()->ActiveSelf());
    View()->FreshUnlockUI();
    MsgRecorder log({SendType::FreshPerIncome, SendType::FreshUnlockUI});
    for (int id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(unlock->GetFloorView(), FloorViewOf(id));
        EXPECT_EQ(unlock->Root()->GetTransform()->Position(), FloorViewOf(id)->UnlockPos()->Position());
        const double before = CurrencyMgr::Instance().Gold();
        const double cost = unlock->Cost();
        unlock->BtnUnlock()->Click();
        EXPECT_EQ(Floor(id).Level(), 1);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), before - cost);
        Run(0.6f); // the aims' actions arrive
        EXPECT_TRUE(FloorViewOf(id)->Go()->ActiveSelf());
    }
    EXPECT_FALSE(unlock->IsShown());
    EXPECT_EQ(log.Count(SendType::FreshPerIncome) >= 9u, true);
    EXPECT_EQ(log.Count(SendType::FreshUnlockUI), 9u);
}

// A tap on another floor's closed button moves the panel and keeps the camera; a tap outside closes it.
TEST_F(WorldViewTest, OnePanelIsOpenAtATime) {
    Rich();
    UnlockTo(1, 3);
    UnlockTo(3, 3);
    Run(0.6f);
    UpgradeUI* a = Upgrade(1);
    UpgradeUI* b = Upgrade(3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(a->BtnShow()->ActiveSelf()) << "affordable: the closed button shows";

    a->BtnShow()->GetComponent<Button>()->Click();
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(a->LevelUpBG()->ActiveSelf());
    EXPECT_FALSE(a->BtnShow()->ActiveSelf());
    EXPECT_TRUE(CameraMgr::Instance().IsLock());

    b->BtnShow()->GetComponent<Button>()->Click();
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());
    Run(0.3f);
    EXPECT_TRUE(CameraMgr::Instance().IsLock()) << "moving to another panel keeps the camera";

    // A tap on the world (here: on floor 1's set) while locked closes b and opens nothing.
    Send::SendMsg(SendType::OnClickObj, {FloorViewOf(1)->BgCol()});
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(b->IsOpen());
    Run(0.2f);
    EXPECT_FALSE(CameraMgr::Instance().IsLock());

    // Unlocked, a tap on a floor's set opens its panel.
    Send::SendMsg(SendType::OnClickObj, {FloorViewOf(3)->BgCol()});
    EXPECT_TRUE(b->IsOpen());
    EXPECT_FALSE(a->IsOpen());
}

TEST_F(WorldViewTest, TheClosedButtonShowsOnlyWhenAffordableOrReadyForPrestige) {
    UnlockTo(1, 3);
    UpgradeUI* ui = Upgrade(1);
    ASSERT_NE(ui, nullptr);
    CurrencyMgr::Instance().SetGold(Floor(1).GetUpgradeCost() - 1.0);
    EXPECT_FALSE(ui->BtnShow()->ActiveSelf());
    EXPECT_FALSE(ui->BtnUpgrade()->Interactable());
    CurrencyMgr::Instance().SetGold(Floor(1).GetUpgradeCost());
    EXPECT_TRUE(ui->BtnShow()->ActiveSelf());
    EXPECT_TRUE(ui->BtnUpgrade()->Interactable());

    CurrencyMgr::Instance().SetGold(0.0);
    UnlockTo(1, WorldInfo::FLOOR_MAX_LEVEL);
    ASSERT_TRUE(Floor(1).IsLevelMax());
    ASSERT_FALSE(Floor(1).IsPrestigeMax());
    EXPECT_TRUE(ui->BtnShow()->ActiveSelf()) << "prestige-ready shows it even when broke";
    EXPECT_TRUE(ui->BtnReset()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ui->BtnUpgrade()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ui->TxtCost()->GetText(), "MAX");
}

// One diamond per new step: level 14 to 15 reaches step 4 and flies it from the fourth star; 15 to 16 gives
// none.
TEST_F(WorldViewTest, ADiamondFliesFromTheStarOfEachNewStep) {
    Rich();
    UnlockTo(1, 14);
    UpgradeUI* ui = Upgrade(1);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurStep(), 3);
    EXPECT_EQ(ui->ShownStars(), 3);
    const double before = Diamonds();
    MsgRecorder log({SendType::ShowFlyCoin});
    ui->BtnShow()->GetComponent<Button>()->Click();
    Button* up = ui->BtnUpgrade();
    up->Click();
    ASSERT_EQ(Floor(1).Level(), 15);
    EXPECT_EQ(Diamonds(), before + 1.0);
    EXPECT_EQ(ui->ShownStars(), 4);
    ASSERT_EQ(log.Count(SendType::ShowFlyCoin), 1u);
    const std::vector<MsgArg> args = log.Of(SendType::ShowFlyCoin)[0].args;
    EXPECT_EQ(args[0].As<CurrencyType>(), CurrencyType::Diamond);
    // The start is a point of the screen canvas (pixels): where the fourth star shows on the screen.
    Transform* star4 = ui->Root()->GetTransform()->Find("BG/LevelUp/LevelUpBg/stars")->GetChild(3);
    Vector2 starOnScreen;
    ASSERT_TRUE(UIGeometry::ScreenCenter(dynamic_cast<RectTransform*>(star4), starOnScreen));
    EXPECT_NEAR(args[1].AsVector3().x, starOnScreen.x, 2.0f);
    EXPECT_NEAR(args[1].AsVector3().y, starOnScreen.y, 2.0f);
    EXPECT_EQ(args[2].AsInt(), 1);

    up->Click();
    ASSERT_EQ(Floor(1).Level(), 16);
    EXPECT_EQ(Diamonds(), before + 1.0);
    EXPECT_EQ(log.Count(SendType::ShowFlyCoin), 1u);
}

// What the panel shows at each GoldChange, read after it has had its own turn.
struct PanelWatch {
    UpgradeUI* ui = nullptr;
    std::vector<std::string> seen;
    void On(std::span<const MsgArg>) {
        seen.push_back(ui->TxtLevel()->GetText() + (ui->BtnUpgrade()->Interactable() ? " on" : " off"));
    }
};

// A level bought redraws the floor's panel once, after the level has risen: while the price is being
// announced the panel still shows the moment before the purchase, never the old level against the
// new balance. It holds for whoever buys, and for the level that makes the floor fully maxed.
TEST_F(WorldViewTest, ABoughtLevelRedrawsThePanelOnceWithTheNewLevel) {
    UnlockTo(1, 3);
    UpgradeUI* ui = Upgrade(1);
    ASSERT_NE(ui, nullptr);
    CurrencyMgr::Instance().SetGold(Floor(1).GetUpgradeCost());
    ui->BtnShow()->GetComponent<Button>()->Click();
    ASSERT_TRUE(ui->IsOpen());
    PanelWatch watch{ui, {}};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&PanelWatch::On>(&watch));

    ui->BtnUpgrade()->Click();
    EXPECT_EQ(Floor(1).Level(), 4);
    EXPECT_EQ(watch.seen, std::vector<std::string>{"Lv3 on"});
    EXPECT_EQ(ui->TxtLevel()->GetText(), "Lv4");
    EXPECT_EQ(ui->TxtCost()->GetText(), ToolMgr::Instance().ACNum(Floor(1).GetUpgradeCost(), false, 3));
    EXPECT_FALSE(ui->BtnUpgrade()->Interactable()) << "the balance is spent";

    // Bought by something other than the panel (the balance bot buys this way).
    CurrencyMgr::Instance().SetGold(Floor(1).GetUpgradeCost());
    watch.seen.clear();
    EXPECT_EQ(Floor(1).BuyUpgrade(), BuyResult::Done);
    EXPECT_EQ(watch.seen, std::vector<std::string>{"Lv4 on"});
    EXPECT_EQ(ui->TxtLevel()->GetText(), "Lv5");

    // The last level of a floor that cannot prestige any more: the panel shows it and MAX.
    UnlockTo(1, WorldInfo::FLOOR_MAX_LEVEL - 1);
    Floor(1).SetPrestigeLv(Floor(1).refFloor->Index);
    Rich();
    ASSERT_TRUE(ui->IsShown());
    ui->BtnUpgrade()->Click();
    EXPECT_EQ(Floor(1).Level(), WorldInfo::FLOOR_MAX_LEVEL);
    EXPECT_EQ(ui->TxtLevel()->GetText(), "Lv25");
    EXPECT_EQ(ui->TxtCost()->GetText(), "MAX");
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&PanelWatch::On>(&watch));
}

// The floor keeps the steps it was paid for: a new button object sees step 4 without paying it again.
TEST_F(WorldViewTest, ANewButtonForAFloorAtLevel20DoesNotPayItsStepsAgain) {
    UnlockTo(1, 20);
    const double before = Diamonds();
    MsgRecorder log({SendType::ShowFlyCoin});
    // A new button object (the world shown again after the old one went back to the pool).
    WorldViewMgr::Instance().DestroyViews();
    WorldViewMgr::Instance().InitWorld();
    UpgradeUI* ui = Upgrade(1);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CurStep(), 4);
    EXPECT_EQ(ui->ShownStars(), 4);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(log.Count(SendType::ShowFlyCoin), 0u);
}

// After a prestige the stars drop back with the level; the next diamond waits for step 2.
TEST_F(WorldViewTest, StarsFollowAPrestigeDownWithoutAReward) {
    UnlockTo(1, WorldInfo::FLOOR_MAX_LEVEL);
    UpgradeUI* ui = Upgrade(1);
    ASSERT_EQ(ui->ShownStars(), 5);
    const double before = Diamonds();
    Floor(1).PrestigeUpgrade();
    Send::SendMsg(SendType::FreshUpgradeInfo);
    EXPECT_EQ(Floor(1).Level(), 1);
    EXPECT_EQ(ui->ShownStars(), 1);
    EXPECT_EQ(ui->CurStep(), 1);
    EXPECT_EQ(Diamonds(), before);
    UnlockTo(1, 4);
    EXPECT_EQ(Diamonds(), before);
    UnlockTo(1, 5);
    EXPECT_EQ(Diamonds(), before + 1.0);
    EXPECT_EQ(ui->ShownStars(), 2);
}

// A fully maxed floor's button goes at its next closing tap and stays away.
TEST_F(WorldViewTest, AFullyMaxedFloorLosesItsButtonAtTheNextClosingTap) {
    UnlockTo(1, WorldInfo::FLOOR_MAX_LEVEL);
    UpgradeUI* ui = Upgrade(1);
    ui->BtnShow()->GetComponent<Button>()->Click();
    ASSERT_TRUE(ui->IsOpen());
    Floor(1).SetPrestigeLv(Floor(1).refFloor->Index);
    ASSERT_TRUE(Floor(1).IsPrestigeMax());
    Send::SendMsg(SendType::OnClickObj, {CameraMgr::Instance().Cam()->GetGameObject()});
    EXPECT_FALSE(ui->IsShown());
    Run(0.2f);
    EXPECT_FALSE(CameraMgr::Instance().IsLock());
    CurrencyMgr::Instance().SetGold(1e30);
    EXPECT_FALSE(ui->IsShown()) << "no button while fully maxed";
}

TEST_F(WorldViewTest, TheTheatreShowsTheWorldsCameraAndClosesOpenPanels) {
    Rich();
    UnlockTo(1, 3);
    UpgradeUI* ui = Upgrade(1);
    ui->BtnShow()->GetComponent<Button>()->Click();
    ASSERT_TRUE(ui->IsOpen());
    GameObject* cam = View()->ItemGO()->GetTransform()->Find("Cam")->GetGameObject();
    EXPECT_FALSE(cam->ActiveSelf());
    WorldMgr::Instance().curSceneType = SceneType::Movie;
    Send::SendMsg(SendType::ChangeScene, {SceneType::Movie});
    EXPECT_TRUE(cam->ActiveSelf());
    EXPECT_FALSE(ui->IsOpen());
}

// Every shipped world builds as the game builds it, with every child the views and sets look up.
TEST_F(WorldViewTest, EveryWorldTemplateBuildsWithEveryChildItNeeds) {
    ASSERT_EQ(RefWorld::cacheMap.size(), 5u);
    for (const auto& [id, row] : RefWorld::cacheMap) {
        SCOPED_TRACE(row.Prefab);
        const auto loaded = TemplateLibrary::Instance().Load("Prefab/World/" + row.Prefab);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        LogCapture logs;
        WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(id);
        ASSERT_NE(world, nullptr);
        for (const auto& [floorID, floor] : world->floorDic) {
            floor->state = FloorState::Unlock;
            floor->SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
        }
        WorldViewMgr::Instance().CreateView(world, id);
        Run(0.6f);
        for (const LogEntry& e : logs.Entries())
            EXPECT_TRUE(e.level == LogLevel::Info) << e.text;
        WorldView* view = WorldViewMgr::Instance().GetWorldView(id);
        ASSERT_NE(view, nullptr);
        Transform* root = view->Trans();
        EXPECT_EQ(root->Position(), WorldView::startPos[(id - 1000) % 5]);
        for (const char* path : {"L0", "L0/Curtain", "L0/Man", "L0/Director", "L0/ExplosionFX", "L0/Camera",
                                 "L0/Scene/Working/customer/role", "Center", "Cam"})
            EXPECT_NE(root->Find(path), nullptr) << path;
        bool tappable = false;
        for (BoxCollider* c :
             root->Find("L0/Director")->GetGameObject()->GetComponentsInChildren<BoxCollider>(true))
            tappable = tappable || c->GetGameObject()->CompareTag("Director");
        EXPECT_TRUE(tappable) << "the director can be tapped";
        Transform* floors = root->Find("Floor");
        ASSERT_EQ(floors->ChildCount(), 9);
        for (const auto& [floorID, floor] : world->floorDic) {
            SCOPED_TRACE(floorID);
            FloorView* fv = view->GetFloorView(floorID);
            ASSERT_NE(fv, nullptr);
            EXPECT_NE(fv->UnlockPos(), nullptr);
            EXPECT_NE(fv->BgCol(), nullptr) << "every floor can be tapped";
            EXPECT_TRUE(fv->Go()->ActiveSelf());
            EXPECT_NE(fv->GetUpgradeUI(), nullptr);
        }
        view->ClearData();
    }
}

// Each new step brings something on show that the step before did not have.
TEST_F(WorldViewTest, EveryFloorShowsSomethingNewAtEveryStep) {
    for (const auto& [id, row] : RefWorld::cacheMap) {
        WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(id);
        WorldViewMgr::Instance().CreateView(world, id);
        WorldView* view = WorldViewMgr::Instance().GetWorldView(id);
        for (const auto& [floorID, floor] : world->floorDic) {
            if (floor->floorType == FloorType::Background || floor->floorType == FloorType::MoveDown)
                continue;
            SCOPED_TRACE(floorID);
            FloorView* fv = view->GetFloorView(floorID);
            std::vector<MeshRenderer*> before;
            for (int level : {1, 5, 10, 15, 25}) {
                floor->state = FloorState::Unlock;
                floor->SetLevel(level);
                fv->FreshScene(true);
                Step();
                std::vector<MeshRenderer*> now = fv->Go()->GetComponentsInChildren<MeshRenderer>();
                const bool fresh = std::any_of(now.begin(), now.end(), [&](MeshRenderer* r) {
                    return std::find(before.begin(), before.end(), r) == before.end();
                });
                EXPECT_TRUE(fresh) << "level " << level;
                before = std::move(now);
            }
        }
        view->ClearData();
    }
}

TEST_F(WorldViewTest, AWorldChangeHidesTheOldWorldAndShowsTheNext) {
    WorldView* first = View();
    MsgRecorder log({SendType::ChangeScene});
    WorldMgr::Instance().SetCurrentWorldID(1001);
    Send::SendMsg(SendType::WorldChange, {1000});
    EXPECT_TRUE(WorldViewMgr::Instance().IsWorldChange() == false);
    EXPECT_EQ(WorldViewMgr::Instance().PreWorldID(), 1000);
    EXPECT_FALSE(first->ItemGO()->ActiveSelf());
    ASSERT_NE(View(), first);
    EXPECT_TRUE(View()->ItemGO()->ActiveSelf());
    EXPECT_EQ(View()->Trans()->Position(), WorldView::startPos[1]);
}

} // namespace
