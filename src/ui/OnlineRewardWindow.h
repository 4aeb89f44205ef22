// OnlineRewardWindow: today's chests with their minute marks, and a bar of today's play time.
#pragma once

#include <vector>

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Image;
class OnlineRewarditem;
class Text;
class Transform;

class OnlineRewardWindow : public BaseWindowWrapper<OnlineRewardWindow> {
public:
    OnlineRewardWindow() = default;
    OnlineRewardWindow(const OnlineRewardWindow& o) : BaseWindowWrapper<OnlineRewardWindow>(o) {}

    Transform* BoxScedule = nullptr;
    // Built from the last slot to the first: the first chest of the day sits in the last slot.
    std::vector<OnlineRewarditem*> rewardList;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

private:
    void FreshPlayBar();

    Button* btnClose = nullptr;
    Image* imgPlayFill = nullptr;
    Text* txtPlayTime = nullptr;
    Button::ListenerId m_close = 0;
    int m_shownSecond = -1;
};
