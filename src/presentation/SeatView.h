// SeatView: one seat of the theatre: its purchase offer, its bought chair and the customer who pays there.
#pragma once

#include <string>

#include "economy/Purchase.h"
#include "platform/engine/ObjPtr.h"
#include "platform/ui/Button.h"
#include "presentation/BaseSeatView.h"

class Button;
class Canvas;
class RefSeat;
class Text;

// A seat is locked and hidden, offered (its unlock canvas shown; only the first locked seat is), or
// bought (chair shown, customer walking in, then paying every two seconds of boosted time).
class SeatView : public BaseSeatView {
public:
    static constexpr const char* ISUNLOCK = "IsUnlock";

    // Reads the seat's flag; a free seat (price 0) is bought at once. The seat starts hidden.
    SeatView(GameObject* root, const RefSeat* ref);
    ~SeatView() override;

    // Shows the seat: the bought chair with its customer, or the purchase offer of a locked seat.
    void SetData();
    // The price and which of the two buy buttons the diamond balance allows.
    void Fresh();
    // Hides the seat, sends its customer away and drops its popups.
    void ClearData();
    // Pays the price in diamonds and unlocks; too few diamonds are refused and nothing is spent.
    BuyResult OnUnlockClick();
    // A rewarded ad ("FreeSeat") unlocks for free.
    void OnADClick();
    void OnUnlock();
    // A theatre reset: the seat keeps its flag (bought seats stay bought) and its canvas its size.
    void Reset();

    bool IsUnlock() const { return m_IsUnlock; }
    void SetIsUnlock(bool value);
    bool IsSetUp() const { return m_setUp; }
    int SeatID() const { return index; }
    double Price() const;
    std::string SaveKey() const;

    const RefSeat* refSeat = nullptr;
    int index = 0;
    ObjPtr<Transform> canvas;
    ObjPtr<Button> btnUnlock;
    ObjPtr<Button> btnAD;
    ObjPtr<Text> txtMoney;
    Vector3 canScale{1.6f, 1.6f, 1.6f};
    bool m_IsUnlock = false;

protected:
    bool Working() const override { return m_IsUnlock; }
    const char* CustomerName() const override { return "Customer"; }
    Animator* FindAnimator(GameObject* character) const override;
    float AnimMul() const override;

private:
    void Listen();
    void Unlisten();
    void ShowChair(bool on);

    Button::ListenerId m_unlockId = 0;
    Button::ListenerId m_adId = 0;
    bool m_setUp = false;
    // Bumped by every set-up and clear, so a grow tween of an earlier set-up does nothing after.
};
