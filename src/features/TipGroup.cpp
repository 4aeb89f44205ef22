// TipGroup: a group of tips and how many of them are on screen, at most two at a time.
#include "features/TipGroup.h"

#include <algorithm>

void TipGroup::ChangeShowCount(int count) {
    // A tip handed back twice must not open a third place in the column.
    curShowCount = std::max(0, curShowCount + count);
    if (curShowCount >= maxShowCount) RestartTimers();
}

void TipGroup::Recycle(TipInfo* tip) {
    if (tip == nullptr) return;
    tip->canUse = true;
    ChangeShowCount(-1);
}
