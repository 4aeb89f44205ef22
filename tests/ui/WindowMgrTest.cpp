// WindowMgr: hooks in order, open-once, groups, closing unopened windows, missing templates, masks, close
// areas, animations.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "ui/MsgTipWindow.h"
#include "ui/TipInfoWindow.h"

using Strings = std::vector<std::string>;

// The window is followed through one open, a repeated open, one close and a repeated close. The
// repeats must leave no trace in the call list, so that list is emptied before each of them.
TEST_F(WindowTest, OpenAndCloseRunTheHooksInOrderAndOpeningTwiceDoesNothing) {
    AddProbe("A");
    AddProbe("B");
    BaseWindow* a = Mgr().OpenWindow("A");
    ASSERT_NE(a, nullptr);
    // The first entry carries the object's name because InitCtrl runs before the manager has named
    // the window; the later hooks find the name set and record it as A.
    EXPECT_EQ(Calls(), Strings({"Win_A.InitCtrl", "A.OnPreOpen", "A.InitMsg", "A.OnOpen"}));
    EXPECT_EQ(a->GetGameObject()->Name(), "Win_A");
    EXPECT_EQ(a->GetTransform()->Parent(), UIRootTwoD::Instance().normalCanvas.Get());
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_NE(a->canvasGroup.Get(), nullptr) << "a window without a transparency group gets one";

    // With B opened after it, A is no longer the last sibling. Without B, the index comparison
    // below could not tell whether reopening A moves it.
    Mgr().OpenWindow("B");
    ClearCalls();
    EXPECT_EQ(Mgr().OpenWindow("A"), a);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Mgr().openList, Strings({"A", "B"}));
    EXPECT_LT(a->GetTransform()->GetSiblingIndex(), Mgr().GetWindow("B")->GetTransform()->GetSiblingIndex())
        << "an open window is not brought to the front";

    Mgr().CloseWindow("A");
    // No frame is stepped here: without a closing animation all three hooks run inside the
    // CloseWindow call.
    EXPECT_EQ(Calls(), Strings({"A.ClearMsg", "A.OnPreClose", "A.OnClose"}));
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(a->hasOpen);
    EXPECT_EQ(Mgr().openList, Strings({"B"}));
    ClearCalls();
    Mgr().CloseWindow("A");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WindowTest, ClosingAWindowNeverOpenedCreatesItClosed) {
    AddProbe("C");
    Mgr().CloseWindow("C");
    // The test reads allList rather than asking GetWindow, which tries to load a window it does
    // not know and could so create the very entry being checked.
    ASSERT_EQ(Mgr().allList.count("C"), 1u);
    BaseWindow* c = Mgr().allList["C"];
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
    // InitCtrl comes from building the object. Neither the opening nor the closing hooks may run
    // for a window that was never shown.
    EXPECT_EQ(Calls(), Strings({"Win_C.InitCtrl"}));
    EXPECT_TRUE(Mgr().openList.empty());
}

TEST_F(WindowTest, MissingTemplateOrBehaviourIsReportedOnceAndNeverRetried) {
    LogCapture logs;
    EXPECT_EQ(Mgr().OpenWindow("NoSuchWindow"), nullptr);
    // The first attempt logs three errors: the failed load, the missing resource and the failed
    // opening.
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed UIPrb_Local from ui/Win_NoSuchWindow"));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "无法获得窗口NoSuchWindow资源！"));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "open window fail window is null NoSuchWindow"));
    logs.Clear();
    EXPECT_EQ(Mgr().OpenWindow("NoSuchWindow"), nullptr);
    // One entry in total means that the second call did not go back to the template. The assertion
    // also guards the index on the next line.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].text, "open window fail window is null NoSuchWindow");
    Mgr().CloseWindow("NoSuchWindow");
    EXPECT_TRUE(logs.Has(LogLevel::Error, "open window fail window is null NoSuchWindow"));

    // This template loads, but it holds a WindowInfo and no window behaviour, so the lookup fails
    // one stage later than a missing template does.
    TemplateLibrary::Instance().AddSource(
        "ui/Win_Bare", R"({ "name": "Win_Bare", "components": [ { "type": "WindowInfo" } ] })");
    logs.Clear();
    EXPECT_EQ(Mgr().GetWindow("Bare"), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "预制上没有挂对应的脚本:Bare"));
    // The failed name keeps its entry in allList even though GetWindow returned null; count tells
    // a remembered failure from a name never asked for.
    EXPECT_EQ(Mgr().allList.count("Bare"), 1u);
}

