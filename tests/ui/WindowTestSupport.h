// Shared set-up of the window tests: a clean engine, the interface types, windows served from test templates.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/UIComponents.h"
#include "presentation/LangProxy.h"
#include "support/EngineFixture.h"
#include "support/GameReset.h"
#include "ui/BaseWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/UIWindows.h"
#include "ui/WindowMgr.h"

namespace window_test {

// Every hook call of every probe window, as "<window>.<hook>".
inline std::vector<std::string> g_calls;

// A window that records its hooks; `refuseClose` makes its CloseWindow say no.
class ProbeWindow : public BaseWindow {
public:
    // Set from the template through ReadFields, so a test chooses it in the third argument of
    // AddProbe.
    bool refuseClose = false;

    void InitCtrl() override { Record("InitCtrl"); }
    void OnPreOpen() override { Record("OnPreOpen"); }
    void InitMsg() override { Record("InitMsg"); }
    void OnOpen() override { Record("OnOpen"); }
    void ClearMsg() override { Record("ClearMsg"); }
    void OnPreClose() override { Record("OnPreClose"); }
    void OnClose() override {
        // Recorded before the base class does its own work; of the hooks here, this one alone
        // passes the call on.
        Record("OnClose");
        BaseWindow::OnClose();
    }
    // Refusing means not calling the base, so the window stays open. WindowMgr::CloseWindow does
    // not ask here and closes the window regardless.
    void CloseWindow() override {
        if (refuseClose)
            Record("refused");
        else
            BaseWindow::CloseWindow();
    }
    void ReadFields(FieldReader& reader) override { reader.Read("refuseClose", refuseClose); }

private:
    void Record(const char* hook) {
        // Awake runs before the manager names the window: fall back to the object's name.
        std::string who = WindowName().empty() ? GetGameObject()->Name() : WindowName();
        g_calls.push_back(who + "." + hook);
    }
};

} // namespace window_test

class WindowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size is global, so the old one is kept for TearDown to put back.
        m_width = Screen::Width();
        m_height = Screen::Height();
        // Tests rely on this size for their tap positions; its centre is (375, 667).
        Screen::SetSize(750, 1334);
        Input::Reset();
        // Templates name their components by type, so all types are registered before a test opens
        // its first window.
        RegisterUIComponents();
        RegisterWindowComponents();
        LangProxy::RegisterComponent();
        ComponentRegistry::Register<window_test::ProbeWindow>("ProbeWindow");
        window_test::g_calls.clear();
    }
    void TearDown() override {
        // The game is reset first, while the probe type is still registered.
        test_support::ResetGame();
        ComponentRegistry::Unregister("ProbeWindow");
        Input::Reset();
        Screen::SetSize(m_width, m_height);
        // Cleared last, so that hooks recorded during the reset are dropped too.
        window_test::g_calls.clear();
    }

    // Serves "ui/Win_<name>" as a probe window with the given WindowInfo fields.
    static void AddProbe(const std::string& name, const std::string& info = "",
                         const std::string& probe = "") {
        // Both arguments are bare JSON members, without braces or a leading comma: "mask": true
        // gives { "type": "WindowInfo", "mask": true }. An empty one adds nothing, not even the
        // comma.
        std::string text = R"({ "name": "Win_)" + name + R"(", "layer": "UI",
            "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "WindowInfo")" +
                           (info.empty() ? "" : ", " + info) + R"( },
                            { "type": "ProbeWindow")" +
                           (probe.empty() ? "" : ", " + probe) + R"( } ],
            "children": [ { "name": "Root", "transform": { "type": "RectTransform", "sizeDelta": [400, 300] },
                            "components": [ { "type": "Image" } ] } ] })";
        // This just supplies the text; the window is built when the manager first needs it.
        TemplateLibrary::Instance().AddSource("ui/Win_" + name, text);
    }
    static WindowMgr& Mgr() { return WindowMgr::Instance(); }
    // Returns a copy, so a list already taken does not change when further hooks run.
    static std::vector<std::string> Calls() { return window_test::g_calls; }
    static void ClearCalls() { window_test::g_calls.clear(); }

private:
    int m_width = 0;
    int m_height = 0;
};
