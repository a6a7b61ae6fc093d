#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

// Credits the consumable gem packs by their index in a fixed table, for buttons of a scene that
// sell them through a store of their own. The game is saved at once after each: the gems were
// paid for with real money, and a crash right after must not lose them.
//
// Template field: "ProductName" (the store's product ids of the packs, in table order).
class IAPManager : public Component {
public:
    // Gems of each consumable pack, by index.
    static constexpr std::array<int, 6> kConsumableGems = {80, 500, 1200, 2500, 6500, 14000};

    static IAPManager* instance;

    std::vector<std::string> ProductName;

    ~IAPManager() override;
    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Credits pack `index` (nothing outside the table) and saves the game, waiting for the disk.
    void BuyProductConsume(int index);
};
