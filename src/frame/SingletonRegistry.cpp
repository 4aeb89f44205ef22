// The list of live manager instances.
#include "frame/SingletonRegistry.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<SingletonRegistry::ResetFn>& Listed() {
    static std::vector<SingletonRegistry::ResetFn> list;
    return list;
}
} // namespace

void SingletonRegistry::Join(ResetFn reset) {
    std::vector<ResetFn>& list = Listed();
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    std::vector<ResetFn>& list = Listed();
    // A destructor may create one more instance (and list it) per round; a few rounds always end it.
    for (int round = 0; round < 8 && !list.empty(); ++round) {
        std::vector<ResetFn> now;
        now.swap(list);
        for (auto it = now.rbegin(); it != now.rend(); ++it)
            (*it)();
    }
}

std::size_t SingletonRegistry::Count() {
    return Listed().size();
}
