// The publisher's start-up in the booted game: consent, age signals and the watchdog decide when the
// services start, and the game plays on meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "frame/SDKBundle.h"
#include "platform/services/IAgeSignalsService.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "publisher/AdManager.h"
#include "publisher/AgeSignalsMgr.h"
#include "publisher/ConsentMgr.h"
#include "publisher/DeveloperOverlay.h"
#include "publisher/KXCoDelegator.h"
#include "publisher/KXSDKBundleBehaviour.h"
#include "publisher/MainThreadDispatcher.h"
#include "publisher/PublisherSettings.h"
#include "support/ShotDir.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/TextFit.h"
#include "ui/ConsentWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

using namespace KXGames::Bundles::Internal;

namespace {

// 2025-06-01, when the consent rule is in force (the harness's usual clock is from before it).
constexpr double kRuleInForce = 1'748'736'000.0;

class SettingsText {
public:
    explicit SettingsText(std::string text) { PublisherSettings::textForTests = std::move(text); }
    ~SettingsText() { PublisherSettings::textForTests.reset(); }
    SettingsText(const SettingsText&) = delete;
    SettingsText& operator=(const SettingsText&) = delete;
};

std::size_t Lines(const TestGame& game, std::string_view part) {
    const auto& all = game.Logs().Entries();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [part](const LogEntry& e) { return e.text.find(part) != e.text.npos; }));
}

bool ConsentAsked() {
    return WindowMgr::Instance().IsOpen("ConsentWindow");
}

bool ServicesStarted() {
    return KXGames::AdManager::Instance().Started();
}

// Frames until the services start, after an age answer that the service gives at once. The answer
// comes from the service's own thread, and the game gives up on it after five seconds of its clock:
// the test's quick frames could run those out before a busy machine runs the thread. So while the
// request is out and nothing has been posted back yet, the test waits in real time, not in frames.
bool StepUntilServicesStarted(TestGame& game) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!ServicesStarted()) {
        if (Clock::now() > deadline) return false;
        const bool threadOwesTheAnswer = AgeSignalsMgr::HasInstance() &&
                                         AgeSignalsMgr::Instance().IsRequesting &&
                                         MainThreadDispatcher::Queued() == 0;
        if (threadOwesTheAnswer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        game.Frames(1);
    }
    return true;
}

// An age-signals service that keeps the request's success callback for the test to fire, from a thread
// of its own as the store would.
struct HeldAnswer {
    std::function<void(AgeSignalsResult)> success;
};
HeldAnswer g_held;
class HeldAgeSignals final : public IAgeSignalsService {
public:
    void RequestAgeSignals(std::function<void(AgeSignalsResult)> success,
                           std::function<void(AgeSignalsError)>) override {
        g_held.success = std::move(success);
    }
};

Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

} // namespace

// The layer's timed steps run on a runner of its own, on an object kept across scene reloads: a routine
// of the game stopped by name leaves the layer's routine of the same name running.
TEST(PublisherStart, TheLayersRoutinesRunOnARunnerOfTheirOwn) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(KXCoDelegator::HasInstance()) << "the layer's start-up made no runner";
    RoutineRunner* layer = KXCoDelegator::Instance().Runner();
    RoutineRunner* own = CoDelegator::Instance().Runner();
    ASSERT_NE(layer, own);
    EXPECT_NE(layer->GetGameObject(), own->GetGameObject());
    EXPECT_TRUE(layer->GetGameObject()->IsPersistent());

    int layerFrames = 0;
    int gameFrames = 0;
    const RoutineHandle layerBeat = KXCoDelegator::StartRoutine(CountFrames(layerFrames), "beat");
    const RoutineHandle gameBeat = CoDelegator::StartRoutine(CountFrames(gameFrames), "beat");
    EXPECT_EQ(CoDelegator::StopRoutine("beat"), 1);
    EXPECT_FALSE(CoDelegator::IsRunning(gameBeat));
    EXPECT_TRUE(KXCoDelegator::IsRunning(layerBeat));
    const int before = layerFrames;
    game.Frames(3);
    EXPECT_EQ(layerFrames, before + 3);
    EXPECT_EQ(KXCoDelegator::StopRoutine("beat"), 1);
    EXPECT_EQ(KXCoDelegator::StopRoutine("beat"), 0);
}

