// RichSeatView: a seat of the rich customer, shown while his boost runs, paying five times a seat's amount.
#pragma once

#include "presentation/BaseSeatView.h"

class RichSeatView : public BaseSeatView {
public:
    static constexpr float richMul = 5.0f;

    // The seat starts hidden; nothing of it is saved.
    explicit RichSeatView(GameObject* root);
    ~RichSeatView() override;

    // Grows the seat in and fetches the rich customer.
    void SetData();
    void ClearData();
    bool IsShown() const { return m_shown; }

protected:
    bool Working() const override { return m_shown; }
    const char* CustomerName() const override { return "RichMan"; }
    Animator* FindAnimator(GameObject* character) const override;
    float PayMul() const override { return richMul; }
    float BillGrowTime() const override { return 0.2f; }
    bool SteerOnlyOnMesh() const override { return false; }
    float AnimMul() const override { return 1.0f; }

private:
    bool m_shown = false;
};
