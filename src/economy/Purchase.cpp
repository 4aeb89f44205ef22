// The one shape of every purchase: a price paid from a balance, and what the attempt came to.
#include "economy/Purchase.h"

#include "economy/CurrencyMgr.h"

BuyResult Purchase::Pay(CurrencyType currency, double price) {
    CurrencyMgr& balances = CurrencyMgr::Instance();
    const double balance = currency == CurrencyType::Diamond ? balances.Diamond() : balances.Gold();
    if (!(balance >= price)) return BuyResult::TooPoor;
    if (currency == CurrencyType::Diamond)
        balances.SetDiamond(balance - price);
    else
        balances.SetGold(balance - price);
    return BuyResult::Done;
}
