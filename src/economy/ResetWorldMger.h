// The game reset after the last world: back to world 1000 with no cash, diamonds and seats kept, counted.
#pragma once

#include "frame/Singleton.h"

class ResetWorldMger : public Singleton<ResetWorldMger> {
public:
    static constexpr const char* RESET_WORLD_LEVEL = "RESET_WORLD_LEVEL";

    void Init();
    void Reset();

    int ResetWorldLevel() const { return m_resetWorldLevel; }
    void SetResetWorldLevel(int value);

private:
    friend class Singleton<ResetWorldMger>;
    ResetWorldMger() = default;

    int m_resetWorldLevel = 0;
};
