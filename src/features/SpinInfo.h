// SpinInfo: one slice of the spin wheel, what it is worth now and paying it.
#pragma once

#include "data/RefSpin.h"

class SpinInfo {
public:
    explicit SpinInfo(const RefSpin* row) : refSpin(row) {}

    const RefSpin* refSpin = nullptr;

    // Cash slices are worth Value seconds of every world's income at the moment of asking; an Item
    // slice counts as 1 and pays nothing.
    double GetRewardValue() const;
    void GetReward() const;
};
