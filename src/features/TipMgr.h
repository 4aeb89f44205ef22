// TipMgr: the tips of the main screen's tip column and the frame step of their clocks.
#pragma once

#include "features/TipGift.h"
#include "frame/Singleton.h"

class TipInfo;

// Nothing about tips is saved: every run starts its clocks from zero.
class TipMgr : public Singleton<TipMgr> {
public:
    TipGift tipGift;

    void Init();
    // Every frame: the clocks run only while the current world has an unlocked floor.
    void Update();
    void Update(float dt);
    // A tip's window closed: hand the tip back to its group.
    void Recycle(TipInfo* tip);

private:
    friend class Singleton<TipMgr>;
    TipMgr() = default;
};
