#pragma once

#include "core/InAppStaticModel.h"
#include "platform/Component.h"

class Image;
class Label;
class MarketButton;

// One gem pack of the shop: its gems, price, title and icon, and the buy button that asks the
// store for it. The gems are credited only when the store confirms this pack, and the game is
// then saved at once: the player paid real money, and a crash must not take the gems away.
//
// Template fields: refs "_amountLabel", "_priceLabel", "_titleLabel" (Labels), "_icon" (an
// Image) and "_buyButton" (a MarketButton).
class ShopInAppWidget : public Component {
public:
    // The name of the child whose group the shop menu fades in, row after row.
    static constexpr const char* kContentChild = "Content";

    Label* _amountLabel = nullptr;
    Label* _priceLabel = nullptr;
    Label* _titleLabel = nullptr;
    Image* _icon = nullptr;
    MarketButton* _buyButton = nullptr;
    int _id = 0;
    InAppStaticModel model;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Shows `pack` on the row.
    void LoadData(const InAppStaticModel& pack);
    // Asks the store for the row's pack.
    void BuyInApp();
    // The store confirmed the pack: its gems, the burst at the row, and a save that waits.
    void OnPurchased();
};
