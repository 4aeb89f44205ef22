// Settings: the language chosen at start, the change message, the offered languages, the two switches,
// the device locale's mapping, and language proxies following every change.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/RefLanguage.h"
#include "frame/BroadcastCallBack.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/SendType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"
#include "presentation/LangProxy.h"
#include "ui/SettingsMgr.h"

namespace {

// Checks how the current language is picked, saved and announced, and how texts on screen follow
// it. The fixture swaps in an in-memory save, resets the settings singleton and registers a
// counter for LangChange, so a test can call Init or SetCurLang and then compare the static
// curLang, the saved CurLanguage value and the counter. The locale test needs none of this and
// passes plain strings to static functions. The last two tests put a LangProxy beside a Text and
// read the text back after language changes.
int g_langChanges = 0;
void CountLangChange(std::span<const MsgArg> objs) {
    EXPECT_TRUE(objs.empty());
    ++g_langChanges;
}

// A fresh in-memory save, a fresh SettingsMgr and the small tables; all restored afterwards.
class SettingsMgrTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Install returns the store it replaces; the fixture owns that one until TearDown puts it
        // back.
        m_previousStore = PrefStore::Install(PrefStore::CreateInMemory());
        m_device = SettingsMgr::DeviceLanguage();
        // The reset follows the store swap, so whatever a new instance loads comes from the
        // in-memory save.
        SettingsMgr::ResetInstance();
        g_langChanges = 0;
        Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(&CountLangChange));
        UseTables("small");
        LogCapture quiet;
        RefDataMgr::Instance().InitBasic();
    }
    void TearDown() override {
        // The callback is built again from the same function, which is how the registration from
        // SetUp is found and removed.
        Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(&CountLangChange));
        Engine::Instance().Reset();
        SettingsMgr::ResetInstance();
        SettingsMgr::SetDeviceLanguage(m_device);
        PrefStore::Install(std::move(m_previousStore));
        TableTest::TearDown();
    }

private:
    std::unique_ptr<PrefStore> m_previousStore;
    int m_device = SettingsMgr::kEnglish;
};

} // namespace

// A saved code wins, even one that is not offered (99 stays 99). With nothing saved, an offered
// device code is taken as it is, 6 turns into 40, and the rest fall back to 10. In each case the
// result is written back to the save.
TEST_F(SettingsMgrTest, StartLanguageComesFromTheSaveElseFromTheDevice) {
    struct Case {
        const char* what;
        bool saved;
        int savedCode;
        int device;
        int expected;
    };
    const std::vector<Case> cases = {
        {"device Chinese becomes simplified", false, 0, 6, 40},
        {"device Polish is not offered", false, 0, SettingsMgr::kPolish, 10},
        {"device unknown", false, 0, SettingsMgr::kUnknownLanguage, 10},
        {"device traditional Chinese", false, 0, 41, 41},
        {"device German", false, 0, 15, 15},
        {"saved code wins over the device", true, 36, 15, 36},
        {"saved unoffered code is kept", true, 99, 15, 99},
    };
    for (const Case& c : cases) {
        // Every pass has to look like a first start. The previous pass left its result in the
        // save, so without this the Polish row would find 40 there instead of falling back to 10.
        LocalSave::DeleteAll();
        SettingsMgr::ResetInstance();
        g_langChanges = 0;
        if (c.saved) LocalSave::SetInt(SettingsMgr::CUR_LANGUAGE_KEY, c.savedCode);
        SettingsMgr::SetDeviceLanguage(c.device);
        SettingsMgr::Instance().Init();
        EXPECT_EQ(SettingsMgr::curLang, c.expected) << c.what;
        EXPECT_EQ(SettingsMgr::Instance().CurLang(), c.expected) << c.what;
        // The key is spelled out to pin the name used in the save, and the default of -1 tells a
        // missing entry from a stored code.
        EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), c.expected) << c.what;
        EXPECT_EQ(g_langChanges, 1) << c.what; // announced on every start
    }
}

