// LoadingWindow: the hand-over from Loading to Main.
#include "ui/LoadingWindow.h"

#include <algorithm>

#include "economy/OfflineMgr.h"
#include "economy/WorldMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/Send.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace {
// Keeps the loading screen up until two things hold: waitTime has passed and the launch has
// finished. Update checks both each frame, moves the bar and switches to the Main state once.
// LaunchFinished asks HasInstance first, so Instance is not called before a Launch exists.
bool LaunchFinished() {
    return Launch::HasInstance() && Launch::Instance().isInit;
}
} // namespace

void LoadingWindow::InitCtrl() {
    // The bar is decoration: a layout without one loads all the same.
    if (Transform* fill = GetTransform()->Find("Root/Progress/Fill"))
        m_bar = fill->GetGameObject()->GetComponent<Image>();
}

void LoadingWindow::OnPreOpen() {
    curTime = 0.0f;
    isComplete = false;
    if (m_bar != nullptr) m_bar->SetFillAmount(0.0f);
}

void LoadingWindow::OnOpen() {
    // Remembers whether the launch was still running at opening, since by the time Update finishes
    // it is always done.
    isStart = !LaunchFinished();
}

void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress,
                        BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::OnLoadingProgress(std::span<const MsgArg> objs) {
    if (!objs.empty()) (void)objs[0].AsFloat();
}

void LoadingWindow::Update() {
    if (!hasOpen) return;
    curTime += Time::DeltaTime();
    const bool ready = LaunchFinished();
    if (m_bar != nullptr)
        m_bar->SetFillAmount(std::min(waitTime > 0.0f ? curTime / waitTime : 1.0f, ready ? 1.0f : 0.9f));
    if (curTime < waitTime || isComplete || !ready) return;
    // Set before the switch so that later frames of this window can't switch again.
    isComplete = true;
    WorldMgr::Instance().isOnChange = false;
    GameStateMgr::Instance().SwitchState(GameState::Main);
    if (isStart) OfflineMgr::Instance().OnPause(false);
}

void LoadingWindow::ReadFields(FieldReader& reader) {
    BaseWindow::ReadFields(reader);
    reader.Read("waitTime", waitTime);
}
