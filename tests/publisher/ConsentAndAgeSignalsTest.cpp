// The consent-form service's rule and kept answer, the age-signals service's thread, and the rule that
// turns an age signal into restricted adverts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/AgeSignalsService.h"
#include "platform/services/ConsentFormService.h"
#include "platform/services/IConsentFormDisplay.h"
#include "publisher/AgeSignalsMgr.h"
#include "support/TempDir.h"

using namespace KXGames::Bundles::Internal;

namespace {

// A form the test answers by hand.
class HandDisplay final : public IConsentFormDisplay {
public:
    // Reports the form as shown but leaves it unanswered, so the test can look at the state in
    // between and then call Answer itself. The pointer is only borrowed.
    bool ShowConsentForm(ConsentFormService& service) override {
        shown = &service;
        return true;
    }
    ConsentFormService* shown = nullptr;
};

// Reads the status straight after the request, so it relies on the update being complete when the
// call returns.
ConsentStatus Updated(ConsentFormService& service, bool debugInConsentArea = false) {
    service.RequestConsentInfoUpdate(false, debugInConsentArea, nullptr);
    return service.GetConsentStatus();
}

} // namespace

TEST(ConsentFormService, TheRegionDecidesWhetherTheFormIsDue) {
    struct Case {
        const char* region;
        bool debugInConsentArea;
        ConsentStatus expected;
    };
    // The first three cases differ only in whether the region is in the list passed to Open; the
    // last shows the debug flag making the form due for US, which is not in it.
    for (const Case c :
         {Case{"EEA", false, ConsentStatus::Required}, Case{"GB", false, ConsentStatus::Required},
          Case{"US", false, ConsentStatus::NotRequired}, Case{"US", true, ConsentStatus::Required}}) {
        SCOPED_TRACE(std::string(c.region) + (c.debugInConsentArea ? " (debug)" : ""));
        ConsentFormService service;
        service.Open({}, ConsentFormSettings{c.region, {"EEA", "GB", "CH"}});
        // Opening alone decides nothing, even for a listed region; the status changes with the
        // update.
        EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_EQ(Updated(service, c.debugInConsentArea), c.expected);
    }
}

// The answer outlives the session; a damaged file asks again rather than taking the player to have
// agreed; developer mode's reset forgets the answer.
TEST(ConsentFormService, TheAnswerIsKeptBesideTheSave) {
    TempDir dir("reelstack-consent");
    const ConsentFormSettings eea{"EEA", {"EEA"}};
    // Declared before the service that keeps a pointer to it, so it is destroyed after that
    // service.
    HandDisplay display;
    {
        ConsentFormService service;
        service.Open(dir.Path(), eea);
        service.SetDisplay(&display);
        ASSERT_EQ(Updated(service), ConsentStatus::Required);
        // The outer optional tells whether the callback ran, the inner one whether it brought an
        // error. Empty means not called, a value holding nullopt means dismissed normally, and a
        // value holding text means it failed.
        std::optional<std::optional<std::string>> dismissed;
        service.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { dismissed = e; });
        ASSERT_EQ(display.shown, &service);
        EXPECT_FALSE(dismissed.has_value()) << "dismissed before the player answered";
        // A refusal is an answer too: the callback runs before this call returns, and the next
        // session finds Obtained with AcceptedPersonalised false.
        service.Answer(false);
        ASSERT_TRUE(dismissed.has_value());
        EXPECT_FALSE(dismissed->has_value()) << **dismissed;
    }
    {
        ConsentFormService service;
        service.Open(dir.Path(), eea);
        // Checked before any update, so the status can only come from what the first service left
        // in the folder.
        EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_FALSE(service.AcceptedPersonalised());
        EXPECT_EQ(Updated(service), ConsentStatus::Obtained);
        service.Reset();
        EXPECT_EQ(Updated(service), ConsentStatus::Required);
    }
    // JSON cut off in the middle of a value. The temporary stream closes at the end of this
    // statement, so the text is on disk before the next service opens it.
    std::ofstream(dir.Path() / ConsentFormService::kFileName) << R"({"answered": tr)";
    ConsentFormService damaged;
    damaged.Open(dir.Path(), eea);
    EXPECT_EQ(Updated(damaged), ConsentStatus::Required);

    // No display to show the form: the step hears an error at once instead of waiting for ever.
    std::optional<std::optional<std::string>> dismissed;
    damaged.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { dismissed = e; });
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_TRUE(dismissed->has_value());
}

TEST(AgeSignalsService, AnswersFromAThreadOfItsOwnOrNever) {
    // Atomic because the service's thread writes it while the test polls. The thread id is stored
    // before the flag, so a reader that sees true also sees the id.
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    {
        AgeSignalsSettings s;
        s.answerAfterSeconds = 0.0;
        AgeSignalsService service(s);
        service.RequestAgeSignals(
            [&](AgeSignalsResult r) {
                answeredOn = std::this_thread::get_id();
                // An empty status compares unequal to 0, so the flag also checks that these
                // settings answer with status 0.
                answered = r.userStatus == 0;
            },
            nullptr);
        // Waits at most about one second (500 times 2 ms) and leaves as soon as the answer is in.
        for (int i = 0; i < 500 && !answered; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());

    // A service that never answers still lets the game quit at once.
    const auto start = std::chrono::steady_clock::now();
    {
        AgeSignalsSettings s;
        s.answerAfterSeconds = -1.0;
        AgeSignalsService service(s);
        // Would turn the flag back to false if it ever ran, which the last check rules out. The
        // service is destroyed at the closing brace, so the measured time includes its shutdown.
        service.RequestAgeSignals([&](AgeSignalsResult) { answered = false; }, nullptr);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(answered);
}

TEST(AgeSignalsMgr, SupervisedAndDeclaredUnderThirteenRestrictAds) {
    struct Case {
        std::optional<int> status;
        std::optional<int> lower;
        std::optional<int> upper;
        bool restricted;
    };
    // Statuses 1, 2 and 3 restrict whatever the ages say. Status 5 depends on the upper age: 10-12
    // restricts, while 13-15 does not, nor does 10 with no upper bound. Any other status, or none,
    // leaves adverts unrestricted even with ages 10-12.
    const Case cases[] = {
        {0, 18, std::nullopt, false}, // verified adult
        {1, std::nullopt, std::nullopt, true},  {2, 13, 15, true},  {3, 13, 15, true},
        {4, std::nullopt, std::nullopt, false}, {5, 10, 12, true},  {5, 13, 15, false},
        {5, 10, std::nullopt, false},           {9, 10, 12, false}, // a status the store does not define
        {std::nullopt, 10, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.status.value_or(-1) << " " << c.lower.value_or(-1) << "-" << c.upper.value_or(-1));
        AgeSignalsResult r;
        r.userStatus = c.status;
        r.ageLower = c.lower;
        r.ageUpper = c.upper;
        AgeSignalsMgr::Instance().CurrentResult = r;
        EXPECT_EQ(AgeSignalsMgr::Instance().ShouldRestrictAds(), c.restricted);
    }
    // With no result at all adverts stay unrestricted. The manager is shared by the whole process,
    // so the instance is then reset to keep this state out of other tests.
    AgeSignalsMgr::Instance().CurrentResult.reset();
    EXPECT_FALSE(AgeSignalsMgr::Instance().ShouldRestrictAds());
    AgeSignalsMgr::ResetInstance();
}
