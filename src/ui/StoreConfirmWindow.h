// StoreConfirmWindow: the store's question before a purchase: the product, its price, buy or cancel.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

struct StoreProduct;

// However the window goes (buy, cancel, Esc, the game changing state) the store hears one answer; only
// the buy button says yes.
class StoreConfirmWindow : public BaseWindowWrapper<StoreConfirmWindow> {
public:
    StoreConfirmWindow() = default;
    StoreConfirmWindow(const StoreConfirmWindow& o) : BaseWindowWrapper<StoreConfirmWindow>(o) {}

    void Ask(const StoreProduct& product, std::function<void(bool)> answer);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

    void OnBuyClick() { Answer(true); }
    void OnCancelClick() { Answer(false); }
    const std::string& ProductId() const { return m_productId; }

private:
    void Answer(bool yes);

    std::function<void(bool)> m_answer;
    std::string m_productId;
    Text* txtDesc = nullptr;
    Image* imgIcon = nullptr;
    Button* btnBuy = nullptr;
    Button* btnCancel = nullptr;
    Button::ListenerId m_buy{};
    Button::ListenerId m_cancel{};
};
