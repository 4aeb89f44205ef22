// The rating prompt: opens RateWindow when floor 1 reaches level 15 before its first prestige.
#include "economy/RateMgr.h"

#include "economy/EconomyHooks.h"
#include "frame/Send.h"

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
    if (EconomyHooks::openWindow) EconomyHooks::openWindow("RateWindow");
}