TEST_F(WindowTest, OpeningAGroupedWindowClosesItsGroupOnly) {
    AddProbe("G2a", R"("group": 2)");
    AddProbe("G2b", R"("group": 2)");
    AddProbe("G3", R"("group": 3)");
    AddProbe("Free");
    Mgr().OpenWindow("G2a");
    Mgr().OpenWindow("G3");
    Mgr().OpenWindow("Free");
    Mgr().OpenWindow("G2b");
    // G2b shares group 2 with G2a, so G2a drops out and G2b joins at the end: G2a, G3, Free
    // becomes G3, Free, G2b. The ungrouped window is left alone.
    EXPECT_EQ(Mgr().openList, Strings({"G3", "Free", "G2b"}));
    EXPECT_FALSE(Mgr().GetWindow("G2a")->hasOpen);

    // Group 0 is every window without a group.
    Mgr().CloseGroupWindow(0);
    EXPECT_EQ(Mgr().openList, Strings({"G3", "G2b"}));
}

TEST_F(WindowTest, EachMaskedWindowGetsItsOwnMaskAndFreeMasksAreReused) {
    AddProbe("M1", R"("mask": true)");
    AddProbe("M2", R"("mask": true)");
    BaseWindow* m1 = Mgr().OpenWindow("M1");
    BaseWindow* m2 = Mgr().OpenWindow("M2");
    // Both windows are open at once, so one mask cannot serve the two of them.
    ASSERT_EQ(Mgr().maskItemViewList.size(), 2u);
    for (BaseWindow* w : {m1, m2}) {
        ASSERT_NE(w->mask, nullptr);
        GameObject* mask = w->mask->ItemGO.Get();
        EXPECT_EQ(mask->Name(), "Mask");
        EXPECT_TRUE(mask->ActiveSelf());
        EXPECT_EQ(w->mask->State, UIMaskState::Use);
        // Siblings draw in index order, so a mask one index below its window covers what lies
        // behind that window but not the window itself.
        EXPECT_EQ(mask->GetTransform()->GetSiblingIndex() + 1, w->GetTransform()->GetSiblingIndex())
            << "right behind its window";
    }
    EXPECT_NE(m1->mask, m2->mask);
    // Kept as a plain pointer, to recognise the object when it is handed out again.
    GameObject* first = Mgr().maskItemViewList[0]->ItemGO.Get();

    Mgr().CloseWindow("M1");
    Mgr().CloseWindow("M2");
    // Closing keeps both masks in the list, switched off and marked None, which makes them
    // available to the next window.
    for (const auto& item : Mgr().maskItemViewList) {
        EXPECT_EQ(item->State, UIMaskState::None);
        EXPECT_FALSE(item->ItemGO->ActiveSelf());
    }
    Mgr().OpenWindow("M2");
    // With both masks free, the search yields the first entry of the list, and the size below
    // shows that no third mask was made.
    EXPECT_EQ(m2->mask->ItemGO.Get(), first);
    EXPECT_EQ(Mgr().maskItemViewList.size(), 2u);
}

