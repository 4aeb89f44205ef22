// StoreDialog: draws the sandbox store's confirmation in the game's own window.
#pragma once

#include "platform/services/IStoreDialog.h"

class StoreDialog final : public IStoreDialog {
public:
    bool Confirm(const StoreProduct& product, std::function<void(bool)> answer) override;
};
