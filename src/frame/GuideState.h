// The tutorial's steps, in the order a new player meets them; saved by name.
#pragma once

#include <cstdint>

#include "frame/EnumNames.h"

enum class GuideState : std::int32_t {
    None = 0,
    FloorUnlock = 1,
    WorldCollect = 2,
    GoMovie = 3,
    Collect = 4,
    Back = 5,
    FloorUpgrade = 6,
    Scale = 7,
    Finish = 8,
};
REELSTACK_ENUM_NAMES(GuideState, {GuideState::None, "None"}, {GuideState::FloorUnlock, "FloorUnlock"},
                     {GuideState::WorldCollect, "WorldCollect"}, {GuideState::GoMovie, "GoMovie"},
                     {GuideState::Collect, "Collect"}, {GuideState::Back, "Back"},
                     {GuideState::FloorUpgrade, "FloorUpgrade"}, {GuideState::Scale, "Scale"},
                     {GuideState::Finish, "Finish"});
