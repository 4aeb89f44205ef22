// The rating prompt: opens RateWindow when floor 1 reaches level 15 before its first prestige, where
// there is a store to rate the game in.
#include "economy/RateMgr.h"

#include "economy/EconomyHooks.h"
#include "frame/Send.h"
#include "platform/log/Log.h"

RateMgr::~RateMgr() {
    if (m_msgRegistered) ClearMsg();
}

void RateMgr::Init() {
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack::Bind<&RateMgr::ShowRate>(this));
}

void RateMgr::ClearMsg() {
    m_msgRegistered = false;
    Send::UnregisterMsg(SendType::ShowRate, BroadcastCallBack::Bind<&RateMgr::ShowRate>(this));
}

void RateMgr::ShowRate(std::span<const MsgArg> objs) {
    if (objs.size() < 2) return;
    const auto found = rateDic.find(objs[0].AsInt());
    if (found == rateDic.end() || found->second != objs[1].AsInt()) return;
    // Asking to "rate us in the store" where there is no store would ask for what cannot be done.
    if (!ReviewService().CanReview()) {
        Log::Info("RateMgr: no store to rate the game in; the rating prompt is left out");
        return;
    }
    if (EconomyHooks::openWindow) EconomyHooks::openWindow("RateWindow");
}

IReviewService& RateMgr::ReviewService() {
    static NoReviewService none;
    return m_review != nullptr ? *m_review : none;
}
