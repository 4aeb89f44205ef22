// The rating prompt: opens RateWindow when floor 1 reaches level 15 before its first prestige, where
// there is a store to rate the game in.
#pragma once

#include <span>
#include <unordered_map>

#include "economy/IReviewService.h"
#include "frame/Singleton.h"

class MsgArg;

class RateMgr : public Singleton<RateMgr> {
public:
    ~RateMgr();

    void Init();
    void ClearMsg();
    void ShowRate(std::span<const MsgArg> objs);

    // The store's rating service; none attached (the desktop build) means no prompt is ever shown.
    void SetReviewService(IReviewService* service) { m_review = service; }
    IReviewService& ReviewService();

    // Floor id -> the level at which the prompt comes.
    std::unordered_map<int, int> rateDic{{1, 15}};

private:
    friend class Singleton<RateMgr>;
    RateMgr() = default;

    bool m_msgRegistered = false;
    IReviewService* m_review = nullptr;
};
