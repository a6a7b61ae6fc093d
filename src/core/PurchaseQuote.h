#pragma once

#include "core/Currency.h"

// What one purchase costs right now and whether it would go through, as the market answers before anything
// is paid. Price buttons show `shownPrice` and are usable exactly when `affordable`; the purchase itself pays
// `chargedPrice` from the same answer, so a button, the autoplayer and the tutorial never judge a purchase by
// a rule of their own.
struct PurchaseQuote {
    // What the price is paid in.
    Currency currency = Currency::Normal;
    // The price written on the button: the one the balance is checked against.
    double shownPrice = 0.0;
    // What the purchase takes from the balance: the shown price less any research discount.
    double chargedPrice = 0.0;
    // There is something to buy: not at the last level, built, its prerequisites met, nothing on its way.
    bool available = false;
    // The purchase would go through now: it is available and the balance passes the purchase's own check
    // (some purchases need the price, some need more than the price).
    bool affordable = false;
};
