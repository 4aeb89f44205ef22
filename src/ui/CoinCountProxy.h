// CoinCountProxy: one gain number ("+1.5K") rising over the main screen after an income beat.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

class CanvasGroup;
class Text;
class Transform;

// Shown for delayTime seconds of game time, then hidden, reported to its owner and handed back to
// the pool. The rise and fade stand in for the phone build's animator.
class CoinCountProxy : public Behaviour {
public:
    CoinCountProxy() = default;
    CoinCountProxy(const CoinCountProxy& o) : Behaviour(o), delayTime(o.delayTime) {}

    Transform* anim = nullptr;
    Text* txtMoney = nullptr;
    float delayTime = 4.0f;
    std::function<void(CoinCountProxy*)> action;

    // "+" and the amount, with " x2" (or x4) while income is multiplied.
    void SetData(double value, std::function<void(CoinCountProxy*)> onHide, float mul);
    void ClearData();
    bool Showing() const { return m_showing; }

    // The popup's text for an amount under the current income multipliers.
    static std::string GainText(double value, float mul);

    void Update() override;

private:
    void Restart();

    CanvasGroup* m_group = nullptr;
    float m_elapsed = 0.0f;
    bool m_showing = false;
};
