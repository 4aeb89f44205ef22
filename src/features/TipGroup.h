// TipGroup: a group of tips and how many of them are on screen, at most two at a time.
#pragma once

#include <memory>
#include <vector>

#include "features/TipInfo.h"

class TipGroup {
public:
    virtual ~TipGroup() = default;

    std::vector<std::unique_ptr<TipInfo>> infoList;
    int curShowCount = 0;
    int maxShowCount = 2;

    // One more (+1) or one fewer (-1) tip on screen; a full column restarts the group's timers.
    void ChangeShowCount(int count);
    // A tip's window closed: the tip may be shown again and its place in the column is free.
    void Recycle(TipInfo* tip);

protected:
    virtual void RestartTimers() {}
};
