// What the sandbox store needs from whoever draws its confirmation dialog.
#pragma once

#include <functional>

struct StoreProduct;

class IStoreDialog {
public:
    virtual ~IStoreDialog() = default;
    // Asks the player to confirm buying the product; `answer(true)` buys, `answer(false)` cancels.
    // False when no dialog can be shown now: the purchase fails.
    virtual bool Confirm(const StoreProduct& product, std::function<void(bool)> answer) = 0;
};