TEST_F(WindowTest, TappingTheCloseAreaAsksTheWindowsOwnCloseWindow) {
    AddProbe("Stubborn", R"("closeOnEmpty": true)", R"("refuseClose": true)");
    AddProbe("Meek", R"("closeOnEmpty": true, "windowType": "Modal")");
    BaseWindow* stubborn = Mgr().OpenWindow("Stubborn");
    ASSERT_TRUE(stubborn->emptyClose);
    EXPECT_EQ(stubborn->emptyClose->Name(), "EmptyClose");
    // At index 0 the close area lies behind the content, so Root gets a tap on itself first and
    // the area gets what falls beside it.
    EXPECT_EQ(stubborn->emptyClose->GetTransform()->GetSiblingIndex(), 0);
    ClearCalls();
    // A tap beside the window's content, through the input layer and the frame loop.
    auto tap = [this](Vector2 p) {
        // Press and release go into separate frames, each stepped, so that the event system sees
        // the button go down before it comes up.
        Input::NewFrame();
        Input::PressPointer(p);
        Step();
        Input::NewFrame();
        Input::ReleasePointer(p);
        Step();
    };
    // Root is 400 by 300 around (375, 667). At a scale of one it spans x 175 to 575 and y 517 to
    // 817, which leaves (20, 20) well outside.
    tap({20, 20});
    // The refusal is recorded in the probe's CloseWindow, so this entry proves that the tap went
    // through the window and not straight to the manager, which would have closed it.
    EXPECT_EQ(Calls(), Strings({"Stubborn.refused"}));
    Vector2 centre;
    ASSERT_TRUE(UIGeometry::ScreenCenter(static_cast<RectTransform*>(stubborn->GetTransform()->Find("Root")),
                                         centre));
    EXPECT_EQ(centre, Vector2(375, 667));
    EXPECT_TRUE(stubborn->hasOpen);
    // A tap on the content does not close.
    ClearCalls();
    tap(centre);
    EXPECT_TRUE(Calls().empty());

    BaseWindow* meek = Mgr().OpenWindow("Meek");
    tap({20, 20});
    EXPECT_FALSE(meek->hasOpen);
    EXPECT_TRUE(stubborn->hasOpen) << "the modal layer is in front, so its close area took the tap";
}

TEST_F(WindowTest, AnimationsRunOnRealTimeAndOnOpenWaitsForThem) {
    // What must hold right after OpenWindow, before a frame has passed.
    struct Case {
        const char* anim;
        Vector3 startScale;
        float startAlpha;
        Vector3 startPos;
    };
    // Every case is given the same defaultPos of (0, -900, 0), yet just the Position row starts
    // there; the others must ignore it.
    const Case cases[] = {
        {"Position", {1, 1, 1}, 1.0f, {0, -900, 0}},
        {"Scale", {0, 0, 0}, 1.0f, {0, 0, 0}},
        {"Alpha", {1, 1, 1}, 0.0f, {0, 0, 0}},
        {"ScaleAndAlpha", {0, 0, 0}, 0.0f, {0, 0, 0}},
    };
    // Scaled time stands still for the whole loop, so an animation driven by it would never
    // finish.
    Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        // Each case needs a name of its own, since the manager keeps a window once built and would
        // hand back the one with the earlier settings.
        const std::string name = std::string("Anim") + c.anim;
        AddProbe(name, std::string(R"("openAnimType": ")") + c.anim + R"(", "closeAnimType": ")" + c.anim +
                           R"(", "animTime": 0.3, "defaultPos": [0, -900, 0])");
        BaseWindow* w = Mgr().OpenWindow(name);
        Transform* t = w->GetTransform();
        EXPECT_EQ(t->LocalScale(), c.startScale);
        EXPECT_EQ(t->LocalPosition(), c.startPos);
        EXPECT_FLOAT_EQ(w->canvasGroup->Alpha(), c.startAlpha);
        EXPECT_EQ(Calls().back(), name + ".InitMsg");
        Step(10, 0.02f);
        EXPECT_EQ(Calls().back(), name + ".InitMsg") << "0.2 s of 0.3";
        // Twenty frames make 0.4 s, past the 0.3 s of the animation, so OnOpen must have run by
        // now.
        Step(10, 0.02f);
        EXPECT_EQ(Calls().back(), name + ".OnOpen");
        EXPECT_EQ(t->LocalScale(), Vector3::One());
        EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
        EXPECT_FLOAT_EQ(w->canvasGroup->Alpha(), 1.0f);

        Mgr().CloseWindow(name);
        EXPECT_TRUE(w->GetGameObject()->ActiveSelf()) << "still showing while it leaves";
        Step(20, 0.02f);
        EXPECT_EQ(Calls().back(), name + ".OnClose");
        EXPECT_FALSE(w->GetGameObject()->ActiveSelf());
    }
    // The scale is global and would otherwise carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(WindowTest, ReopeningDuringTheCloseAnimationCancelsTheClose) {
    AddProbe("Fade", R"("openAnimType": "None", "closeAnimType": "ScaleAndAlpha", "animTime": 0.4)");
    BaseWindow* w = Mgr().OpenWindow("Fade");
    Mgr().CloseWindow("Fade");
    // 0.2 s of 0.4: the window is caught half way, with scale and alpha both away from their
    // resting values.
    Step(10, 0.02f);
    Mgr().OpenWindow("Fade");
    // Another 0.8 s is twice the closing time, so a close that was still running would have
    // reached OnClose by now.
    Step(40, 0.02f);
    for (const std::string& call : Calls())
        EXPECT_NE(call, "Fade.OnClose");
    EXPECT_TRUE(w->hasOpen);
    EXPECT_TRUE(w->GetGameObject()->ActiveSelf());
    EXPECT_EQ(w->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(w->canvasGroup->Alpha(), 1.0f) << "the fade beside the scale stopped too";
}

