// LanguageSamples: one line in each of the game's fifteen languages, with the tag that picks its CJK face.
#pragma once

#include <array>

struct LanguageSample {
    const char* name;
    const char* tag;
    const char* line;
};

extern const std::array<LanguageSample, 15> kLanguageSamples;