// A value that cannot be read still counts as saved: the device's 15 is not used, and the text is
// replaced by 10.
TEST_F(SettingsMgrTest, UnreadableSavedLanguageIsEnglish) {
    LocalSave::SetString(SettingsMgr::CUR_LANGUAGE_KEY, "Deutsch");
    SettingsMgr::SetDeviceLanguage(15);
    SettingsMgr::Instance().Init();
    EXPECT_EQ(SettingsMgr::curLang, 10);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), 10);
}

TEST_F(SettingsMgrTest, SettingTheLanguageSavesAndAnnouncesIt) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();
    // Init has already announced once; clearing the counter leaves only the message from
    // SetCurLang.
    g_langChanges = 0;
    settings.SetCurLang(22);
    EXPECT_EQ(SettingsMgr::curLang, 22);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), 22);
    EXPECT_EQ(g_langChanges, 1);
    // The lookup follows the language just set, with no table call in between.
    EXPECT_EQ(RefLanguage::GetValue("Collect"), "回収");
}

TEST_F(SettingsMgrTest, OfferedLanguagesAndTheirOwnNames) {
    const SettingsMgr& settings = SettingsMgr::Instance();
    std::vector<int> codes;
    for (const auto& [code, name] : settings.languageDic)
        codes.push_back(code);
    // The order counts as well as the content: the codes are not ascending, so a container sorted
    // by code would fail here.
    EXPECT_EQ(codes, (std::vector<int>{10, 40, 41, 15, 34, 14, 20, 21, 22, 23, 28, 30, 36, 37, 39}));
    // Code 6 is not in the list above but shares the name of 40, while an unknown code such as 99
    // gets the English name.
    EXPECT_EQ(settings.GetLanguageDesc(6), "简体中文");
    EXPECT_EQ(settings.GetLanguageDesc(40), "简体中文");
    EXPECT_EQ(settings.GetLanguageDesc(41), "繁體中文");
    EXPECT_EQ(settings.GetLanguageDesc(36), "ไทย");
    EXPECT_EQ(settings.GetLanguageDesc(39), "Tiếng Việt");
    EXPECT_EQ(settings.GetLanguageDesc(99), "English");
}

TEST_F(SettingsMgrTest, SwitchesDefaultOnAndPersist) {
    SettingsMgr& settings = SettingsMgr::Instance();
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVirate());
    settings.SetOpenMusic(false);
    EXPECT_FALSE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVirate());
    // Passing true as the default means that false can only come from a stored value.
    EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
    settings.SetOpenVirate(false);
    EXPECT_FALSE(LocalSave::GetBool("OpenVirate", true));
}

