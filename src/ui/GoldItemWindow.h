// GoldItemWindow: the box-office report from the tip column: forty seconds of every world's income,
// three times over while the movie-revenue boost runs.
#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Image;
class Text;
class TipGiftInfo;
class TipInfo;

// Closed by a tap beside the panel without taking anything; its tip goes back to the column's group
// whichever way it closes. Taking the cash is followed by an interstitial advert.
class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
public:
    static constexpr double kIncomeSeconds = 40.0;

    GoldItemWindow() = default;
    GoldItemWindow(const GoldItemWindow& o) : BaseWindowWrapper<GoldItemWindow>(o) {}

    // Anything but a gift tip is an error and opens nothing.
    static void OpenWindow(TipInfo* tip, int factoryID);

    Button* btnSell = nullptr;
    Text* txtTitle = nullptr;
    Text* txtDesc = nullptr;
    Text* txtCount = nullptr;
    Image* imgIcon = nullptr;
    Text* txtMul = nullptr;
    TipGiftInfo* tipGiftInfo = nullptr;
    int factoryID = 0;
    double reward = 0.0;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnSellClick();

private:
    void FreshMul();

    Button::ListenerId m_sell = 0;
};
