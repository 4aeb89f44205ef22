// The settings and language windows, and language changes reaching every bound text.
#include "ScreensTestSupport.h"

#include "data/D2TableMgr.h"
#include "data/RefLanguage.h"
#include "platform/resources/Resources.h"
#include "ui/LangBtnView.h"

// Drives the settings and language windows by taps and direct calls, and checks what reaches the
// saved settings and the texts on screen. The fixture loads the shipped language table before any
// window opens, so the texts compared are real translations. SettingsMgr holds the current
// language as a number that the windows and bound texts follow when it changes.
class ScreensSettingsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        LoadShippedTable(RefLanguage::cacheMap, "language");
    }
};

TEST_F(ScreensSettingsTest, LanguageWindowListsTheOfferedLanguagesInOrderAndSetsOne) {
    economy_test::EconomySandbox::Launch();
    SettingsMgr& settings = SettingsMgr::Instance();
    LanguageWindow* window = WindowMgr::Instance().OpenWindow<LanguageWindow>();
    ASSERT_NE(window, nullptr);
    // Asserted and not just expected: the loop and the fixed indices 1, 3 and 14 below rely on
    // there being 15 buttons.
    ASSERT_EQ(window->btnList.size(), 15u);
    std::size_t i = 0;
    // Button i must match entry i of the dictionary, so this checks the order as well as the codes
    // and names.
    for (const auto& [code, name] : settings.languageDic) {
        LangBtnView* view = window->btnList[i++];
        EXPECT_EQ(view->langCode, code);
        EXPECT_EQ(view->txtName->GetText(), name);
        EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(window->btnList[1]->txtName->GetText(), "简体中文");
    EXPECT_EQ(window->btnList[14]->txtName->GetText(), "Tiếng Việt");
    EXPECT_FALSE(Child(window, "Root/BG/Bg/Layout/Button")->ActiveSelf())
        << "the template button stays hidden";

    // The German button: saved, announced, and the window closes.
    window->btnList[3]->btn->Click();
    EXPECT_EQ(settings.CurLang(), 15);
    // The saved value is checked apart from the current one, since a change held only in memory
    // would pass the line above.
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::CUR_LANGUAGE_KEY), 15);
    EXPECT_FALSE(window->hasOpen);

    // Opening again marks the language in use.
    WindowMgr::Instance().OpenWindow<LanguageWindow>();
    // The window is the same object as before, so the old pointer and its button list still serve.
    // The mark must be on German at index 3 and not on the first entry.
    EXPECT_TRUE(Shown(window->btnList[3], "Selected"));
    EXPECT_FALSE(Shown(window->btnList[0], "Selected"));
    Tap(window, "Root/BG/btnClose");
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(ScreensSettingsTest, SettingWindowShowsTheLanguageAndOpensTheList) {
    economy_test::EconomySandbox::Launch();
    SettingWindow* window = WindowMgr::Instance().OpenWindow<SettingWindow>();
    ASSERT_NE(window, nullptr);
    const std::string button = "Root/BG/Layout/Language/Button/Text";
    EXPECT_EQ(TextAt(window, button), "English");
    SettingsMgr::Instance().SetCurLang(22);
    EXPECT_EQ(TextAt(window, button), "日本語") << "follows LangChange while open";
    SettingsMgr::Instance().SetCurLang(SettingsMgr::kChinese);
    EXPECT_EQ(TextAt(window, button), "简体中文");
    // 99 is not an offered language, so the button falls back to "English" and does not keep the
    // Chinese name.
    SettingsMgr::Instance().SetCurLang(99);
    EXPECT_EQ(TextAt(window, button), "English");

    Tap(window, "Root/BG/Layout/Language/Button");
    EXPECT_TRUE(Mgr().IsOpen("LanguageWindow"));

    // The two switches flip their saved settings.
    ASSERT_TRUE(SettingsMgr::Instance().OpenMusic());
    Tap(window, "Root/BG/Layout/Music/Button");
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_EQ(TextAt(window, "Root/BG/Layout/Music/Button/Text"), "Off");
    Tap(window, "Root/BG/Layout/Vibration/Button");
    EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());

    Tap(window, "Root/BG/btnClose");
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(ScreensSettingsTest, LanguageChangeRewritesBoundTextsOfOpenAndClosedWindows) {
    OpenMainScreen();
    SettingWindow* settings = WindowMgr::Instance().OpenWindow<SettingWindow>();
    ActionWindow* actions = WindowMgr::Instance().OpenWindow<ActionWindow>();
    Step(2);
    WindowMgr::Instance().CloseWindow("SettingWindow");
    WindowMgr::Instance().CloseWindow("ActionWindow");
    // Gives the closing time to finish; the assert below makes sure the window is really inactive,
    // as the test is about closed windows too.
    Run(0.5f);
    ASSERT_FALSE(settings->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextAt(settings, "Root/BG/Title/Text"), "Settings");
    EXPECT_EQ(TextAt(Top(), "Root/Bottom/imgCollectBG/Title"), "Collect");

    struct Case {
        int code;
        const char* settingsTitle;
        const char* collect;
        const char* actionsTitle;
    };
    // Where the actions title is nullptr only the table's own value is compared. English comes
    // last, so the texts must also change back from a translation.
    for (const Case& c : {Case{15, "Einstellungen", "Einsammeln", nullptr}, Case{40, "设置", "收集", nullptr},
                          Case{10, "Settings", "Collect", "Actions"}}) {
        SettingsMgr::Instance().SetCurLang(c.code);
        EXPECT_EQ(TextAt(settings, "Root/BG/Title/Text"), c.settingsTitle) << c.code;
        EXPECT_EQ(TextAt(Top(), "Root/Bottom/imgCollectBG/Title"), c.collect) << c.code;
        // This label is compared with the table, which shows that the two agree; the fixed words
        // above also show that the table holds the right language.
        EXPECT_EQ(TextAt(Top(), "Root/Bottom/btnMovie/Label"), RefLanguage::GetValue("Theatre")) << c.code;
        EXPECT_EQ(TextAt(actions, "Root/BG/Title/Text"), RefLanguage::GetValue("Actions")) << c.code;
        if (c.actionsTitle != nullptr) {
            EXPECT_EQ(TextAt(actions, "Root/BG/Title/Text"), c.actionsTitle);
        }
    }
}
