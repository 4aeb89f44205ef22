// StoreDialog: opens StoreConfirmWindow with the product and hands it the store's answer.
#include "ui/StoreDialog.h"

#include "ui/StoreConfirmWindow.h"
#include "ui/WindowMgr.h"

bool StoreDialog::Confirm(const StoreProduct& product, std::function<void(bool)> answer) {
    StoreConfirmWindow* window = WindowMgr::Instance().OpenWindow<StoreConfirmWindow>();
    if (window == nullptr) return false;
    window->Ask(product, std::move(answer));
    return true;
}
