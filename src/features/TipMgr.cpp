// TipMgr: the tips of the main screen's tip column and the frame step of their clocks.
#include "features/TipMgr.h"

#include "economy/WorldMgr.h"
#include "platform/time/Time.h"

void TipMgr::Init() {
    tipGift.Init();
}

void TipMgr::Update() {
    Update(Time::DeltaTime());
}

void TipMgr::Update(float dt) {
    if (WorldMgr::Instance().GetUnlockFloorNum() <= 0) return;
    tipGift.m_Update(dt);
}

void TipMgr::Recycle(TipInfo* tip) {
    if (tip != nullptr && tip->tipType == TipType::Gift) tipGift.Recycle(tip);
}