TEST_F(WindowTest, CustomAnimationsAreNotSupportedAndOpenAtOnce) {
    AddProbe("Odd", R"("openAnimType": "Custom", "closeAnimType": "Custom")");
    LogCapture logs;
    Mgr().OpenWindow("Odd");
    // No frame has been stepped, so OnOpen ran within the OpenWindow call; the same goes for
    // OnClose below.
    EXPECT_EQ(Calls().back(), "Odd.OnOpen");
    EXPECT_TRUE(logs.Has(LogLevel::Error, "未实现"));
    Mgr().CloseWindow("Odd");
    EXPECT_EQ(Calls().back(), "Odd.OnClose");
    // One error for the opening and one for the closing.
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
}

TEST_F(WindowTest, ANoticeShownAgainStartsItsTimerOver) {
    MsgTipWindow::ShowTip("Not much diamonds");
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->txtTitle->GetText(), "Not much diamonds");
    Step(60, 0.02f); // 1.2 s of its 1.5
    MsgTipWindow::ShowTip("Saved!");
    EXPECT_FLOAT_EQ(tip->curTime, 0.0f);
    EXPECT_EQ(tip->txtTitle->GetText(), "Saved!");
    // Had the timer run on, it would stand at 2.4 s here and the notice would be gone.
    Step(60, 0.02f);
    EXPECT_TRUE(tip->hasOpen) << "1.2 s into the second showing";
    Step(20, 0.02f); // 1.6 s: the notice starts leaving, closed half a second later
    EXPECT_TRUE(tip->coDelay.Valid());
    // 0.6 s covers the half second between the start of leaving and the close.
    Step(30, 0.02f);
    EXPECT_FALSE(tip->hasOpen);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());

    // Its close button hurries it away.
    MsgTipWindow::ShowTip("Again");
    Step(15, 0.02f); // past its opening
    tip->btnClose->Click();
    // About 0.34 s into this showing, the 1.5 s timer is far from done, so a running coDelay can
    // come from the button alone.
    Step(2, 0.02f);
    EXPECT_TRUE(tip->coDelay.Valid());
    Step(30, 0.02f);
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(WindowTest, TheBackKeyClosesTheNewestPopUpOnly) {
    AddProbe("Main");
    AddProbe("Shop", R"("mask": true)");
    AddProbe("Stubborn", R"("windowType": "Modal")", R"("refuseClose": true)");
    Mgr().OpenWindow("Main");
    EXPECT_FALSE(Mgr().CloseTopWindow()) << "the main screen stays";
    Mgr().OpenWindow("Shop");
    Mgr().OpenWindow("Stubborn");
    ClearCalls();
    // The result is true although the window refuses: it tells that a pop-up was there to ask, not
    // that it closed.
    EXPECT_TRUE(Mgr().CloseTopWindow());
    EXPECT_EQ(Calls(), Strings({"Stubborn.refused"})) << "asked through its own CloseWindow";
    Mgr().CloseWindow("Stubborn"); // the manager itself is not refused
    EXPECT_TRUE(Mgr().CloseTopWindow());
    EXPECT_EQ(Mgr().openList, Strings({"Main"}));
}

