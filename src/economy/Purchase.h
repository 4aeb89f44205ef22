// The one shape of every purchase: a price paid from a balance, and what the attempt came to.
#pragma once

#include "frame/GameEnums.h"

// What a purchase came to. Anything sold for cash or diamonds answers with one of these, so a view,
// the balance bot and a test read the same outcome.
enum class BuyResult {
    Done,    // paid and delivered
    TooPoor, // the balance does not cover the price; nothing was spent
    Maxed,   // nothing left to buy (already open, at the top level, already owned)
};

class Purchase {
public:
    // Takes `price` from the balance when the balance covers it (balance >= price), through the
    // currency's own setter, so the balance is saved and announced like any other change.
    static BuyResult Pay(CurrencyType currency, double price);
};
