// Shared set-up of the screens' tests: the window fixture, the economy's small tables, the shipped templates.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "data/D2TableMgr.h"
#include "data/RefAction.h"
#include "data/RefUnits.h"
#include "economy/EconomyTestSupport.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ActionWindow.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/LanguageWindow.h"
#include "ui/MainWindow.h"
#include "ui/NewSceneWindow.h"
#include "ui/ScreenComponents.h"
#include "ui/ScreenHooks.h"
#include "ui/ScreenPool.h"
#include "ui/SettingWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/TopDataWindow.h"

namespace screens_test {

// The guide as the screens see it: a step that the test sets and the screens may advance.
struct GuideStub {
    GuideState step = GuideState::None;
    std::vector<GuideState> changes;
    // The three hooks capture this stub by address, so it must stay in place and alive for as long
    // as a screen may call them.
    void Install() {
        GuideHooks::guideState = [this] { return step; };
        GuideHooks::isOnGuide = [] { return true; };
        // Each request is recorded before it takes effect, even when it names the current step.
        // The next guideState call then returns the new step, so a screen sees its own advance.
        GuideHooks::changeGuideState = [this](GuideState s) {
            changes.push_back(s);
            step = s;
        };
    }
};

} // namespace screens_test

class ScreensTest : public WindowTest {
protected:
    // The base comes first because the rest builds on its set-up. The tables are filled here,
    // before a test opens a window that reads them.
    void SetUp() override {
        WindowTest::SetUp();
        m_economy.Start();
        RegisterScreenComponents();
        // Both languages are static state that a test may switch, so they are remembered here and
        // put back in TearDown.
        m_lang = SettingsMgr::curLang;
        m_textLang = Text::Language();
        // The economy's small action table with the shipped action names, so the rows find their pictures.
        RefAction::cacheMap.Clear();
        // Stays in force to the end of SetUp, so it takes in the log lines of the load below.
        LogCapture quiet;
        // Two heading rows come before the data. World 1000 gets three actions and world 1001 one,
        // which is why a test sees three rows and, after the change of world, a single active one.
        D2TableMgr::LoadByTable(
            RefAction::cacheMap,
            D2TableMgr::LoadTableByText(
                "action",
                "id\tworld\taction\ttitle\tdesc\n"
                "ItemID\tWorldID\tAction\tTitle\tDesc\n"
                "1\t1000\tShadowStrike\tShadow Strike\tThe ninja draws the katana in a flash of steel.\n"
                "2\t1000\tSmokeVanish\tSmoke Vanish\tOne smoke bomb, and the ninja is gone!\n"
                "3\t1000\tShurikenStorm\tShuriken Storm\tA storm of throwing stars hits every target.\n"
                "4\t1001\tPowerPose\tPower Pose\tThe hero strikes a pose for the cameras.\n",
                2, 3));
        LoadShippedTable(RefUnits::cacheMap, "units");
    }
    // Undoes SetUp in reverse, with the base last, so the economy stops while the window fixture
    // still stands.
    void TearDown() override {
        for (const char* name :
             {"TopDataWindow", "MainWindow", "NewSceneWindow", "ActionWindow", "SettingWindow",
              "LanguageWindow", "CoinCountProxy", "FxCoinProxy", "ActionItem", "LangBtnView"})
            ComponentRegistry::Unregister(name);
        SettingsMgr::curLang = m_lang;
        Text::SetLanguage(m_textLang);
        m_economy.Stop();
        WindowTest::TearDown();
    }

    // A table as the game ships it (refdata/<name>).
    template <typename K, typename V>
    static void LoadShippedTable(OrderedMap<K, V>& cache, const char* name) {
        LogCapture quiet; // the loader's "LoadTable" line
        auto text = Resources::LoadText(std::string("refdata/") + name);
        // A failed ASSERT returns from this helper alone, and SetUp goes on. A missing file leaves
        // before Clear, so the cache keeps its former rows.
        ASSERT_TRUE(text.has_value()) << name;
        cache.Clear();
        D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTableByText(name, *text, 2, 3));
        ASSERT_GT(cache.size(), 0u) << name;
    }

    // The economy's start-up, then the main state's two windows.
    void OpenMainScreen() {
        // Launch reads the save, so a test must write floor levels before it calls this.
        economy_test::EconomySandbox::Launch();
        ASSERT_NE(Mgr().OpenWindow("TopDataWindow"), nullptr);
        ASSERT_NE(Mgr().OpenWindow("MainWindow"), nullptr);
        Step(2);
    }
    static TopDataWindow* Top() { return TopDataWindow::Instance(); }
    static MainWindow* Main() { return MainWindow::Instance(); }
    static WorldMgr& World() { return WorldMgr::Instance(); }
    static CurrencyMgr& Currency() { return CurrencyMgr::Instance(); }

    // A wrong path fails the test here and yields null, which the callers below check before use.
    static GameObject* Child(Component* window, const std::string& path) {
        Transform* t = window->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->GetGameObject() : nullptr;
    }
    // A mistyped path cannot slip through an EXPECT_FALSE: the false is returned, but Child has
    // already recorded a failure.
    static bool Shown(Component* window, const std::string& path) {
        GameObject* go = Child(window, path);
        return go != nullptr && go->ActiveInHierarchy();
    }
    // An object without a Text gives a marker that no real label matches, so the comparison fails
    // readably.
    static std::string TextAt(Component* window, const std::string& path) {
        GameObject* go = Child(window, path);
        Text* text = go != nullptr ? go->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<no text>";
    }
    // Calls the button's Click directly, with no touch position involved. A failed ASSERT ends the
    // tap, not the test that called it.
    static void Tap(Component* window, const std::string& path) {
        GameObject* go = Child(window, path);
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->GetComponent<Button>(), nullptr) << path;
        go->GetComponent<Button>()->Click();
    }
    static std::string Money(double v) { return ToolMgr::Instance().ACNum(v, false, 3); }
    // Unlocks floors of world 1000 in the save before start-up (floor ids 1..3).
    static void SaveFloorLevels(std::initializer_list<int> floors) {
        // Id 2, for instance, writes 1 under "World_1000Floor_2Level".
        for (int id : floors)
            LocalSave::SetInt("World_1000Floor_" + std::to_string(id) + "Level", 1);
    }

private:
    economy_test::EconomySandbox m_economy;
    int m_lang = SettingsMgr::kEnglish;
    int m_textLang = SettingsMgr::kEnglish;
};
