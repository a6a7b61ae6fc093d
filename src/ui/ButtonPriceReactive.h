#pragma once

#include <functional>
#include <string>

#include "core/PurchaseQuote.h"
#include "platform/Component.h"

class GameObject;
class Label;
class MarketButton;
class MarketSystem;

// The price guard of one button: it writes the price on the button and keeps the button
// usable only while the player can pay. A guard that reads a purchase's quote is usable
// exactly when that purchase would go through, so no menu restates a purchase rule; without a
// quote it compares the balance with the price (exactly the price is enough). Its maximum
// look (nothing left to buy) is never usable.
//
// Template fields: "_textPrice" (ref to a Label), "button" (ref to a MarketButton),
// "_normalArea", "_maxArea" (refs to objects), "_currency" ("Normal" or "Premium"),
// "_normalSprite", "_shortSprite" (the button's background while usable and while not; the
// normal one is the template's when not given).
class ButtonPriceReactive : public Component {
public:
    Label* _textPrice = nullptr;
    MarketButton* button = nullptr;
    GameObject* _normalArea = nullptr;
    GameObject* _maxArea = nullptr;
    MarketSystem* _marketSystem = nullptr;
    double _price = 0.0;
    bool _isMaxMode = false;
    Currency _currency = Currency::Normal;
    // The last decision.
    bool interactable = false;
    std::string _normalSprite;
    std::string _shortSprite;

    void Deserialize(FieldReader& fields) override;

    // Sets the price and writes it.
    void requiredPrice(double value);
    // Writes the price in the short form of its currency, then refreshes.
    void SetPrice();
    // Usable when the balance covers the price (or the quote says the purchase goes through).
    void Refresh();
    void ShowAsMaxReached();
    void ShowAsNormal();
    void SetCurrency(Currency currency);
    // From now on the guard follows `quote`: its price, and whether the purchase would go through.
    void SetQuote(std::function<PurchaseQuote()> quote);

private:
    double Balance() const;
    void Apply(bool usable);

    std::function<PurchaseQuote()> _quote;
};