namespace {
// A tip window as the guide's tips use it: OK and close buttons, and the tip handed back on close.
class ProbeTipWindow : public TipInfoWindow<ProbeTipWindow> {
public:
    // Plain counters, so that a button wired twice shows up as two counts for one click.
    int refreshes = 0;
    int oks = 0;
    int closes = 0;
    void Refresh() override { ++refreshes; }
    void OnOKClick() override { ++oks; }
    void OnCloseClick() override {
        ++closes;
        CloseWindow();
    }
};
} // namespace

TEST_F(WindowTest, TipWindowsWireTheirButtonsWhileOpenAndHandBackTheirTip) {
    // The template names this type, so it has to be registered before the window is first built.
    ComponentRegistry::Register<ProbeTipWindow>("ProbeTipWindow");
    TemplateLibrary::Instance().AddSource("ui/Win_ProbeTipWindow", R"({ "name": "Win_ProbeTipWindow",
        "transform": { "type": "RectTransform" },
        "components": [ { "type": "WindowInfo", "windowType": "Modal" }, { "type": "ProbeTipWindow" } ],
        "children": [ { "name": "Root", "transform": { "type": "RectTransform" }, "children": [
          { "name": "BG", "transform": { "type": "RectTransform" }, "children": [
            { "name": "btnClose", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
            { "name": "btnOK", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" }, { "type": "Button" } ],
              "children": [ { "name": "Text", "transform": { "type": "RectTransform" }, "components": [ { "type": "Text" } ] } ] },
            { "name": "title", "transform": { "type": "RectTransform" }, "components": [ { "type": "Text" } ] },
            { "name": "icon", "transform": { "type": "RectTransform" }, "components": [ { "type": "Image" } ] } ] } ] } ] })");
    std::vector<TipInfo*> recycled;
    // The hook is static and captures a local by reference, so it must be taken out again before
    // the test returns.
    TipInfoWindowHooks::recycleTip = [&](TipInfo* tip) { recycled.push_back(tip); };

    ProbeTipWindow* w = Mgr().OpenWindow<ProbeTipWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btnClose && w->btnOK && w->txtTitle && w->txtBtn && w->imgIcon);
    EXPECT_EQ(w->refreshes, 1);
    // It points at a vector, so it may be compared but must never be read through.
    auto* tip = reinterpret_cast<TipInfo*>(&recycled); // any address stands for the tip shown
    w->tipInfo = tip;
    w->btnOK->Click();
    EXPECT_EQ(w->oks, 1);
    w->btnClose->Click();
    EXPECT_EQ(w->closes, 1);
    EXPECT_FALSE(w->hasOpen);
    // Exactly one entry: the tip goes back once, and the window then forgets it.
    EXPECT_EQ(recycled, std::vector<TipInfo*>({tip}));
    EXPECT_EQ(w->tipInfo, nullptr);
    // Closed, the window listens to nothing; opened again, once each.
    EXPECT_EQ(w->btnOK->ListenerCount(), 0u);
    EXPECT_EQ(w->btnClose->ListenerCount(), 0u);
    Mgr().OpenWindow<ProbeTipWindow>();
    // One listener and not two: closing removed the first set, so reopening the same object does
    // not stack them.
    EXPECT_EQ(w->btnOK->ListenerCount(), 1u);
    w->btnOK->Click();
    EXPECT_EQ(w->oks, 2);
    EXPECT_EQ(ProbeTipWindow::Instance(), w);

    // The hook, the instance and the registration all outlive the test body, so each is undone
    // here.
    TipInfoWindowHooks::recycleTip = nullptr;
    ProbeTipWindow::ResetInstance();
    ComponentRegistry::Unregister("ProbeTipWindow");
}
