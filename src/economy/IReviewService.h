// The publisher's rating service as the rating prompt sees it: is there a store to rate the game in,
// and the store's own review prompt.
#pragma once

class IReviewService {
public:
    virtual ~IReviewService() = default;
    // False where the game is not sold through a store that takes ratings (the desktop build): the
    // prompt would ask for something the player cannot do, so it is not shown at all.
    virtual bool CanReview() const = 0;
    // Shows the store's review prompt; the store decides whether it actually appears.
    virtual void RequestReview() = 0;
};

// Until a store's rating service is attached there is honestly nowhere to leave a rating.
class NoReviewService final : public IReviewService {
public:
    bool CanReview() const override { return false; }
    void RequestReview() override {}
};
