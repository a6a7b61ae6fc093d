#pragma once

#include "common/LanguageChangeListener.h"
#include "platform/Component.h"

// Writes the price of the next shop to build on the world label of its object (the sign on the
// next shop's building plot), so a player sees what the plot will cost before opening the office.
// The price is the one the office charges; it is written again when the language changes, as
// number units are. An object without a world label, or a market with nothing left to build, shows
// no price.
class NextShopPrice : public Component, public LanguageChangeListener {
public:
    // Shows the price on the object's first frame.
    void Start() override;
    // Shows the price again in the new language's number format.
    void OnLanguageChanged(LanguageId code) override;

    // Rewrites the label with the next shop's price (empty when there is none).
    void Refresh();
};
