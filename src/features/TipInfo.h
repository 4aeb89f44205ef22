// TipInfo: one tip the main screen's tip column can show, and whether it is free to be shown again.
#pragma once

#include <cstdint>

enum class TipType : std::int32_t { Guide = 0, Gift = 1 };

// Tips are owned by their group for the whole run; the column and the windows only point at them.
class TipInfo {
public:
    explicit TipInfo(TipType type) : tipType(type) {}
    virtual ~TipInfo() = default;
    TipInfo(const TipInfo&) = delete;
    TipInfo& operator=(const TipInfo&) = delete;

    TipType tipType;
    bool canUse = true;
};
