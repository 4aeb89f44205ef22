// Per-world actions: saved flags, the unlock moment and the rotation the leading figure plays.
#include "economy/ActionMgr.h"

#include "EconomyTestSupport.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {
// Seeds the save, launches the economy managers on the fixture tables, then checks which action
// the leading figure gets, what an unlock does step by step, and when the rating window is
// requested. Saved values are written before Launch, since the managers initialise there. Lambdas
// in EconomyHooks record camera, effect and window calls, so a test can decide for itself when the
// camera arrives.
class ActionMgrTest : public EconomyTest {
protected:
    static const RefAction* Row(int id) { return RefAction::cacheMap.Find(id); }
};

TEST_F(ActionMgrTest, RotationHandsOutUnlockedActionsThenOneIdle) {
    // Rows 1, 2 and 3 are A, B and C. B holds 2 and stays locked, so a round is 1, 3 and then 0
    // for idle, after which it starts over.
    LocalSave::SetInt("World_1000_A_IsUnlock", 1);
    LocalSave::SetInt("World_1000_C_IsUnlock", 1);
    LocalSave::SetInt("World_1000_B_IsUnlock", 2); // only 1 means unlocked
    Launch();
    std::vector<int> played;
    for (int i = 0; i < 6; ++i)
        played.push_back(ActionMgr::Instance().GetManAction());
    EXPECT_EQ(played, (std::vector<int>{1, 3, 0, 1, 3, 0}));
}

TEST_F(ActionMgrTest, FreshInstallAndWorldsWithoutActionsAlwaysIdle) {
    Launch();
    EXPECT_EQ(ActionMgr::Instance().actionDic.size(), 2u);
    EXPECT_EQ(ActionMgr::Instance().GetActionInfoList().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ActionMgr::Instance().GetManAction(), 0);
    // World 1002 has no actions, so GetAction returns null and GetManAction has to answer idle
    // without it.
    World().ChangeWorld(1002);
    EXPECT_EQ(ActionMgr::Instance().GetAction(), nullptr);
    EXPECT_TRUE(ActionMgr::Instance().GetActionInfoList().empty());
    EXPECT_EQ(ActionMgr::Instance().GetManAction(), 0);
}

TEST_F(ActionMgrTest, UnlockingFliesTheCameraThenPlaysTheNewActionNext) {
    Launch();
    // The camera target is this position plus the theme's offset: 1.0 + 0.3 = 1.3 for x and 3.0 +
    // 0.5 = 3.5 for z.
    EconomyHooks::manPosition = [] { return Vector3{1.0f, 2.0f, 3.0f}; };
    std::vector<Vector3> aims;
    std::function<void()> arrive;
    // The callback is stored instead of called, which holds the unlock in mid-flight so that the
    // state before arrival can be checked.
    EconomyHooks::cameraAimTarget = [&](Vector3 target, std::function<void()> done) {
        aims.push_back(target);
        arrive = std::move(done);
    };
    std::vector<Vector3> bursts;
    EconomyHooks::playActionFX = [&](Vector3 at) { bursts.push_back(at); };
    MsgRecorder messages({SendType::OnActionUnlock});

    ActionMgr::Instance().GetAction()->OnUnlock(Row(2));
    // The unlock is saved at once; the message and the burst wait for the camera.
    EXPECT_EQ(LocalSave::GetInt("World_1000_B_IsUnlock"), 1);
    EXPECT_TRUE(ActionMgr::Instance().UnlockCheck(Row(2)));
    EXPECT_TRUE(ActionMgr::Instance().isOnAim);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_FLOAT_EQ(aims[0].x, 1.3f); // theme 0 offset (0.3, 0, 0.5)
    EXPECT_FLOAT_EQ(aims[0].z, 3.5f);
    EXPECT_EQ(messages.Count(SendType::OnActionUnlock), 0u);

    arrive();
    EXPECT_FALSE(ActionMgr::Instance().isOnAim);
    ASSERT_EQ(messages.Count(SendType::OnActionUnlock), 1u);
    // The message carries the id of the unlocked action.
    EXPECT_EQ(messages.entries[0].args.at(0).AsInt(), 2);
    EXPECT_EQ(bursts.size(), 1u);
    // Continues after the new action: C is locked, so one idle, then B again.
    EXPECT_EQ(ActionMgr::Instance().GetManAction(), 0);
    EXPECT_EQ(ActionMgr::Instance().GetManAction(), 2);
}

TEST_F(ActionMgrTest, UnlockAllAndResetWriteEveryKey) {
    Launch();
    // The message reaches the manager through the handlers set up in Launch, and it covers both
    // worlds, not just the current one.
    Send::SendMsg(SendType::UnlockAll);
    for (const char* key : {"World_1000_A_IsUnlock", "World_1000_C_IsUnlock", "World_1001_D_IsUnlock"}) {
        EXPECT_EQ(LocalSave::GetInt(key), 1) << key;
    }
    ActionMgr::Instance().Reset();
    for (const char* key : {"World_1000_A_IsUnlock", "World_1000_C_IsUnlock", "World_1001_D_IsUnlock"}) {
        // The default of -1 shows that Reset writes 0 rather than removing the key.
        EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;
    }
    EXPECT_FALSE(ActionMgr::Instance().UnlockCheck(Row(1)));
}

class RateMgrTest : public EconomyTest {};

TEST_F(RateMgrTest, PromptComesWhenFloorOneReachesFifteenBeforeItsFirstPrestige) {
    LocalSave::SetInt("World_1000Floor_1Level", 13);
    LocalSave::SetInt("World_1000Floor_2Level", 14);
    Launch();
    StoreReview store;
    // The prompt depends on a service that can review; the next test leaves it out.
    RateMgr::Instance().SetReviewService(&store);
    std::vector<std::string> windows;
    // The name arrives as a view, so a string of its own is stored for the later comparison.
    EconomyHooks::openWindow = [&](std::string_view name) { windows.emplace_back(name); };
    Floor(2).Upgrade(); // floor 2 at 15: no prompt
    Floor(1).Upgrade(); // 14
    EXPECT_TRUE(windows.empty());
    Floor(1).Upgrade(); // 15
    EXPECT_EQ(windows, std::vector<std::string>{"RateWindow"});
}

// Asking to "rate us in the store" where the game is not sold through one asks the impossible.
TEST_F(RateMgrTest, NoStoreToRateInMeansNoPrompt) {
    // One upgrade takes floor 1 from 14 to 15, the same step that opens the window when a service
    // is attached.
    LocalSave::SetInt("World_1000Floor_1Level", 14);
    Launch();
    std::vector<std::string> windows;
    EconomyHooks::openWindow = [&](std::string_view name) { windows.emplace_back(name); };
    LogCapture log;
    Floor(1).Upgrade(); // 15, and no rating service attached
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(
        log.Has(LogLevel::Info, "RateMgr: no store to rate the game in; the rating prompt is left out"));
}
} // namespace
