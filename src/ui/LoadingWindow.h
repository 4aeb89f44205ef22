// LoadingWindow: the loading screen, shown at least waitTime and until start-up is done, then the main state.
#pragma once

#include <span>

#include "ui/BaseWindowWrapper.h"

class Image;
class MsgArg;

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    LoadingWindow() = default;
    LoadingWindow(const LoadingWindow& o) : BaseWindowWrapper<LoadingWindow>(o), waitTime(o.waitTime) {}

    float curTime = 0.0f;
    float waitTime = 1.0f;
    bool isComplete = false;
    // This is the loading screen of start-up (opened before the managers were initialised).
    bool isStart = false;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void ReadFields(FieldReader& reader) override;

private:
    // The payload is read and otherwise ignored: the bar follows the screen's own clock.
    void OnLoadingProgress(std::span<const MsgArg> objs);

    Image* m_bar = nullptr;
};