// A player who answered the form in an earlier session is not asked again: the kept answer settles the
// step before the first frame, and the update that follows does not report it a second time.
TEST(PublisherStart, AReturningPlayersConsentIsReportedAtOnceAndOnlyOnce) {
    SettingsText settings(R"({"consent": {"region": "EEA"}, "ageSignals": {"answerAfterSeconds": 0}})");
    TempDir dir("reelstack-consent");
    std::ofstream(dir.Path() / "consent.json") << R"({"answered": true, "personalised": false})";
    TestGame::Options options;
    options.saveDir = dir.Path();
    options.startWallClock = kRuleInForce;
    TestGame game(options);
    EXPECT_TRUE(ConsentMgr::Instance().CompletionInvoked()) << "not settled at start-up";
    EXPECT_EQ(ConsentMgr::Instance().Status(), ConsentStatus::Obtained);
    EXPECT_FALSE(ConsentMgr::Instance().IsConsentFormPending);
    ASSERT_TRUE(game.WaitForMain());
    game.Step(2.0);
    EXPECT_EQ(Lines(game, "Consent settled"), 1u);
    ASSERT_TRUE(StepUntilServicesStarted(game));
    // The player declined personalised adverts: the mediation is not told otherwise.
    EXPECT_FALSE(KXGames::AdManager::Instance().HasUserConsent());
    EXPECT_EQ(game.App().Summary()["publisher"]["consent"], "Obtained");
}

// A store that never answers holds the services back for the five-second limit only, and the game
// reaches its main screen meanwhile.
TEST(PublisherStart, AgeSignalsThatNeverAnswerAreForcedToAnEndAfterFiveSeconds) {
    SettingsText settings(R"({"ageSignals": {"answerAfterSeconds": -1}})");
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    game.StepUntil([] { return Time::RealtimeAsDouble() >= 4.7; }, 6.0);
    EXPECT_FALSE(ServicesStarted()) << "at " << Time::RealtimeAsDouble() << " s";
    ASSERT_TRUE(game.StepUntil(ServicesStarted, 1.0))
        << "not started by " << Time::RealtimeAsDouble() << " s";
    EXPECT_LE(Time::RealtimeAsDouble(), 5.6);
    const AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    ASSERT_TRUE(age.LastError.has_value());
    EXPECT_EQ(age.LastError->errorCode, AgeSignalsMgr::TIMEOUT_ERROR_CODE);
    EXPECT_FALSE(age.CurrentResult.has_value());
    EXPECT_FALSE(age.ShouldRestrictAds());
    EXPECT_TRUE(game.Logs().Has(LogLevel::Warning, "Age signals request timed out"));
}

// An answer that comes after the time-out belongs to a request that is over: it changes neither the
// result nor the adverts, and the services do not start a second time.
TEST(PublisherStart, ALateAgeSignalsAnswerIsIgnored) {
    HeldAnswer& held = g_held;
    AgeSignalsMgr::serviceForTests = []() -> std::unique_ptr<IAgeSignalsService> {
        return std::make_unique<HeldAgeSignals>();
    };
    struct Restore {
        ~Restore() { AgeSignalsMgr::serviceForTests = nullptr; }
    } restore;
    TestGame game;
    ASSERT_TRUE(game.StepUntil(ServicesStarted, 6.0));
    ASSERT_TRUE(held.success);
    AgeSignalsResult young;
    young.userStatus = static_cast<int>(VerificationStatus::Declared);
    young.ageLower = 10;
    young.ageUpper = 12;
    std::thread store([&] { held.success(young); });
    store.join();
    game.Step(0.5);
    EXPECT_FALSE(AgeSignalsMgr::Instance().CurrentResult.has_value());
    EXPECT_FALSE(KXGames::AdManager::Instance().DoNotSell());
    EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Info, "late age signals answer was ignored"));
    EXPECT_EQ(Lines(game, "Services started"), 1u);
}

