// The loading screen, the notices and the economy's pop-ups as the player sees them: every text fits its box
// in every offered language, and each window draws over the main screen without a complaint. Run by
// `make shots`, the drawing test also writes win_<Name>.png (English) and win_<Name>_<lang>.png.
#include "ScreensTestSupport.h"

#include <filesystem>
#include <functional>

#include "data/RefLanguage.h"
#include "data/RefRewardTime.h"
#include "data/RefSpin.h"
#include "data/RefTipGift.h"
#include "economy/FloorInfo.h"
#include "features/RewardMgr.h"
#include "features/SpinMgr.h"
#include "features/TipGiftInfo.h"
#include "features/TipMgr.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/ShotDir.h"
#include "support/TextFit.h"
#include "ui/EconomyWindows.h"
#include "ui/FlyRewardWindow.h"
#include "ui/GameClearWindow.h"
#include "ui/GoldItemWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/OfflineWindow.h"
#include "ui/RateWindow.h"
#include "ui/ResetFloorWindow.h"
#include "ui/SpinWindow.h"
#include "ui/TipGiftWindow.h"
#include "ui/WindowInfo.h"

namespace {

// One window and how the game opens it with something to show.
struct LookCase {
    const char* name;
    std::function<void()> open;
    // The picture's name when one window is shown in more than one way.
    const char* shot = nullptr;
    // Seconds before the picture: past the open animation, well before a notice leaves on its own.
    float settle = 0.6f;
};

// The shipped chest that holds `type`, ready to open after an hour of play.
RewardInfo* ReadyChest(FlyRewardType type) {
    LocalSave::SetFloat("PlayTime", 3600.0f);
    RewardMgr& chests = RewardMgr::Instance();
    chests.Init();
    for (auto& info : chests.rewardInfoList) {
        info->TimeCheck();
        if (info->refRewardTime->flyRewardType == type) return info.get();
    }
    return nullptr;
}

std::vector<LookCase> Cases() {
    return {
        {"LoadingWindow", [] { WindowMgr::Instance().OpenWindow("LoadingWindow"); }},
        {"MsgTipWindow", [] { MsgTipWindow::ShowTip("Not much diamonds"); }},
        {"KXMsgTipWindow", [] { KXMsgTipWindow::ShowNoAdTip(); }},
        // 100 s of the three floors' income: the amount the game offers after five minutes away.
        {"OfflineWindow", [] { OfflineWindow::OpenWindow(100); }},
        {"RateWindow", [] { WindowMgr::Instance().OpenWindow("RateWindow"); }},
        // Twelve and a half minutes played: two chests earned, one opened, the third counting down.
        {"OnlineRewardWindow",
         [] {
             LocalSave::SetFloat("PlayTime", 750.0f);
             LocalSave::SetBool("Reward_300_tag", true);
             RewardMgr& chests = RewardMgr::Instance();
             chests.Init();
             for (auto& info : chests.rewardInfoList)
                 info->TimeCheck();
             WindowMgr::Instance().OpenWindow("OnlineRewardWindow");
         }},
        {"GameClearWindow", [] { WindowMgr::Instance().OpenWindow("GameClearWindow"); }},
        // The wheel as the main screen opens it: slices filled from the shipped table.
        {"SpinWindow",
         [] {
             SpinMgr::Instance().Init();
             if (SpinWindow* window = SpinWindow::Instance()) window->FreshData();
             WindowMgr::Instance().OpenWindow("SpinWindow");
         }},
        // The bubble's cash, the double income of the button and the director, and a chest's rich customer.
        {"FlyRewardWindow", [] { FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 1284500.0, 0.0); }},
        {"FlyRewardWindow", [] { FlyRewardWindow::OpenWindow(FlyRewardType::DoubleIncome, 0.0, 0.0); },
         "FlyRewardWindow_DoubleIncome"},
        {"FlyRewardWindow",
         [] { FlyRewardWindow::OpenWindow(FlyRewardType::RichMan, ReadyChest(FlyRewardType::RichMan)); },
         "FlyRewardWindow_Chest"},
        // The tip column's two gifts, as a tap on their buttons opens them.
        {"TipGiftWindow",
         [] {
             TipMgr::Instance().Init();
             TipGiftWindow::OpenWindow(TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::Cash));
         },
         // The free button shows two seconds after the window.
         nullptr, TipGiftWindow::kOkDelay + 0.3f},
        {"GoldItemWindow",
         [] {
             TipMgr::Instance().Init();
             GoldItemWindow::OpenWindow(TipMgr::Instance().tipGift.GetGiftTip(TipGiftType::GoldProduct),
                                        1000);
         }},
        {"ResetFloorWindow",
         [] {
             ResetFloorWindow* window = WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
             if (window != nullptr) window->SetData(WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(3));
         }},
    };
}

const char* ShortName(int language) {
    switch (language) {
    case 10:
        return "en";
    case 22:
        return "ja";
    case 36:
        return "th";
    default:
        return "xx";
    }
}

} // namespace

class WindowLooksTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        RegisterEconomyWindows();
        LoadShippedTable(RefLanguage::cacheMap, "language");
        LoadShippedTable(RefRewardTime::cacheMap, "rewardtime");
        LoadShippedTable(RefSpin::cacheMap, "spin");
        LoadShippedTable(RefTipGift::cacheMap, "tipgift");
        // Floor 3 is maxed for the prestige offer; the three floors earn the offline amount.
        SaveFloorLevels({1, 2});
        LocalSave::SetInt("World_1000Floor_3Level", 25);
    }
    void TearDown() override {
        for (const char* name : {"ResetFloorWindow", "RateWindow", "OfflineWindow", "GameClearWindow"})
            ComponentRegistry::Unregister(name);
        CanvasRenderer::ReleaseTextures();
        gl.Close();
        ScreensTest::TearDown();
    }

    // The main screen with a film set behind it, as the pop-ups are seen in play.
    void OpenBackdrop() {
        economy_test::EconomySandbox::Launch();
        Currency().SetGold(1284500.0);
        Currency().SetDiamond(350.0);
        GameObject* backdrop = GameObject::CreateWith<RectTransform>(
            "Backdrop", UIRootTwoD::Instance().GetLayer(WindowType::Normal));
        dynamic_cast<RectTransform*>(backdrop->GetTransform())->Stretch();
        backdrop->AddComponent<Image>()->SetSprite("World_0", "UI");
        Mgr().OpenWindow("TopDataWindow");
        Mgr().OpenWindow("MainWindow");
        World().GetCurrentWorldInfo()->SetCoin(48200.0);
        Step(10, 0.02f);
    }

    static void SetLanguage(int code) {
        SettingsMgr::Instance().SetCurLang(code);
        Step(1, 0.02f);
    }

    void Draw(const std::filesystem::path& file) {
        gl.renderer->BeginFrame();
        CanvasRenderer::DrawScreen(gl.renderer->Canvas(), 750, 1334);
        gl.pixels.clear();
        gl.Read();
        if (!file.empty()) gl.renderer->Screenshot(file);
    }

    GlFixture gl;
};

// A long German, Russian or Thai text in a box sized for English is the usual fault: it spills out of
// its panel or button, or is cut off. Each window is laid out once per offered language.
TEST_F(WindowLooksTest, EveryTextFitsItsBoxInEveryLanguage) {
    OpenBackdrop();
    std::vector<int> languages;
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic)
        languages.push_back(code);
    ASSERT_EQ(languages.size(), 15u);
    LogCapture logs;
    for (const LookCase& c : Cases()) {
        c.open();
        Step(15, 0.02f);
        BaseWindow* window = Mgr().GetWindow(c.name);
        ASSERT_NE(window, nullptr) << c.name;
        ASSERT_TRUE(window->hasOpen) << c.name;
        for (int code : languages) {
            SetLanguage(code);
            const std::string misfits = TextMisfits(window->GetGameObject());
            EXPECT_TRUE(misfits.empty())
                << c.name << " in " << SettingsMgr::Instance().GetLanguageDesc(code) << ":\n"
                << misfits;
        }
        SetLanguage(SettingsMgr::kEnglish);
        Mgr().CloseWindow(c.name);
        Step(30, 0.02f);
    }
    for (const LogEntry& e : logs.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

TEST_F(WindowLooksTest, EachWindowDrawsOverTheMainScreenWithoutAComplaint) {
    if (!gl.Open(750, 1334)) GTEST_SKIP() << "no GL context on this machine";
    gl.width = 750;
    gl.height = 1334;
    Screen::SetSize(750, 1334);
    const std::filesystem::path dir = ShotDir();
    OpenBackdrop();
    LogCapture logs;
    // A spot on the main screen's left edge that no pop-up covers, as bright as it is without one.
    auto brightness = [&] {
        const auto p = gl.Pixel(20, 450);
        return p[0] + p[1] + p[2];
    };
    Draw({});
    const int bare = brightness();
    for (int code : {SettingsMgr::kEnglish, 22, 36}) {
        SetLanguage(code);
        for (const LookCase& c : Cases()) {
            c.open();
            Run(c.settle, 0.02f);
            BaseWindow* window = Mgr().GetWindow(c.name);
            ASSERT_NE(window, nullptr) << c.name;
            ASSERT_TRUE(window->hasOpen) << c.name;
            std::string name = std::string("win_") + (c.shot != nullptr ? c.shot : c.name);
            if (code != SettingsMgr::kEnglish) name += std::string("_") + ShortName(code);
            Draw(RefreshingShots() ? dir / (name + ".png") : std::filesystem::path());
            // A pop-up that asks for a mask dims the screen behind it.
            if (window->windowInfo() != nullptr && window->windowInfo()->mask) {
                EXPECT_LT(brightness(), bare * 6 / 10)
                    << c.name << " leaves the screen behind it undimmed: " << brightness() << " of " << bare;
            }
            Mgr().CloseWindow(c.name);
            Run(0.6f, 0.02f);
        }
    }
    SetLanguage(SettingsMgr::kEnglish);
    for (const LogEntry& e : logs.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}
