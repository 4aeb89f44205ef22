// The boost timers of the main screen.
#include "ui/TimePanelProxy.h"

#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Keeps a list of boost timers in step with the world. SetData subscribes to three broadcasts and
// reads two current flags, the handlers pass later changes through ShowType to the matching view,
// and Update rewrites the time texts at intervals of refreshTime. The views are built once, in the
// panel's constructor, from children found by name. A child that is missing has no view, so
// callers of Find must accept nullptr. SetData and ClearData start and stop the listening, and the
// destructor stops it too.
TimeProgressView::TimeProgressView(GameObject* item, FlyRewardType type) : ItemGO(item), FLyType(type) {
    imgIcon = Util::GetChildControl<Image>(item, "Icon");
    txtTime = Util::GetChildControl<Text>(item, "Text");
}

// The text is rewritten before the object is activated, so a row does not appear with the time of
// its last showing.
void TimeProgressView::Show(bool show) {
    IsShow = show;
    Refresh();
    if (ItemGO != nullptr) ItemGO->SetActive(show);
}

// The time left is read from WorldMgr on each call and nothing is counted down here, so a late or
// skipped call leaves the text stale but causes no drift.
void TimeProgressView::Refresh() {
    if (txtTime == nullptr) return;
    const float seconds = static_cast<float>(WorldMgr::Instance().GetTime(FLyType));
    txtTime->SetText(ToolMgr::Instance().GetTimeDesc(seconds, true));
}

TimePanelProxy::TimePanelProxy(GameObject* item) : ItemGO(item) {
    if (item == nullptr) return;
    Trans = item->GetTransform();
    rectTr = dynamic_cast<RectTransform*>(Trans);
    gridLayout = item->GetComponent<VerticalLayoutGroup>();
    static constexpr std::pair<const char*, FlyRewardType> kTimers[] = {
        {"AutoCollect", FlyRewardType::AutoCollect},
        {"DoubleIncome", FlyRewardType::DoubleIncome},
        {"IncomeReward", FlyRewardType::IncomeReward},
        {"RichMan", FlyRewardType::RichMan},
        {"MovieRevenue", FlyRewardType::MovieRevenue}};
    // Find returns pointers into viewList, so adding views later could invalidate them; this loop
    // is where the list is filled.
    for (const auto& [name, type] : kTimers) {
        if (GameObject* child = Util::GetChildControl<GameObject>(item, name))
            viewList.emplace_back(child, type);
    }
}

TimePanelProxy::~TimePanelProxy() {
    Subscribe(false);
}

TimeProgressView* TimePanelProxy::Find(FlyRewardType type) {
    for (TimeProgressView& view : viewList) {
        if (view.FLyType == type) return &view;
    }
    return nullptr;
}

void TimePanelProxy::CountActive() {
    activeCount = 0;
    for (const TimeProgressView& view : viewList)
        activeCount += view.IsShow ? 1 : 0;
}

void TimePanelProxy::Subscribe(bool on) {
    // Without this guard a second SetData with no ClearData between would register the handlers
    // twice.
    if (on == m_subscribed) return;
    m_subscribed = on;
    if (on) {
        Send::RegisterMsg(SendType::DoubleIncomeOpen,
                          BroadcastCallBack::Bind<&TimePanelProxy::OnDoubleIncomeOpen>(this));
        Send::RegisterMsg(SendType::AutoCollectOpen,
                          BroadcastCallBack::Bind<&TimePanelProxy::OnAutoCollectOpen>(this));
        Send::RegisterMsg(SendType::ADTimeOpen, BroadcastCallBack::Bind<&TimePanelProxy::OnADTimeOpen>(this));
    } else {
        Send::UnregisterMsg(SendType::DoubleIncomeOpen,
                            BroadcastCallBack::Bind<&TimePanelProxy::OnDoubleIncomeOpen>(this));
        Send::UnregisterMsg(SendType::AutoCollectOpen,
                            BroadcastCallBack::Bind<&TimePanelProxy::OnAutoCollectOpen>(this));
        Send::UnregisterMsg(SendType::ADTimeOpen,
                            BroadcastCallBack::Bind<&TimePanelProxy::OnADTimeOpen>(this));
    }
}

// Broadcasts sent while unsubscribed were missed, so the double income and auto-collect flags are
// read from the world. The other views keep their last state until ADTimeOpen names them.
void TimePanelProxy::SetData() {
    CountActive();
    Subscribe(true);
    const WorldMgr& world = WorldMgr::Instance();
    if (TimeProgressView* view = Find(FlyRewardType::DoubleIncome)) view->Show(world.DoubleIncome);
    if (TimeProgressView* view = Find(FlyRewardType::AutoCollect)) view->Show(world.AutoCollect());
    // Show does not touch activeCount, so it is counted again after the direct calls above.
    CountActive();
    curTime = 0.0f;
    if (ItemGO != nullptr) ItemGO->SetActive(true);
}

void TimePanelProxy::ClearData() {
    Subscribe(false);
    if (ItemGO != nullptr) ItemGO->SetActive(false);
}

void TimePanelProxy::Update(float dt) {
    if (ItemGO == nullptr || !ItemGO->ActiveInHierarchy()) return;
    curTime += dt;
    if (curTime < refreshTime) return;
    // The excess is dropped: with refreshTime 1.0, a curTime of 0.9 and a dt of 0.3 make 1.2,
    // which refreshes once and restarts from 0, not 0.2.
    curTime = 0.0f;
    for (TimeProgressView& view : viewList)
        view.Refresh();
}

void TimePanelProxy::ShowType(FlyRewardType type, bool on) {
    TimeProgressView* view = Find(type);
    if (view == nullptr) return;
    view->Show(on);
    CountActive();
}

void TimePanelProxy::OnDoubleIncomeOpen(std::span<const MsgArg> objs) {
    if (!objs.empty()) ShowType(FlyRewardType::DoubleIncome, objs[0].AsBool());
}

void TimePanelProxy::OnAutoCollectOpen(std::span<const MsgArg> objs) {
    if (!objs.empty()) ShowType(FlyRewardType::AutoCollect, objs[0].AsBool());
}

// The message carries the flag first and the type second, the reverse of ShowType's parameters.
void TimePanelProxy::OnADTimeOpen(std::span<const MsgArg> objs) {
    if (objs.size() >= 2) ShowType(objs[1].As<FlyRewardType>(), objs[0].AsBool());
}
