// The start-up behaviour.
#include "frame/Launch.h"

#include <clocale>
#include <locale>

#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "frame/SoundMgr.h"
#include "platform/log/Log.h"

namespace {
void RunAll(const std::vector<LaunchStep>& list) {
    // By index: a step may add a later one (a manager that registers another).
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].run) list[i].run();
    }
}
} // namespace

void Launch::OnAwake() {
    Log::Info(" Launch Awake Begin......");
    Log::Info(" KXFrameWork Version:0.2.3");
    // Every number is written and read with a full stop, whatever the machine's own settings say.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (LaunchPlatform::neverSleep) LaunchPlatform::neverSleep();
    if (LaunchPlatform::setVSyncCount) LaunchPlatform::setVSyncCount(1);

    GameObject* go = GetGameObject();
    if (go->GetComponent<CoDelegator>() == nullptr) go->AddComponent<CoDelegator>();
    if (go->GetComponent<SoundMgr>() == nullptr) go->AddComponent<SoundMgr>();
    DontDestroyOnLoad(go);
    ConnectHooks();
}

void Launch::Start() {
    RunAll(steps.firstFrame);
    InitClient();
}

void Launch::InitClient() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (LaunchPlatform::loadingOpened) LaunchPlatform::loadingOpened();
    RunAll(steps.tables);
    InitLogic();
}

void Launch::InitLogic() {
    RunAll(steps.init);
    isInit = true;
}

void Launch::Update() {
    RunAll(steps.update);
}

void Launch::LateUpdate() {
    RunAll(steps.lateUpdate);
}

void Launch::OnApplicationFocus(bool hasFocus) {
    for (const LaunchFocusStep& step : steps.focus) {
        if (step.run) step.run(hasFocus);
    }
}

void Launch::OnApplicationQuit() {
    RunAll(steps.quit);
}