// The encoding after a dot and the modifier after @ do not affect the result. For Chinese, a
// script beats a region: zh_HK gives 41 but zh-Hans-HK gives 40. In a colon list the first entry
// decides, so de:en gives 15.
TEST(SettingsMgrLocale, DeviceLocaleMapsToLanguageCodes) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"zh_CN.UTF-8", 40}, {"zh_SG", 40},   {"zh_Hans", 40}, {"zh-Hans-HK", 40}, {"zh_TW.Big5", 41},
        {"zh_HK", 41},       {"zh_Hant", 41}, {"zh", 6},       {"zh_US", 6},       {"en_US.UTF-8", 10},
        {"de_DE@euro", 15},  {"es", 34},      {"fr_CA", 14},   {"id_ID", 20},      {"it_IT", 21},
        {"ja_JP.eucJP", 22}, {"ko_KR", 23},   {"pt_BR", 28},   {"ru_RU", 30},      {"th_TH", 36},
        {"tr_TR", 37},       {"vi_VN", 39},   {"pl_PL", 27},   {"C", 42},          {"POSIX", 42},
        {"C.UTF-8", 42},     {"de:en", 15},   {"", 42},        {"english", 42},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(SettingsMgr::LanguageFromLocale(locale), code) << locale;
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first that is set decides, even when it is not offered.
    EXPECT_EQ(SettingsMgr::LanguageFromLocales({"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}), 14);
    EXPECT_EQ(SettingsMgr::LanguageFromLocales({"", "pl_PL", "", "de_DE"}), 27);
    EXPECT_EQ(SettingsMgr::LanguageFromLocales({"", "", "", ""}), 42);

    // LANGUAGE is empty and LC_ALL is absent, so the lookup returns an empty string for one and
    // null for the other. Both are passed over, and LC_MESSAGES gives 22 before LANG could give
    // 15.
    const std::map<std::string, std::string> env = {
        {"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANGUAGE", ""}};
    const auto lookup = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SettingsMgr::LanguageFromEnvironment(lookup), 22);
    EXPECT_EQ(SettingsMgr::LanguageFromEnvironment([](const char*) -> const char* { return nullptr; }), 42);
}

TEST_F(SettingsMgrTest, LangProxyFollowsEveryChangeEvenWhileItsObjectIsInactive) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();

    // Laid out with its English wording: that text is the key.
    GameObject* label = GameObject::Create("Label");
    // The Text is added and filled before the proxy, because the proxy takes its key from the
    // wording it finds there.
    Text* text = label->AddComponent<Text>();
    text->SetText("Collect");
    LangProxy* proxy = label->AddComponent<LangProxy>();
    EXPECT_TRUE(proxy->hasInit);
    EXPECT_EQ(proxy->baseKey, "Collect");

    GameObject* level = GameObject::Create("Level");
    Text* levelText = level->AddComponent<Text>();
    LangProxy* levelProxy = level->AddComponent<LangProxy>();
    // The arguments are kept with the key, so the 3 is filled in again after each language change
    // below.
    levelProxy->SetData("Level {0}", {"3"});
    EXPECT_EQ(levelText->GetText(), "Level 3");

    label->SetActive(false); // a closed window
    settings.SetCurLang(15);
    EXPECT_EQ(text->GetText(), "Einsammeln");
    EXPECT_EQ(levelText->GetText(), "Stufe 3");

    // Two keys are joined by a line break, and the kept argument still fills the second one.
    levelProxy->SubData("Collect", "Level {0}");
    EXPECT_EQ(levelText->GetText(), "Einsammeln\nStufe 3");
    settings.SetCurLang(40);
    EXPECT_EQ(levelText->GetText(), "等级 3"); // back to baseKey alone

    // A destroyed proxy is no longer called.
    Destroy(level);
    // From here on level, levelText and levelProxy must not be used; only the label is read.
    Engine::Instance().Step(0.0f);
    settings.SetCurLang(10);
    EXPECT_EQ(text->GetText(), "Collect");
}

TEST_F(SettingsMgrTest, LangProxyFromATemplateAndCopiesBindThemselves) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();
    // The template names its components by type, so both registrations come before the first
    // Instantiate.
    RegisterUIComponents();
    LangProxy::RegisterComponent();
    TemplateLibrary::Instance().AddSource(
        "ui/Prefab/TestLabel", R"({ "name": "Label", "components": [ { "type": "Text", "text": "typed" },
                                                                     { "type": "LangProxy", "baseKey": "Collect" } ] })");
    GameObject* label = Instantiate("ui/Prefab/TestLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Collect"); // the key field wins over the typed text

    GameObject* copy = Instantiate(label);
    ASSERT_NE(copy, nullptr);
    // The copy must point at its own Text. If it kept the original's, a language change would
    // leave the copy's wording stale.
    EXPECT_NE(copy->GetComponent<LangProxy>()->txt.Get(), label->GetComponent<Text>());
    settings.SetCurLang(30);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Собрать");
    EXPECT_EQ(copy->GetComponent<Text>()->GetText(), "Собрать");
    // The library is shared by the whole process, so the added source is removed again.
    TemplateLibrary::Instance().Clear();
}
