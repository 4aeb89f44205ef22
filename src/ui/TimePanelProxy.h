// TimePanelProxy: the column of running boost timers on the left of the main screen, one TimeProgressView
// each.
#pragma once

#include <span>
#include <vector>

#include "frame/GameEnums.h"

class GameObject;
class Image;
class MsgArg;
class RectTransform;
class Text;
class Transform;
class VerticalLayoutGroup;

// One boost's timer: its icon and the time left, as "mm:ss".
class TimeProgressView {
public:
    TimeProgressView(GameObject* item, FlyRewardType type);

    GameObject* ItemGO = nullptr;
    FlyRewardType FLyType = FlyRewardType::Coin;
    bool IsShow = false;
    Image* imgIcon = nullptr;
    Text* txtTime = nullptr;

    void Show(bool show);
    void Refresh();
};

// A plain object owned by the main window, built on "Root/LeftPanel/TimeProgress". There is no
// timer for the speed boost: its clock shows in the world itself.
class TimePanelProxy {
public:
    explicit TimePanelProxy(GameObject* item);
    ~TimePanelProxy();
    TimePanelProxy(const TimePanelProxy&) = delete;
    TimePanelProxy& operator=(const TimePanelProxy&) = delete;

    GameObject* ItemGO = nullptr;
    Transform* Trans = nullptr;
    RectTransform* rectTr = nullptr;
    VerticalLayoutGroup* gridLayout = nullptr;
    std::vector<TimeProgressView> viewList;
    int activeCount = -1;
    float curTime = 0.0f;
    float refreshTime = 1.0f;

    void SetData();
    void ClearData();
    void Update(float dt);

    // The view of a boost type, or nullptr (the speed boost, a coin).
    TimeProgressView* Find(FlyRewardType type);

private:
    void OnDoubleIncomeOpen(std::span<const MsgArg> objs);
    void OnAutoCollectOpen(std::span<const MsgArg> objs);
    void OnADTimeOpen(std::span<const MsgArg> objs);
    void ShowType(FlyRewardType type, bool on);
    void CountActive();
    void Subscribe(bool on);

    bool m_subscribed = false;
};