// The age range a young player declared decides what the ad service is told when it starts.
TEST(PublisherStart, ADeclaredAgeUnderThirteenRestrictsTheAdService) {
    struct Case {
        int lower;
        int upper;
        bool restricted;
    };
    for (const Case c : {Case{10, 12, true}, Case{13, 15, false}}) {
        SCOPED_TRACE(std::to_string(c.lower) + "-" + std::to_string(c.upper));
        SettingsText settings(R"({"ageSignals": {"answerAfterSeconds": 0, "userStatus": 5, "ageLower": )" +
                              std::to_string(c.lower) + R"(, "ageUpper": )" + std::to_string(c.upper) + "}}");
        TestGame::Options options;
        options.startWallClock = kRuleInForce;
        TestGame game(options);
        ASSERT_TRUE(StepUntilServicesStarted(game));
        EXPECT_EQ(ConsentMgr::Instance().Status(), ConsentStatus::NotRequired);
        EXPECT_EQ(KXGames::AdManager::Instance().DoNotSell(), c.restricted);
        EXPECT_EQ(KXGames::AdManager::Instance().HasUserConsent(), !c.restricted);
        EXPECT_EQ(KXSDKBundleBehaviour::Instance().IsAdult(), false);
    }
}

// Where the law asks for it, a new player is asked once the main screen is up; nothing starts until the
// answer, which the next start takes from the kept file without asking again. Esc does not dismiss the
// question, and its texts fit in every language.
TEST(PublisherStart, AConsentRegionAsksANewPlayerOnceAndKeepsTheAnswer) {
    SettingsText settings(R"({"consent": {"region": "EEA"}, "ageSignals": {"answerAfterSeconds": 0}})");
    TestGame::Options options;
    options.startWallClock = kRuleInForce;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(game.StepUntil(ConsentAsked, 1.0));
    game.Step(1.0);
    EXPECT_EQ(ConsentMgr::Instance().Status(), ConsentStatus::Required);
    EXPECT_FALSE(ServicesStarted()) << "started before the player answered";
    WindowMgr::Instance().CloseTopWindow();
    game.Frames(2);
    EXPECT_TRUE(ConsentAsked()) << "Esc dismissed the question";
    EXPECT_EQ(game.App().Summary()["publisher"]["consent"], "Required");

    BaseWindow* window = WindowMgr::Instance().GetWindow("ConsentWindow");
    ASSERT_NE(window, nullptr);
    std::string misfits;
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        SettingsMgr::Instance().SetCurLang(code);
        game.Frames(1);
        if (const std::string m = TextMisfits(window->GetGameObject()); !m.empty())
            misfits += name + ":\n" + m;
    }
    EXPECT_EQ(misfits, "");
    SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
    game.Step(0.3);
    game.Screenshot(ShotDir() / "consent_window.png");

    ASSERT_TRUE(game.Tap("Win_ConsentWindow/Root/bg/btnAllow"));
    game.Step(0.5);
    EXPECT_FALSE(ConsentAsked());
    ASSERT_TRUE(StepUntilServicesStarted(game));
    EXPECT_TRUE(KXGames::AdManager::Instance().HasUserConsent());
    EXPECT_TRUE(std::filesystem::exists(game.SaveDir() / "consent.json"));

    game.Restart();
    EXPECT_TRUE(ConsentMgr::Instance().CompletionInvoked())
        << "a returning player's answer is not settled at once";
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    EXPECT_FALSE(ConsentAsked()) << "asked again";
    EXPECT_TRUE(StepUntilServicesStarted(game));
    EXPECT_TRUE(KXGames::AdManager::Instance().HasUserConsent());

    // Developer mode forgets the answer at every start, so the question can be looked at again.
    PublisherSettings::textForTests =
        R"({"developerMode": true, "consent": {"region": "US"}, "ageSignals": {"answerAfterSeconds": 0}})";
    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(game.StepUntil(ConsentAsked, 1.0)) << "developer mode did not ask again";
    EXPECT_FALSE(std::filesystem::exists(game.SaveDir() / "consent.json"));
}

