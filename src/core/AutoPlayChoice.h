#pragma once

#include <string>

// One thing the built-in player chose to do next: a purchase (its price in money, or in gems for a fee
// level) or a reward to collect. The decision fills it from the market's quotes; the hands that carry it
// out read which menu and which button it needs.
struct AutoPlayChoice {
    enum class Kind {
        ShopLevel,
        ShopEmployee,
        ShopResearch,
        CheckoutLevel,
        CheckoutOpening,
        ParkingLot,
        ParkingResearch,
        NextShop,
        FeeLevel,
        MissionReward,
        AchievementTier,
        FeeBoothReward,
        OfficeFreeGems,
        VendingMachineReward,
        VipCar,
        PowerUpVideo,
        AidVideo,
        BoostVideo,
    };

    Kind kind = Kind::ShopLevel;
    // The zone the choice is about ("FRUIT", "CHECKOUT2", "VENDINGMACHINE_1", the next shop's id), or the
    // timed boost's row ("CLEANER", "BUS", "VENDING", "PARKINGMANAGER").
    std::string zone;
    // The achievement's index, for an achievement tier.
    int index = 0;
    // What it costs: money, or gems for a fee level; nothing for a reward.
    double price = 0.0;
    // For the run's timeline: "level of FRUIT", "shop MEAT".
    std::string description;

    // True for the kinds that spend money or gems.
    bool IsPurchase() const { return kind <= Kind::FeeLevel; }
};
