// FxEarnProxy: a seat's earn popup ("+100 x2") over the theatre, shown for two seconds, then back to its
// pool.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

class Animator;
class Text;

enum class ItemState { None = 0, InUse = 1 };

// Added by the seat to the pooled "CusCoinCount" object the first time it shows it, and reused after.
// The clock runs on game time, so a popup never outlives a paused game by accident.
class FxEarnProxy : public Behaviour {
public:
    FxEarnProxy() = default;
    FxEarnProxy(const FxEarnProxy& o) : Behaviour(o) {}

    static constexpr float kShowTime = 2.0f;

    Animator* animEarn = nullptr;
    Text* txtEarn = nullptr;
    ItemState State = ItemState::None;
    std::function<void(FxEarnProxy*)> action;

    // Shows "+gain" with " x<multiplier>" while income is multiplied or mul > 1; hides itself after 2 s.
    void SetData(double gain, std::function<void(FxEarnProxy*)> _action, float mul);
    // Stops the clock, hands the object back to its pool, then tells the owner.
    void ClearData();

    // The popup's text for a gain under the current income multipliers (the main screen's number
    // follows the same rule).
    static std::string GainText(double gain, float mul);

    void Update() override;

private:
    float m_elapsed = 0.0f;
};
