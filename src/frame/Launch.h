// The start-up behaviour: brings every manager up in a fixed order, then drives them every frame.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "frame/HookSlot.h"
#include "frame/SingletonBehaviour.h"

// One named step of start-up or of the frame; the names only serve logs and tests.
struct LaunchStep {
    std::string_view name;
    std::function<void()> run;
};
struct LaunchFocusStep {
    std::string_view name;
    std::function<void(bool hasFocus)> run;
};

// Every call Launch makes into the managers, in order. app/LaunchSteps.cpp fills them for the game: a
// manager joins start-up or the frame with one line there.
struct LaunchSteps {
    std::vector<LaunchStep> firstFrame; // before InitClient: the store catalogue
    std::vector<LaunchStep> tables;     // InitClient, with the loading screen up: every table
    std::vector<LaunchStep> init;       // InitLogic, in the managers' fixed order
    std::vector<LaunchStep> update;     // every frame, whether or not start-up has finished
    std::vector<LaunchStep> lateUpdate; // every frame, after every behaviour's Update
    std::vector<LaunchFocusStep> focus; // focus gained (true) or lost (false)
    std::vector<LaunchStep> quit;       // the application quits

    static LaunchSteps Game();
};

// What the window owner does for the start-up behaviour; an unset hook does nothing (tests, headless).
struct LaunchPlatform {
    static inline HookSlot<void()> neverSleep{"LaunchPlatform.neverSleep"};
    static inline HookSlot<void(int count)> setVSyncCount{"LaunchPlatform.setVSyncCount"};
    // The loading screen has just opened, before a table is read or a manager starts: a window the
    // player watches can put it up at once instead of staying empty until the first frame is done.
    static inline HookSlot<void()> loadingOpened{"LaunchPlatform.loadingOpened"};
};

class Launch : public SingletonBehaviour<Launch> {
public:
    // False until the logic initialisation has finished; the loading screen waits for it.
    bool isInit = false;
    LaunchSteps steps = LaunchSteps::Game();

    // Opens the loading state, loads every table, then InitLogic.
    void InitClient();
    // Every manager's initialisation in its fixed order, then isInit.
    void InitLogic();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

protected:
    void OnAwake() override;

private:
    // Fills the slots through which lower floors reach the pieces above them (app/LaunchSteps.cpp).
    static void ConnectHooks();
};