// A question nobody answers holds the services back for the watchdog's 60 s, no longer; the game
// reports meanwhile, and what it reported is kept for the services, not lost.
TEST(PublisherStart, AConsentFormNeverAnsweredLetsTheServicesStartAtSixtySeconds) {
    SettingsText settings(R"({"consent": {"region": "EEA"}, "ageSignals": {"answerAfterSeconds": 0}})");
    TestGame::Options options;
    options.startWallClock = kRuleInForce;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    // Long frames, as on a slow machine: the watchdog counts real frame time.
    const auto until = [&](double seconds) {
        while (Time::RealtimeAsDouble() < seconds)
            game.App().HeadlessFrame(0.25f, {});
    };
    until(59.0);
    EXPECT_TRUE(ConsentAsked());
    EXPECT_FALSE(ServicesStarted()) << "at " << Time::RealtimeAsDouble() << " s";
    EXPECT_GT(SDKBundle::PendingCustomEvents(), 0u) << "the minute events wait in the facade";
    until(60.5);
    EXPECT_TRUE(ServicesStarted()) << "at " << Time::RealtimeAsDouble() << " s";
    EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Warning, "the services start anyway"));
    // Started with the state the service holds: no answer, so no consent to personalised adverts.
    EXPECT_FALSE(KXGames::AdManager::Instance().HasUserConsent());
    EXPECT_TRUE(ConsentAsked()) << "the question stays for the player";
}

// Developer mode puts a line over the main screen with the frame rate and the age check's answer;
// a player's game shows nothing of it.
TEST(PublisherStart, DeveloperModeShowsTheFrameRateAndTheAgeAnswerOverTheMainScreen) {
    const auto overlay = []() -> DeveloperOverlay* {
        Transform* layer = UIRootTwoD::Instance().GetLayer(WindowType::System);
        Transform* t = layer != nullptr ? layer->Find("DeveloperOverlay") : nullptr;
        return t != nullptr ? t->GetGameObject()->GetComponent<DeveloperOverlay>() : nullptr;
    };
    {
        SettingsText settings(R"({"consent": {"region": "US"}, "ageSignals": {"answerAfterSeconds": 0}})");
        TestGame game;
        ASSERT_TRUE(game.WaitForMain());
        game.Step(1.0);
        EXPECT_EQ(overlay(), nullptr) << "shown outside developer mode";
    }
    SettingsText settings(
        R"({"developerMode": true, "consent": {"region": "US"},)"
        R"( "ageSignals": {"answerAfterSeconds": 0, "userStatus": 5, "ageLower": 13, "ageUpper": 15}})");
    TestGame::Options options;
    options.startWallClock = kRuleInForce;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    // Developer mode asks for consent again, so the age check waits for the answer.
    ASSERT_TRUE(game.StepUntil(ConsentAsked, 1.0));
    game.Step(1.0);
    DeveloperOverlay* shown = overlay();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->Line().find(" fps | age signals: not asked"), std::string::npos) << shown->Line();
    ASSERT_TRUE(game.Tap("Win_ConsentWindow/Root/bg/btnAllow"));
    ASSERT_TRUE(StepUntilServicesStarted(game));
    game.Step(1.0);
    EXPECT_NE(shown->Line().find("age signals: Declared, 13-15"), std::string::npos) << shown->Line();
    game.Screenshot(ShotDir() / "developer_overlay.png");
    const Text* text = shown->GetGameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), shown->Line());
    EXPECT_FALSE(text->RaycastTarget()) << "the line would take the taps meant for the top bar";
}
